"""Robustness side of the test peer: real frames as seeds for the mutation harness, and a mode
that sends mutated frames on a connection.

  kdpeer_robust.py --seeds DIR      writes the plain frame streams the peer sends (every
                                    scenario, every login answer, the order server's messages)
                                    as DIR/<group>.<name>.bin; the harness mutates these.

Control command (one line, on the peer's control port):
  mutate NAME SEED COUNT [GROUP]    COUNT mutated frames (from the committed seeds of GROUP,
                                    seeded by SEED) on the listener's current connection, each
                                    in a write of its own; the frames keep their types
"""
import os
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kdpeer_login  # noqa: E402
import kdpeer_orders  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


class _Capture:
    """Stands in for a connection: keeps every plain byte the peer would send."""
    class _Listener:
        name = 'plain'
        answer = True

    class _Sock:
        def shutdown(self, how):
            pass

        def close(self):
            pass

    def __init__(self):
        self.out = b''
        self.listener = self._Listener()
        self.sock = self._Sock()

        class _Codec:
            def encode(self, plain):
                return plain
        self.codec = _Codec()

    def send_plain(self, plain):
        self.out += plain

    def write_wire(self, data):
        self.out += data


def scenario_streams():
    import kdpeer
    import time
    sleep, time.sleep = time.sleep, lambda s: None
    try:
        for d, group in ((os.path.join(HERE, 'scenarios'), 'wire'),
                         (os.path.join(HERE, '..', 'feed', 'scenarios'), 'feed')):
            for name in sorted(os.listdir(d)):
                c = _Capture()
                kdpeer.play(c, os.path.join(d, name))
                if name.startswith('order'):
                    group2 = 'orders'
                else:
                    group2 = group
                yield group2, os.path.splitext(name)[0], c.out
    finally:
        time.sleep = sleep


def login_streams():
    class L:
        def __init__(self, port):
            self.port = port
    kdpeer_login.LISTENERS.update({'zlib': L(3510), 'plain': L(3509)})
    st = kdpeer_login.STATE
    st.users = {'user1': 'secret12'}

    def answer(t, body, **opts):
        st.opts.update(opts)
        c = _Capture()
        kdpeer_login.on_frame(c, t, body)
        st.reset()
        st.users = {'user1': 'secret12'}
        return c.out

    b962 = bytearray(220)
    b962[16:32] = kdpeer_login.fixed('USER1', 16)
    b962[32:48] = kdpeer_login.fixed('secret12', 16)
    yield 'directory', 'short', answer(962, bytes(b962))
    yield 'directory', 'full', answer(962, bytes(b962), lists='full')
    yield 'login', 'refused', answer(962, bytes(b962[:32]) + bytes(188), text='No such user')
    for key in (kdpeer_login.KEY_DIRECTORY, kdpeer_login.KEY_FEED, kdpeer_login.KEY_TRADING):
        b = bytearray(320)
        b[0:64] = kdpeer_login.fixed(key, 64)
        b[80:96] = kdpeer_login.fixed('USER1', 16)
        struct.pack_into('<i', b, 176, 64)
        b[256:320] = kdpeer_login.digest('USER1', 'secret12')
        name = key.decode().lower().strip('_')
        yield ('directory' if key == kdpeer_login.KEY_DIRECTORY else 'login'), 'gw' + name, \
            answer(5000, bytes(b), lists='full')
    b630 = bytearray(92)
    b630[24:40] = kdpeer_login.fixed('USER1', 16)
    b630[40:56] = kdpeer_login.fixed('secret12', 16)
    b630[56:72] = kdpeer_login.fixed('newpass123', 16)
    yield 'login', 'password', answer(630, bytes(b630))
    b10 = bytearray(124)
    b10[0:17] = kdpeer_login.fixed('USER1', 17)
    b10[80:100] = kdpeer_login.fixed('secret12', 20)
    yield 'login', 'trading', answer(10, bytes(b10))


