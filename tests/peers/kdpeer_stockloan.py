"""The order server's stock loan desk: locate requests (1420, 788 bytes) recorded and answered
with the locate status (1421, 808 bytes) and the account's locate positions (1423, 112 bytes).
Written from the message layouts alone.

Answers (on unless 'stockloan answer NAME off'): a locate request (action 1) gets a 1421
"received" record for the pending table (target 2, status -2, order number SL<n>), a 1421 "good"
record for the detail table (target 1, status 0, good = shares), then one 1423 per symbol located
so far on the account, numbered from 0 with their count.

  stockloan NAME last            the newest 1420 decoded:
                                 'len=..;domain=..;account=..;user=..;comment=..;symbol=..;
                                  route=..;code=..;shares=..;action=..;hedge=..;flags=..;zero=1|0'
  stockloan NAME count           how many 1420 arrived
  stockloan NAME answer on|off
  stockloan NAME status ACCOUNT USER SYMBOL ORDERNO TARGET STATUS ORDERED GOOD NOGOOD USED CANCELREQ [DAY]
  stockloan NAME position ACCOUNT SYMBOL ORDERED GOOD NOGOOD USED AVAIL HOLD COLOR RATE COUNT NUMBER
                                 RATE d:0.125 (a double) or t:TEXT; '-' for an empty text field

The demo (KDPEER_DEMO_STOCKLOAN=1, set by tools/login-demo for a script with the line
"# peer: stockloan"): two seconds after the account login (once the windows of the login are
open) the account's locate positions (1423) follow, which open the Stock Loan window as the order
server's reload does.
"""
import os
import struct
import threading
import time

REQUEST, STATUS, POSITION = 1420, 1421, 1423
# Shares located so far, by account and symbol: the peer's, since an account's login and its
# requests may come on different links.
BOOK = {}
BOOK_LOCK = threading.Lock()
# The request's named fields; every other byte must be zero.
FIELDS = [(0, 16), (16, 16), (64, 16), (176, 128), (306, 20), (328, 8), (336, 1), (340, 4), (360, 4),
          (388, 296), (684, 2)]


def _text(b, at, n):
    return b[at:at + n].split(b'\0', 1)[0].decode(errors='replace')


def _put(b, at, n, s):
    raw = b'' if s == '-' else s.encode()
    b[at:at + n] = raw[:n].ljust(n, b'\0')


def decode_request(body):
    if len(body) != 788:
        return 'len=%d;bad=length' % len(body)
    rest = bytearray(body)
    for at, n in FIELDS:
        rest[at:at + n] = bytes(n)
    items = [
        ('len', '%d' % len(body)),
        ('domain', _text(body, 0, 16)), ('account', _text(body, 16, 16)), ('user', _text(body, 64, 16)),
        ('comment', _text(body, 176, 128)), ('symbol', _text(body, 306, 20)), ('route', _text(body, 328, 8)),
        ('code', '%d' % body[336]), ('shares', '%d' % struct.unpack_from('<i', body, 340)[0]),
        ('action', '%d' % struct.unpack_from('<i', body, 360)[0]), ('hedge', _text(body, 388, 296)),
        ('flags', '%d' % struct.unpack_from('<H', body, 684)[0]),
        ('zero', '1' if not any(rest) else '0'),
    ]
    return ';'.join('%s=%s' % kv for kv in items)


def status_record(account, user, symbol, order_no, target, status, ordered, good, nogood, used, cancel_req,
                  day=True, comment='', approval='APR1', system='LOCSYS'):
    b = bytearray(808)
    _put(b, 36, 16, account)
    _put(b, 84, 16, user)
    _put(b, 196, 127, comment)
    _put(b, 326, 20, symbol)
    _put(b, 348, 8, 'UECN')
    b[356] = 0 if day else 1
    struct.pack_into('<iiii', b, 360, ordered, good, nogood, used)
    b[385] = target
    _put(b, 408, 24, order_no)
    _put(b, 480, 8, 'PECN')
    _put(b, 488, 24, 'E' + order_no)
    _put(b, 512, 40, 'X' + order_no)
    struct.pack_into('<b', b, 552, status)
    _put(b, 553, 32, approval)
    _put(b, 585, 32, system)
    struct.pack_into('<b', b, 696, cancel_req)
    return bytes(b)


