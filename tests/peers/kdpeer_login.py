"""The directory and login side of the test peer.

Answers the logins of every slot by what the client sends first, whatever port it came in on:
the directory login (962, or 5000 with the key "TFU_EWYKVSA") with the 962 answer or 5001 and
then the server lists (963, or 1963 when asked) that point the feed, trading and OMS slots at
the peer's compressed port; the feed, trading, OMS and monitor logins with their answers (the
account login 501 with the login reply 550 only when 'loginreply' names a feature mask); the
password change (630), accepted (result 1) when the user and current password are known and the
new one is letters and digits, at least 8 long, else refused with result 2.
Gateway logins are checked against the peer's own login digest, computed here from the known
users with the salt and constants of logindigest.cfg.

Control commands (one line each, on the peer's control port):
  login reset                       defaults, only the KDPEER_LOGIN_USERS users, nothing seen
  login user NAME PASSWORD          a known user (names and passwords compare without case)
  login set KEY VALUE               dirreply ok|refuse, text TEXT, gwerror 0|2|3,
                                    pwstate 0|1|2, lists short|full, feed LISTENER,
                                    trading LISTENER, oms LISTENER, dirtext TEXT,
                                    loginreply MASK (hex; empty: 501 is not answered)
  login count TYPE                  frames of a type seen from the client on any port
  login last TYPE                   body of the newest such frame, in hex
  login digest NAME PASSWORD        the peer's digest of those credentials, in hex
"""
import hashlib
import os
import socket
import struct
import threading

import kdpeer_orders   # the login reply's layout

KEY_FEED = b'YMHAFHXG_SORWTWO'
KEY_DIRECTORY = b'TFU_EWYKVSA'
KEY_TRADING = b'JFEPKBUZ_RNJQABC'
KEY_MONITOR = b'KMKFPA_ZPISLPX'
KEY_OMS = b'MPCR_XSYBRSU'


def _read_settings():
    vals = {'digestsalt': 'Kalder Login', 'digestseed': '20110909',
            'digestmultiplier': '16807', 'digestmodulus': '2147483647'}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'logindigest.cfg')
    try:
        with open(path) as f:
            for line in f:
                line = line.rstrip('\r\n')
                if line and not line.startswith('#') and '=' in line:
                    k, v = line.split('=', 1)
                    vals[k] = v
    except OSError:
        pass
    return (vals['digestsalt'].encode(), int(vals['digestseed']), int(vals['digestmultiplier']),
            int(vals['digestmodulus']))


SALT, SEED, MULT, MOD = _read_settings()


def scramble(data):
    """XOR with a Park-Miller style keystream (restarted at the seed), four bytes per step."""
    out = bytearray()
    state = SEED
    key = 0
    for i, b in enumerate(data):
        if i % 4 == 0:
            state = (MULT * state) % MOD   # the same sequence Schrage's method computes
            key = state
        out.append(b ^ ((key >> (8 * (i % 4))) & 0xFF))
    return bytes(out)


def digest(user, password):
    text = (user + password).encode('latin-1')
    text = bytes(c + 32 if 65 <= c <= 90 else c for c in text) + SALT
    return hashlib.sha512(scramble(text)).digest()


def cstr(b, off, n):
    s = b[off:off + n]
    z = s.find(b'\0')
    return s if z < 0 else s[:z]


def fixed(text, n):
    t = text.encode() if isinstance(text, str) else text
    return t[:n - 1].ljust(n, b'\0')


def frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


class LoginState:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        # KDPEER_LOGIN_USERS="name:password,..." gives users that every reset keeps (the demo).
        self.users = {}
        for pair in os.environ.get('KDPEER_LOGIN_USERS', '').split(','):
            if ':' in pair:
                name, password = pair.split(':', 1)
                self.users[name.lower()] = password
        self.opts = {'dirreply': 'ok', 'text': '', 'gwerror': '0', 'pwstate': '0',
                     'lists': 'short', 'feed': 'zlib', 'trading': 'zlib', 'oms': 'zlib',
                     'dirtext': '', 'loginreply': ''}
        self.seen = []


STATE = LoginState()
LISTENERS = {}


def setup(listeners):
    LISTENERS.update(listeners)


def _known(user, password):
    p = STATE.users.get(user.lower())
    return p is not None and p.lower() == password.lower()


def _digest_ok(user, dig):
    p = STATE.users.get(user.lower())
    return p is not None and digest(user, p) == dig


def _reply5001(conn, key, user, ok, text=b'', pwstate=0):
    body = bytearray(1280)
    body[0:80] = fixed(key, 80)
    body[80:96] = fixed(user, 16)
    body[116] = 1 if ok else 0
    body[117] = int(STATE.opts['gwerror'])
    t = text[:1100]
    body[118:118 + len(t)] = t
    body[1230] = pwstate
    conn.send_plain(frame(5001, bytes(body)))


