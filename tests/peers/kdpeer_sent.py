"""The order messages a client sends on its trading slots (10 and 9), as the order server reads
them, written from the message layouts alone (never from the client's headers). Little-endian,
packed; texts end at their first zero inside their width.

  533  (800 bytes)      the order record: the 408-byte trade record, then the order's own fields
  535  (432 bytes)      the short-sale locate
  536  (117 + text)     the algorithm text of an order
  1478, 1483 (821 + text) the algorithm order record (new, replace): head, record, text, 4 zeros
  2012 (text)          the structured order message; its BigTradeRec field is an order record

Decoded as 'name=value' items joined by ';'. Floats print with %g of their single-precision
value, doubles with %g; 'others=N' counts the non-zero bytes no named field covers (so a byte a
sender should have left zero shows), 'zero=' items name the bytes that must be zero and are not.

Control commands (after 'order NAME'):
  slot                        every frame received, in order: 'type:length' joined by ','
  sent TYPE [INDEX]           the INDEXth frame of TYPE received (default -1, the newest), decoded
  sentcount TYPE              how many frames of TYPE arrived
  routes NAME:FLAGS[:TEXT]..  a routes file (kind 1003) with one entry per item (FLAGS in hex;
                              TEXT the entry's parameter text, without blanks)
  hbtime STATE HHMMSS         heartbeat answers carry this state and time; one is sent now
  answer533 on|off            answer every 533 with an 853 (the record with an order number,
                              status 0 "Confirmed") and a 537 naming that order
  reset533 on|off             the next 533 is taken (numbered as answer533 would) but not
                              answered, and the link is reset at once (TCP RST): an order in
                              flight at a cut; answers 'OK ' and the held order numbers
  replay533                   sends the held orders' answers (853 and 537) on this link, as the
                              server tells its orders at the next login, and forgets them;
                              answers 'OK ' and their order numbers

Served by kdpeer_orders' own commands: the algorithm grant (bit 0x40000000), the OMS mode
(0x800 mode 1, 0x10000 mode 2) and the login account's flags (0x20 short sales, 0x2000 no
market-maker preference) in 'login ... MASK'; other accounts' flags in 'account ...'.
"""
import socket
import struct
import time

import kdpeer_ordermsg


def text_at(b, at, n):
    return b[at:at + n].split(b'\0', 1)[0].decode('latin-1')


def f32(b, at):
    return '%g' % struct.unpack_from('<f', b, at)[0]


def f64(b, at):
    return '%g' % struct.unpack_from('<d', b, at)[0]


def i32(b, at):
    return struct.unpack_from('<i', b, at)[0]


def u32(b, at):
    return struct.unpack_from('<I', b, at)[0]


def i16(b, at):
    return struct.unpack_from('<h', b, at)[0]


class Fields:
    """Named fields of one record: each marks the bytes it covers."""

    def __init__(self, b, prefix=''):
        self.b = b
        self.prefix = prefix
        self.items = []
        self.covered = set()

    def put(self, name, value, at, n):
        self.items.append('%s%s=%s' % (self.prefix, name, value))
        self.covered.update(range(at, at + n))

    def text(self, name, at, n):
        self.put(name, text_at(self.b, at, n), at, n)

    def byte(self, name, at):
        self.put(name, '%d' % self.b[at], at, 1)

    def hexbyte(self, name, at):
        self.put(name, '0x%02x' % self.b[at], at, 1)

    def int(self, name, at):
        self.put(name, '%d' % i32(self.b, at), at, 4)

    def uint(self, name, at):
        self.put(name, '%d' % u32(self.b, at), at, 4)

    def short(self, name, at):
        self.put(name, '%d' % i16(self.b, at), at, 2)

    def float(self, name, at):
        self.put(name, f32(self.b, at), at, 4)

    def double(self, name, at):
        self.put(name, f64(self.b, at), at, 8)

    def others(self, start=0, end=None):
        end = len(self.b) if end is None else end
        n = sum(1 for i in range(start, end) if self.b[i] and i not in self.covered)
        return '%sothers=%d' % (self.prefix, n)


def trade_fields(f):
    """The 408-byte trade record, as sent."""
    for name, at, n in (('user', 0, 16), ('account', 16, 16), ('domain', 32, 16),
                        ('symbol', 50, 20), ('route', 72, 8), ('subroute', 80, 8),
                        ('orderno', 88, 20), ('exttext', 205, 28), ('awaytext', 233, 8),
                        ('undersym', 368, 8)):
        f.text(name, at, n)
    for name, at in (('feed', 48), ('market', 70), ('b71', 71), ('accttype', 152),
                     ('action', 153), ('kind', 154), ('tif', 155), ('ext', 156),
                     ('status', 157), ('prefflag', 159), ('stopkind', 160),
                     ('under1', 356), ('under2', 357)):
        f.byte(name, at)
    f.put('class', chr(f.b[49]) if 32 < f.b[49] < 127 else '%d' % f.b[49], 49, 1)
    for name, at in (('oflags', 158), ('algokind', 241), ('awayflags', 359), ('peg', 388),
                     ('rflags', 389), ('place', 390), ('codeflags', 391), ('acctflags', 402)):
        f.hexbyte(name, at)
    for name, at in (('parent', 108), ('shares', 112), ('pending', 244), ('reserve', 248)):
        f.uint(name, at)
    for name, at in (('display', 116), ('optint', 340), ('gtc', 360), ('extint', 404)):
        f.int(name, at)
    f.put('pricefmt', '0x%04x' % struct.unpack_from('<H', f.b, 120)[0], 120, 2)
    for name, at in (('price', 124), ('stop', 128), ('underlast', 132), ('offset', 136)):
        f.float(name, at)
    f.double('adjprice', 288)