def order_streams():
    lines = [
        'login USER1 ACC1 DOM1 120', 'details 556 ACC1 9', 'details 557 ACC1 9',
        'position 559 ACC1 IBM 1', 'exec 853 ACC1 IBM 0000000123 0', 'exec 852 ACC1 IBM 0000000124',
        'trades 558 2 ACC1 MSFT', 'codes ACC1 1:5:00:FIRST 1:6:10:DEFAULT',
        'algo ACC1 0000000123 8 K1=V1|K2=|', 'tags ACC1 0000000125 35=D|55=IBM|54=1|38=100',
        'account USER1 ACC2 DOM1 01 00 00 00', 'rec564 ACC1 K1 K2', 'dup',
        'file 1002 77 routes_download.txt 300', 'file 1001 78 ACC1.lst 200',
    ]
    out = []
    for line in lines:
        w = line.split()
        data = kdpeer_orders.frames(w)
        yield 'orders', w[0] + ('_' + w[1] if w[0] in ('details', 'exec', 'file') else ''), data
        out.append(data)
    yield 'orders', 'session', b''.join(out)
    # The Message Log's lines and the operator messages: seeds of their own entry point.
    for line in ('msglog USER1 ACC1 Desk order_accepted IBM_100', 'operator 0a 77 IBM Locate_IBM?|Reply'):
        w = line.split()
        yield 'msglog', w[0], kdpeer_orders.frames(w)


def all_streams():
    yield from scenario_streams()
    yield from login_streams()
    yield from order_streams()


def write_seeds(outdir):
    os.makedirs(outdir, exist_ok=True)
    for group, name, data in all_streams():
        if not data:
            continue
        with open(os.path.join(outdir, '%s.%s.bin' % (group, name)), 'wb') as f:
            f.write(data)


# ---------------------------------------------------------------- mutated frames over a link
def _frames_of(stream):
    out, i = [], 0
    while i + 4 <= len(stream):
        t, n = struct.unpack_from('<HH', stream, i)
        out.append(stream[i:i + 4 + n])
        i += 4 + n
    return out


def mutated(rng, frames):
    f = bytearray(rng.choice(frames))
    op = rng.randrange(5)
    if op == 0 and len(f) > 4:                       # flip bits in the body
        for _ in range(rng.randrange(1, 4)):
            f[rng.randrange(4, len(f))] ^= 1 << rng.randrange(8)
    elif op == 1:                                    # a length that is not the body's
        n = len(f) - 4
        struct.pack_into('<H', f, 2, rng.choice([0, max(0, n - 1), n + 1, 65531, 65535]))
        f = f[:4 + min(n, 65531)]
    elif op == 2 and len(f) > 4:                     # the body cut short, the length kept
        f = f[:rng.randrange(4, len(f))] + bytes(0)
        struct.pack_into('<H', f, 2, len(f) - 4)
    elif op == 3 and len(f) > 4:                     # texts lose their terminators
        f[4:] = bytes(b if b else 0x41 for b in f[4:])
    else:                                            # a field set to an extreme value
        if len(f) >= 8:
            at = 4 + 4 * rng.randrange((len(f) - 4) // 4)
            struct.pack_into('<I', f, at, rng.choice([0, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000]))
    return bytes(f)


def seed_frames(group):
    """The frames of the committed seeds of a group ("feed", "orders", ...; "" every one)."""
    d = os.path.join(HERE, '..', 'robust', 'seeds')
    frames = []
    for name in sorted(os.listdir(d)):
        if name.startswith(group):
            with open(os.path.join(d, name), 'rb') as f:
                frames += _frames_of(f.read())
    return [f for f in frames if struct.unpack_from('<H', f)[0] not in (16, 998)]


def mutate_command(conn, w):
    seed, count = int(w[0]), int(w[1])
    frames = seed_frames(w[2] if len(w) > 2 else '')
    if not frames:
        return 'ERR no seed frames'
    rng = random.Random(seed)
    for _ in range(count):
        conn.send_plain(mutated(rng, frames))
    return 'OK %d' % count


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == '--seeds':
        write_seeds(sys.argv[2])
    else:
        sys.exit(__doc__)