def _lists(conn):
    host = b'127.0.0.1'
    out = b''
    entries = [(KEY_FEED, STATE.opts['feed']), (KEY_TRADING, STATE.opts['trading']),
               (KEY_OMS, STATE.opts['oms'])]
    for key, name in entries:
        port = LISTENERS[name].port
        if STATE.opts['lists'] == 'full':
            body = bytearray(256)
            body[0:80] = fixed(key, 80)
            body[80:100] = fixed(host, 20)
            struct.pack_into('<i', body, 100, port)
            body[104] = 1            # compressed
            body[105] = 0            # direct login
            out += frame(1963, bytes(body))
        else:
            out += frame(963, fixed(key, 80) + fixed(host, 20) + struct.pack('<i', port))
    conn.send_plain(out)


def _directory_answer(conn, user, ok, text):
    body = bytearray(220)
    body[16:32] = fixed(user, 16)
    body[56] = 1 if ok else 0
    t = text[:100]
    body[57:57 + len(t)] = t
    body[162] = int(STATE.opts['pwstate'])
    conn.send_plain(frame(962, bytes(body)))


def on_frame(conn, t, body):
    """Called by the peer for every frame a client sends."""
    with STATE.lock:
        STATE.seen.append((t, body))
    if (t == 10 and len(body) >= 124 and struct.unpack_from('<i', body, 120)[0] != 257) or \
            (t == 5000 and len(body) >= 64 and cstr(body, 0, 64) == KEY_FEED):
        conn.login_role = 'feed'      # what 'login drop feed' closes
    if not conn.listener.answer:
        return
    refuse_text = (STATE.opts['text'] or 'Invalid Account Details').encode()
    if t == 962 and len(body) >= 48:
        user = cstr(body, 16, 16).decode('latin-1')
        pw = cstr(body, 32, 16).decode('latin-1')
        ok = STATE.opts['dirreply'] == 'ok' and _known(user, pw)
        _directory_answer(conn, user, ok, STATE.opts['dirtext'].encode() if ok else refuse_text)
        if ok:
            _lists(conn)
    elif t == 5000 and len(body) >= 320:
        key = cstr(body, 0, 64)
        user = cstr(body, 80, 16).decode('latin-1')
        ok = _digest_ok(user, body[256:320]) and struct.unpack_from('<i', body, 176)[0] == 64
        if key == KEY_DIRECTORY:
            ok = ok and STATE.opts['dirreply'] == 'ok'
        text = STATE.opts['dirtext'].encode() if ok else refuse_text
        _reply5001(conn, key, user, ok, text, int(STATE.opts['pwstate']) if key == KEY_TRADING else 0)
        if ok and key == KEY_DIRECTORY and STATE.opts['gwerror'] == '0':
            _lists(conn)
        if ok and key == KEY_FEED:
            conn.send_plain(frame(63, b'\0' * 4))
    elif t == 630 and len(body) >= 92:
        user = cstr(body, 24, 16).decode('latin-1')
        pw = cstr(body, 40, 16).decode('latin-1')
        new = cstr(body, 56, 16).decode('latin-1')
        ok = _known(user, pw) and len(new) >= 8 and new.isalnum()
        if ok:
            STATE.users[user.lower()] = new
        answer = bytearray(body[:92])
        answer[72] = 1 if ok else 2
        conn.send_plain(frame(630, bytes(answer)))
    elif t == 501 and len(body) >= 72 and STATE.opts['loginreply']:
        user, pw = cstr(body, 8, 16).decode('latin-1'), cstr(body, 24, 16).decode('latin-1')
        if _known(user, pw):
            conn.send_plain(kdpeer_orders.frames(['login', user, cstr(body, 40, 16).decode('latin-1'),
                                                  cstr(body, 56, 16).decode('latin-1'),
                                                  STATE.opts['loginreply']]))
    elif t == 10 and len(body) >= 124:
        if struct.unpack_from('<i', body, 120)[0] == 257:
            return                   # the OMS link's logon: no answer here
        user = cstr(body, 0, 17).decode('latin-1')
        pw = cstr(body, 80, 20).decode('latin-1')
        if conn.listener.name and _known(user, pw):
            conn.send_plain(frame(95, b'\0' * 4) + frame(63, b'\0' * 4))
        else:
            conn.send_plain(frame(96, b'\0' * 4))


def command(w):
    op = w[1] if len(w) > 1 else ''
    if op == 'reset':
        with STATE.lock:
            STATE.reset()
        return 'OK'
    if op == 'user':
        STATE.users[w[2].lower()] = w[3]
        return 'OK'
    if op == 'set':
        STATE.opts[w[2]] = ' '.join(w[3:])
        return 'OK'
    if op == 'count':
        t = int(w[2])
        with STATE.lock:
            return 'OK %d' % sum(1 for ft, _ in STATE.seen if ft == t)
    if op == 'last':
        t = int(w[2])
        with STATE.lock:
            bodies = [b for ft, b in STATE.seen if ft == t]
        return 'OK ' + (bodies[-1].hex() if bodies else '')
    if op == 'drop':             # close the connections that logged in as the feed
        n = 0
        for listener in LISTENERS.values():
            for c in list(getattr(listener, 'conns', [])):
                if getattr(c, 'login_role', '') == w[2] and c.open:
                    c.login_role = ''
                    try:
                        c.sock.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass
                    n += 1
        return 'OK %d' % n
    if op == 'digest':
        return 'OK ' + digest(w[2], w[3]).hex()
    return 'ERR unknown login command'