def big_fields(f):
    """The 800-byte order record: the trade record and the order's own fields."""
    trade_fields(f)
    f.text('mmid', 408, 24)
    f.text('linkno', 511, 24)
    f.hexbyte('mtflags', 535)
    f.int('astart', 536)
    f.int('aend', 540)
    f.int('aint', 544)
    f.byte('strategy', 548)
    f.byte('mode', 549)
    f.hexbyte('bigflags', 551)
    f.hexbyte('atflags', 552)
    slots = f.b[579:603]
    used = slots.rstrip(b'\0')
    used = used + bytes((3 - len(used) % 3) % 3)
    f.put('codes', ','.join('%d:%d' % (used[i], used[i + 1] | used[i + 2] << 8)
                            for i in range(0, len(used), 3)), 579, 24)
    f.int('extint2', 628)
    f.short('torv', 670)
    f.byte('ekind', 701)
    f.int('mtime', 724)
    f.text('linked', 744, 48)
    f.int('tail1', 792)
    f.int('tail2', 796)


def decode_big(b, prefix=''):
    f = Fields(b, prefix)
    big_fields(f)
    return f.items + [f.others()]


def decode_533(body):
    if len(body) != 800:
        return ['len=%d' % len(body), 'bad=length']
    return ['len=800'] + decode_big(body)


def decode_535(body):
    if len(body) != 432:
        return ['len=%d' % len(body), 'bad=length']
    f = Fields(body)
    f.uint('zero0', 0)
    f.uint('msg', 4)
    f.text('domain', 8, 16)
    f.text('account', 24, 16)
    f.text('user', 40, 16)
    f.put('symblock', body[80:104].hex(), 80, 24)
    f.text('symbol', 82, 20)
    f.uint('shares', 104)
    f.text('firm', 112, 80)
    f.text('contact', 192, 80)
    f.text('phone', 272, 160)
    return ['len=432'] + f.items + [f.others()]


def decode_536(body):
    if len(body) < 117:
        return ['len=%d' % len(body), 'bad=length']
    f = Fields(body)
    f.text('domain', 8, 16)
    f.text('account', 24, 16)
    f.text('user', 40, 16)
    f.text('symbol', 82, 19)
    f.byte('b101', 101)
    f.int('shares', 104)
    f.int('textlen', 108)
    tail = body[116:]
    txt = tail.split(b'\0', 1)[0]
    f.put('text', txt.decode('latin-1'), 116, len(tail))
    items = ['len=%d' % len(body)] + f.items + [f.others()]
    if tail[len(txt):].strip(b'\0'):
        items.append('zero=tail')
    return items


def decode_algo_order(body):
    if len(body) < 821:
        return ['len=%d' % len(body), 'bad=length']
    h = struct.unpack_from('<IIIHH', body, 0)
    items = ['len=%d' % len(body), 'head=%d,%d,%d' % h[:3], 'reclen=%d' % h[3],
             'textlen=%d' % h[4]]
    items += decode_big(body[16:816])
    txt = body[816:].split(b'\0', 1)[0]
    items.append('text=' + txt.decode('latin-1'))
    rest = body[816 + len(txt):]
    items.append('tail=%d' % len(rest))      # the terminator and four zeros: 5
    if rest.strip(b'\0'):
        items.append('zero=tail')
    return items


def decode_2012(body):
    items = ['len=%d' % len(body)]
    if body.endswith(b'\0'):
        items.append('zero=terminator')
    try:
        tree = kdpeer_ordermsg.read(body.rstrip(b'\0'))
    except (kdpeer_ordermsg.ParseError, ValueError, IndexError) as e:
        return items + ['bad=%s' % e]
    items.append('kind=%s/%s' % (tree.name, tree.kind))
    for c in tree.children:
        if c.kind == 'blob' and c.name == 'BigTradeRec':
            items.append('BigTradeRec=<%d,%d>' % (c.count, len(c.value)))
            if len(c.value) == 800:
                items += decode_big(c.value, 'rec.')
        elif c.kind == 'text':
            items.append('tag.%s=%s' % (c.name, c.value))
        else:
            items += kdpeer_ordermsg.flatten(c, 'tree.')
    return items