def position_record(account, symbol, ordered, good, nogood, used, avail, hold, color, rate, count, number):
    b = bytearray(112)
    _put(b, 16, 16, account)
    _put(b, 32, 20, symbol)
    struct.pack_into('<iiiiiii', b, 52, color, ordered, good, nogood, used, avail, hold)
    if rate.startswith('t:'):
        b[80] = 1
        _put(b, 81, 11, rate[2:])
    else:
        b[80] = 0
        struct.pack_into('<d', b, 81, float(rate[2:] if rate.startswith('d:') else rate))
    struct.pack_into('<ii', b, 104, count, number)
    return bytes(b)


# The demo account's standing locates: (symbol, shares located, shares used).
DEMO_LOCATES = [('TSLA', 1000, 200), ('GME', 500, 0)]


def demo_frames(account):
    """The demo account's locate positions."""
    out = b''
    for i, (symbol, n, used) in enumerate(DEMO_LOCATES):
        out += _frame(POSITION, position_record(account, symbol, n, n, 0, used, n - used, used, 0, 'd:0.0125',
                                                len(DEMO_LOCATES), i))
    return out


def start(conn, account):
    """After the account login: the demo account's locates, when the demo asks for them."""
    if os.environ.get('KDPEER_DEMO_STOCKLOAN') != '1':
        return

    with BOOK_LOCK:
        BOOK[account] = {symbol: n for symbol, n, _used in DEMO_LOCATES}

    def run():
        time.sleep(2.0)
        if conn.open:
            conn.send_plain(demo_frames(account))
    threading.Thread(target=run, daemon=True).start()


def _frame(t, body):
    return struct.pack('<HH', t, len(body)) + body


def on_frame(conn, t, body):
    """A locate request: recorded (the connection keeps every frame) and answered."""
    if t != REQUEST or len(body) != 788 or not getattr(conn, 'stockloan_answer', True):
        return
    account, user = _text(body, 16, 16), _text(body, 64, 16)
    symbol = _text(body, 306, 20)
    shares, action = struct.unpack_from('<i', body, 340)[0], struct.unpack_from('<i', body, 360)[0]
    if action != 1 or not symbol:
        return
    conn.stockloan_seq = getattr(conn, 'stockloan_seq', 0) + 1
    order_no = 'SL%d' % conn.stockloan_seq
    with BOOK_LOCK:
        located = BOOK.setdefault(account, {})
        located[symbol] = located.get(symbol, 0) + shares
        located = dict(located)
    out = _frame(STATUS, status_record(account, user, symbol, order_no, 2, -2, shares, 0, 0, 0, 0,
                                       comment=_text(body, 176, 128)))
    out += _frame(STATUS, status_record(account, user, symbol, order_no, 1, 0, shares, shares, 0, 0, 0,
                                        comment=_text(body, 176, 128)))
    names = sorted(located)
    for i, name in enumerate(names):
        n = located[name]
        out += _frame(POSITION, position_record(account, name, n, n, 0, 0, n, 0, 0, 'd:0.0125', len(names), i))
    conn.send_plain(out)


def command(conn, w):
    """stockloan NAME ...: w starts after NAME."""
    op = w[0] if w else ''
    if op == 'last' or op == 'count':
        with conn.lock:
            bodies = [b for ft, b in conn.frames if ft == REQUEST]
        if op == 'count':
            return 'OK %d' % len(bodies)
        return 'OK ' + decode_request(bodies[-1]) if bodies else 'ERR none'
    if op == 'answer':
        conn.stockloan_answer = len(w) > 1 and w[1] == 'on'
        return 'OK'
    if op == 'status' and len(w) >= 12:
        a = w[1:]
        day = len(a) < 12 or a[11] != 'gtc'
        body = status_record(a[0], a[1], a[2], a[3], int(a[4]), int(a[5]), int(a[6]), int(a[7]), int(a[8]),
                             int(a[9]), int(a[10]), day)
        conn.send_plain(_frame(STATUS, body))
        return 'OK'
    if op == 'position' and len(w) >= 13:
        a = w[1:]
        body = position_record(a[0], a[1], int(a[2]), int(a[3]), int(a[4]), int(a[5]), int(a[6]), int(a[7]),
                               int(a[8]), a[9], int(a[10]), int(a[11]))
        conn.send_plain(_frame(POSITION, body))
        return 'OK'
    return 'ERR unknown stockloan command'