DECODERS = {533: decode_533, 535: decode_535, 536: decode_536, 1478: decode_algo_order,
            1483: decode_algo_order, 2012: decode_2012}


def decode(t, body):
    d = DECODERS.get(t)
    return d(body) if d else ['len=%d' % len(body), 'hex=' + body.hex()]


# ---------------------------------------------------------------- serving
def routes_text(items):
    out = []
    for item in items:
        parts = item.split(':', 2)
        out.append('3,x,%s' % parts[0])
        out.append('22,x,%d' % int(parts[1], 16))
        if len(parts) > 2 and parts[2]:
            out.append('23,x,PARAMS,%s' % parts[2])
        out.append('~')
    return ('\n'.join(out) + '\n').encode()


# (order number, answers) of the orders taken on a link that reset533 cut, until replay533.
HELD = []


def answer_533(conn, body, frame):
    """The order server's answer to a new order: an 853 with the record numbered and confirmed,
    then a 537 naming the order (its account and number)."""
    conn.send_plain(answer_frames(conn, body, frame))


def hold_and_reset(conn, body, frame):
    """Takes the order as the server would, then cuts the link before any answer goes out."""
    out = answer_frames(conn, body, frame)
    HELD.append((conn.answered[-1], out))
    conn.reset533 = False
    try:
        conn.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
        conn.sock.close()
    except OSError:
        pass


def answer_frames(conn, body, frame):
    conn.order_seq = getattr(conn, 'order_seq', 0) + 1
    order_no = '%010d' % (700000 + conn.order_seq)
    # A batch order (a batch key at 404) is numbered as the server's day orders are: its date,
    # '-', its number, so that the batch screens find its day.
    if struct.unpack_from('<i', body, 404)[0]:
        order_no = time.strftime('%Y%m%d') + '-%d' % (700000 + conn.order_seq)
    rec = bytearray(body)
    if not text_at(body, 88, 20):
        rec[88:108] = order_no.encode().ljust(20, b'\0')
    else:
        order_no = text_at(body, 88, 20)
    rec[157] = 0
    import kdpeer_orders  # noqa: E402 (it imports this module)
    rec[392:400] = kdpeer_orders.session_of(order_no).ljust(8, b'\0')   # placed today
    # A spread's order (its symbol a complex id, "~..."): the complex parent of itself.
    if body[50:51] == b'~':
        rec[551] |= 0x10 | 0x20
        rec[511:535] = order_no.encode()[:24].ljust(24, b'\0')
    conn.answered.append(order_no)
    out = frame(853, bytes(16) + bytes(rec))
    m = bytearray(116)
    m[24:40] = body[16:32]
    m[56:80] = order_no.encode() + bytes(24 - len(order_no))
    txt = ('ROUTE=%s|' % text_at(body, 72, 8)).encode()
    struct.pack_into('<i', m, 108, len(txt))
    out += frame(537, bytes(m) + txt + b'\0')
    return out


def on_frame(conn, t, body, frame):
    if t == 533 and getattr(conn, 'reset533', False) and len(body) == 800:
        hold_and_reset(conn, body, frame)
    elif t == 533 and getattr(conn, 'answer533', False) and len(body) == 800:
        answer_533(conn, body, frame)


def command(conn, w, frame, file_frames):
    """A sent-message command, or None when the words are not one."""
    op, a = w[0], w[1:]
    if op == 'slot':
        with conn.lock:
            return 'OK ' + ','.join('%d:%d' % (t, len(b)) for t, b in conn.frames)
    if op in ('sent', 'sentcount'):
        t = int(a[0])
        with conn.lock:
            bodies = [b for ft, b in conn.frames if ft == t]
        if op == 'sentcount':
            return 'OK %d' % len(bodies)
        k = int(a[1]) if len(a) > 1 else -1
        if not bodies or not -len(bodies) <= k < len(bodies):
            return 'ERR none'
        return 'OK ' + ';'.join(decode(t, bodies[k]))
    if op == 'routes':
        data = routes_text(a)
        conn.send_plain(file_frames(1003, 6000 + len(a), 'routes_download.txt', data))
        return 'OK %d' % len(a)
    if op == 'hbtime':
        conn.hb = (int(a[0]), int(a[1]))
        conn.send_plain(frame(16, struct.pack('<ii', *conn.hb) + bytes(120)))
        return 'OK'
    if op == 'reset533':
        conn.reset533 = a[0] == 'on'
        if not hasattr(conn, 'answered'):
            conn.answered = []
        return 'OK ' + ','.join(conn.answered)
    if op == 'replay533':
        held = list(HELD)
        del HELD[:]
        for _, out in held:
            conn.send_plain(out)
        return 'OK ' + ','.join(n for n, _ in held)
    if op == 'answer533':
        conn.answer533 = a[0] == 'on'
        if not hasattr(conn, 'answered'):
            conn.answered = []
        return 'OK ' + ','.join(conn.answered)
    return None
