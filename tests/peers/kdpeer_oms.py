"""The order-management server of the OMS link (slot 8) in OMS mode 2, for the peer.

Written from the message layouts alone, apart from the client. When OMS mode 2 is on (the
demo's KDPEER_DEMO_OMS=1, or the control command 'oms on'), the OMS link's logon is answered
with message 95; the client then names its session (2201) and the peer plays its book from a
script, one creating message at a time: each waits for the client's answer (2202-2205, or 2211
for an attachment) and takes the handle it gives, which later messages name. Every answer and
every request (2301-2308, 2321-2323) is recorded, decoded with the peer's own layouts, and
printed to the peer's log as an "oms ..." line.

Script lines (tests/peers/scenarios/oms_book.txt is the demo's):
    book NAME
    section BOOK NAME
    order BOOK/SECTION NUMBER PARENT QTY SIDE LIMIT SYMBOL TRADER [held|staged]
                                 (TRADER '-' for none; staged: kind 8, status and cancel status 'A')
    detail NUMBER SEQ EXECTYPE KIND FILLQTY PRICE [held]
    attach NUMBER SEQ TEXT
    update NUMBER QTY            (2228: the order again, not held, with that quantity)
    redetail NUMBER SEQ EXECTYPE KIND FILLQTY PRICE   (2229: the detail again)
    attachdata NUMBER SEQ TEXT   (2231: the detail's attachment takes new data)
    utc SECONDS                  (2293)
    lock NUMBER VALUE            (2311, status 1)
    unlock NUMBER                (2313, status 1)

A staged order the client enters (2321) is answered with a new order of the first section
played, kind 8 and waiting (number 3101 on); its change (2323) and its delete (2322) with the
order again (2228), changed or canceled.

A link request (541, on whichever link the client sends it: the order account's) is decoded
with the peer's own layout and answered on the OMS link that spoke last with the child order
(2224, number 4001 on) of the OMS parent it names: the parent's section (the play's, else the
section the client answered last), the request's order number as its client order id.

Control: 'oms linkanswer on|off' (off: link requests are held), 'oms linkflush [ORDERNO]' (the
held requests answered: all, or that order's).

More control: 'oms on|off', 'oms play NAME SCRIPT', 'oms log' (the recorded lines, '|'-joined),
'oms last TYPE' (the newest decoded request of a type), 'oms handle KEY'.
"""
import os
import struct
import threading

from kdpeer_orders import frame  # the peer's framing: type, length, body

ON = {'on': os.environ.get('KDPEER_DEMO_OMS') == '1'}
LOCK = threading.Lock()
LOG = []          # every decoded answer and request, in order
LAST = {}         # type -> decoded text of the newest
HERE = os.path.dirname(os.path.abspath(__file__))
LINK = {'answer': True, 'held': [], 'next': 4000, 'conn': None}   # link requests (541)
LINK_SID = 60000   # server ids of the peer's link answers: never an answer the play waits for


def enabled():
    return ON['on']


def fixed(text, n):
    b = text.encode('latin-1')[:n - 1]
    return b + bytes(n - len(b))


def cstr(b, at, n):
    s = b[at:at + n]
    return s.split(b'\0', 1)[0].decode('latin-1')


def u32(b, at):
    return struct.unpack_from('<I', b, at)[0] if len(b) >= at + 4 else 0


def note(text):
    with LOCK:
        LOG.append(text)
    print('oms ' + text, flush=True)


class Play:
    """One client's book being played: the script's steps and the handles the client gave."""

    def __init__(self, lines):
        self.steps = [ln.split() for ln in lines if ln.strip() and not ln.lstrip().startswith('#')]
        self.handles = {}      # 'book:B', 'section:B/S', 'order:N', 'detail:N.S' -> client handle
        self.waiting = None    # the key whose answer is due
        self.context = 0
        self.orders = {}       # number -> the order's script words (for 2228)
        self.fills = _book_fills(self.steps)


def _is_fill(exec_type, kind):
    return kind == '8' and exec_type in ('1', '2', 'F')


def _book_fills(steps):
    """The book's fills as the server has them, from the script: per order number the executed
    shares and value of its execution reports (a parent's are its children's), the same for the
    fills reported (held ones are not: the client applies them when the hold is lifted), and
    per detail the order's executed shares and value once that detail is in."""
    orders, children = {}, {}
    for w in steps:
        if w[0] == 'order' and len(w) > 8:
            orders[w[2]] = w
            if w[3] != '0':
                children.setdefault(w[3], []).append(w[2])
    done, reported, after = {}, {}, {}
    for w in steps:
        if w[0] != 'detail' or len(w) < 7:
            continue
        number, exec_type, kind, fill, price = w[1], w[3], w[4], int(w[5]), float(w[6])
        if _is_fill(exec_type, kind) and fill:
            n, v = done.get(number, (0, 0.0))
            done[number] = (n + fill, v + fill * price)
            if not (len(w) > 7 and w[7] == 'held'):
                n, v = reported.get(number, (0, 0.0))
                reported[number] = (n + fill, v + fill * price)
        after.setdefault('%s.%s' % (number, w[2]), done.get(number, (0, 0.0)))
    for parent, kids in children.items():
        for table in (done, reported):
            n = sum(table.get(k, (0, 0.0))[0] for k in kids)
            v = sum(table.get(k, (0, 0.0))[1] for k in kids)
            if n:
                table[parent] = (table.get(parent, (0, 0.0))[0] + n, table.get(parent, (0, 0.0))[1] + v)
    return {'orders': orders, 'children': children, 'done': done, 'reported': reported, 'after': after}


def _status(r, at, code, cancel, q, executed, value, open_qty, remaining):
    """One status record (executed or reported) at its offset: value, average, executed shares,
    status and cancel status, leaves, order quantity, remaining and open quantity."""
    struct.pack_into('<dd', r, at, value, value / executed if executed else 0.0)
    struct.pack_into('<i', r, at + 16, executed)
    r[at + 20] = ord(code)
    r[at + 21] = ord(cancel) if cancel else 0
    struct.pack_into('<iiii', r, at + 24, max(q - executed, 0), q, remaining, open_qty)


def _filled_code(code, q, executed):
    if executed <= 0 or code not in '0125679ADE':
        return code
    return '1' if executed < q else '2'


def _open_qty(fills, number, q, code, executed):
    """Open and remaining quantity of an order: a child's open shares are its unexecuted ones
    while it works; a parent's are its children's, and its remaining what they leave of it."""
    working = code in '01569ADE'
    if fills is None:
        return 0, q
    w = fills['orders'].get(number)
    if w and w[3] != '0':
        open_qty = q - executed if working else 0
        return open_qty, q - open_qty - executed
    open_qty = taken = 0
    for k in fills['children'].get(number, ()):
        kq, kn = int(fills['orders'][k][4]), fills['done'].get(k, (0, 0.0))[0]
        ko = kq - kn if _filled_code('0', kq, kn) in '01' else 0
        open_qty += ko
        taken += ko + kn
    return open_qty, q - taken


def _order_records(w, qty=None, status=None, clordid=None, fills=None):
    """Names, aux, legs, aux2, id, terms, statuses and handling of an order: the records 2224
    carries from its offset 12 (and 2228 from 4), 1900 bytes."""
    number, parent, q, side, limit, symbol, trader = int(w[2]), int(w[3]), int(w[4]), w[5], w[6], w[7], w[8]
    if trader == '-':
        trader = ''
    if qty is not None:
        q = qty
    held = len(w) > 9 and w[9] == 'held'
    staged = len(w) > 9 and w[9] == 'staged'
    r = bytearray(1900)
    r[0:20] = fixed('DEMO', 20)                  # names: domain, account, user, client order id
    r[20:40] = fixed('DEMO1', 20)
    r[40:60] = fixed('trader1', 20)
    r[140:164] = fixed(clordid or 'OMS%d' % number, 24)
    r[224:248] = fixed(clordid or 'KD%d' % number, 24)   # aux: the KD order number
    ident = 1304                                 # id: flags, order number, parent
    struct.pack_into('<I', r, ident, 0x400 if held else 0)
    struct.pack_into('<I', r, ident + 64, number)
    struct.pack_into('<I', r, ident + 76, parent)
    terms = 1384
    r[terms + 1] = ord('Y') if held else ord('N')
    struct.pack_into('<i', r, terms + 20, q)
    r[terms + 24] = ord('2')
    r[terms + 25:terms + 45] = fixed(limit, 20)
    r[terms + 45] = ord(side)
    r[terms + 46:terms + 62] = fixed(symbol, 16)
    r[terms + 62] = ord('0')
    r[terms + 246:terms + 258] = fixed('ARCA', 12)
    if staged:
        struct.pack_into('<H', r, terms + 356, 8)  # kind 8: a staged order
    code = status or ('A' if held or staged else '0')
    cancel = code if staged or status else ''
    for at, table in ((1748, 'done'), (1788, 'reported')):   # executed, reported status
        executed, value = fills[table].get(w[2], (0, 0.0)) if fills else (0, 0.0)
        shown = code if held or status else _filled_code(code, q, executed)
        open_qty, remaining = _open_qty(fills, w[2], q, shown, executed)
        _status(r, at, shown, cancel, q, executed, value, open_qty, remaining)
    r[1828 + 40:1828 + 60] = fixed(trader, 20)   # handling: the trader
    return bytes(r)


def _detail_records(w, fills=None):
    number, seq, exec_type, kind, fill, price = int(w[1]), int(w[2]), w[3], w[4], int(w[5]), w[6]
    held = len(w) > 7 and w[7] == 'held'
    order = fills['orders'].get(w[1]) if fills else None
    q, side = (int(order[4]), order[5]) if order else (1000, '1')
    r = bytearray(2268)
    struct.pack_into('<I', r, 64, number)        # id: order number
    m = 84                                       # the order message
    struct.pack_into('<HHI', r, m, seq, 0, (0x400 | 0x1000) if held else 0)
    r[m + 42:m + 64] = fixed(price, 22)
    struct.pack_into('<i', r, m + 64, fill)
    r[m + 68] = ord(kind)
    r[m + 69:m + 99] = fixed('20260105-14:30:00', 30)
    r[m + 99] = 0 if exec_type == '-' else ord(exec_type)
    executed, value = fills['after'].get('%s.%s' % (w[1], w[2]), (0, 0.0)) if fills else (0, 0.0)
    code = _filled_code('0', q, executed) if _is_fill(exec_type, kind) else '0'
    r[m + 100] = {'1': 1, '2': 2}.get(code, 0)   # the detail's status: part fill, filled
    open_qty, remaining = _open_qty(fills, w[1], q, code, executed)
    _status(r, m + 104, code, '', q, executed, value, open_qty, remaining)   # the order's status
    struct.pack_into('<i', r, m + 164, q)        # the order's quantity and side
    r[m + 189] = ord(side)
    return bytes(r)


def _send_next(conn):
    p = conn.oms_play
    while p.steps and p.waiting is None:
        w = p.steps.pop(0)
        op = w[0]
        p.context += 1
        sid = 7000 + p.context
        if op == 'book':
            p.waiting = 'book:' + w[1]
            conn.send_plain(frame(2222, struct.pack('<III', p.handles.get('session', 0), sid, p.context)
                                  + fixed(w[1], 20)))
        elif op == 'section':
            p.waiting = 'section:%s/%s' % (w[1], w[2])
            conn.send_plain(frame(2223, struct.pack('<III', p.handles.get('book:' + w[1], 0), sid, p.context)
                                  + fixed(w[2], 20)))
        elif op == 'order':
            p.waiting = 'order:' + w[2]
            p.orders[w[2]] = w
            body = struct.pack('<III', p.handles.get('section:' + w[1], 0), sid, p.context) + _order_records(w, fills=p.fills)
            conn.send_plain(frame(2224, body))
        elif op == 'detail':
            p.waiting = 'detail:%s.%s' % (w[1], w[2])
            body = struct.pack('<III', p.handles.get('order:' + w[1], 0), sid, p.context) + _detail_records(w, p.fills)
            conn.send_plain(frame(2225, body))
        elif op == 'attach':
            p.waiting = 'attach:%s.%s' % (w[1], w[2])
            data = ' '.join(w[3:]).encode('latin-1')
            body = struct.pack('<III', p.handles.get('detail:%s.%s' % (w[1], w[2]), 0), sid, p.context)
            conn.send_plain(frame(2230, body + bytes(16) + struct.pack('<II', len(data), 0) + data))
        elif op == 'update':
            rec = _order_records(p.orders[w[1]][:9], int(w[2]), fills=p.fills)   # no longer held
            conn.send_plain(frame(2228, struct.pack('<I', p.handles.get('order:' + w[1], 0)) + rec))
        elif op == 'redetail':
            rec = _detail_records(['detail'] + w[1:], p.fills)
            conn.send_plain(frame(2229, struct.pack('<I', p.handles.get('detail:%s.%s' % (w[1], w[2]), 0)) + rec))
        elif op == 'attachdata':
            data = ' '.join(w[3:]).encode('latin-1')
            conn.send_plain(frame(2231, struct.pack('<I', p.handles.get('attach:%s.%s' % (w[1], w[2]), 0))
                                  + bytes(16) + struct.pack('<II', len(data), 0) + data))
        elif op == 'utc':
            conn.send_plain(frame(2293, bytes(8) + struct.pack('<i', int(w[1])) + bytes(116)))
        elif op == 'lock':
            conn.send_plain(frame(2311, struct.pack('<III', p.handles.get('order:' + w[1], 0), int(w[2]), 1)
                                  + bytes(128)))
        elif op == 'unlock':
            conn.send_plain(frame(2313, struct.pack('<II', p.handles.get('order:' + w[1], 0), 1) + bytes(128)))


def _staged(conn, t, b):
    """The answer to a staged order entered (2321), changed (2323) or deleted (2322)."""
    p = getattr(conn, 'oms_play', None)
    if not p:
        return
    sections = [k for k in p.handles if k.startswith('section:')]
    if t == 2321 and sections:
        p.staged = getattr(p, 'staged', 3100) + 1
        side = chr(b[433]) if len(b) > 433 and b[433] else '1'
        w = ['order', sections[0][len('section:'):], str(p.staged), '0', str(u32(b, 408)), side,
             cstr(b, 413, 20) or '0', cstr(b, 434, 15) or 'XYZ', '-', 'staged']
        p.steps.insert(0, w)
        _send_next(conn)
    elif t == 2323:
        number = str(u32(b, 64))
        w = p.orders.get(number)
        if w:
            conn.send_plain(frame(2228, struct.pack('<I', p.handles.get('order:' + number, 0))
                                  + _order_records(w, u32(b, 80 + 408), fills=p.fills)))
    elif t == 2322:
        clordid = cstr(b, 240, 228)
        number = clordid[3:] if clordid.startswith('OMS') else ''
        w = p.orders.get(number)
        if w:
            conn.send_plain(frame(2228, struct.pack('<I', p.handles.get('order:' + number, 0))
                                  + _order_records(w, status='4', fills=p.fills)))


def linkable_order(account):
    """The OMS demo's order of the account that an OMS parent can take as a child: IBM bought,
    200 shares executed and none pending (800-byte trade record)."""
    from kdpeer_orders import trade_rec
    r = bytearray(trade_rec(account, 'IBM', '0000709001'))
    struct.pack_into('<I', r, 112, 200)
    r[153] = 1                                   # buy
    r[154] = 2                                   # limit
    struct.pack_into('<f', r, 124, 20.10)
    struct.pack_into('<II', r, 244, 0, 200)      # pending, executed
    r[392:400] = b'00007090'                      # the session's first order: placed today
    return bytes(r)


def _decode_link(b):
    """Message 541 by its layout: session and message words, domain, account, OMS account
    (16 each), the order number text (24) and the OMS order number."""
    return {'session': u32(b, 0), 'message': u32(b, 4), 'domain': cstr(b, 8, 16), 'account': cstr(b, 24, 16),
            'omsaccount': cstr(b, 40, 16), 'order': cstr(b, 56, 24), 'oms': u32(b, 80), 'len': len(b)}


def _answer_link(req):
    conn = LINK['conn']
    if conn is None or not conn.open:
        note('link unanswered order=%s: no OMS link' % req['order'])
        return
    p = getattr(conn, 'oms_play', None)
    parent = p.orders.get(str(req['oms'])) if p else None
    section = p.handles.get('section:' + parent[1], 0) if parent else getattr(conn, 'oms_last_section', 0)
    symbol, side, trader = (parent[7], parent[5], parent[8]) if parent else ('XYZ', '1', '-')
    with LOCK:
        LINK['next'] += 1
        number = LINK['next']
    w = ['order', '-', str(number), str(req['oms']), '100', side, '0', symbol, trader]
    body = struct.pack('<III', section, LINK_SID + number, number) + _order_records(w, clordid=req['order'])
    conn.send_plain(frame(2224, body))
    note('link child order=%d parent=%d clordid=%s' % (number, req['oms'], req['order']))


def _link(b):
    req = _decode_link(b)
    text = 'link session=%(session)d message=%(message)d domain=%(domain)s account=%(account)s ' \
           'omsaccount=%(omsaccount)s order=%(order)s oms=%(oms)d len=%(len)d' % req
    with LOCK:
        LAST[541] = text
        if not LINK['answer']:
            LINK['held'].append(req)
    note(text)
    if LINK['answer']:
        _answer_link(req)


def start(conn, lines):
    conn.oms_play = Play(lines)
    conn.oms_play.handles['session'] = getattr(conn, 'oms_session', 0)
    _send_next(conn)


def on_logon(conn):
    """The OMS link's logon (message 10 with 257 at 120): in mode 2, the link is open."""
    if not enabled():
        return False
    conn.oms_link = True
    conn.send_plain(frame(95, bytes(4)))
    return True


def _decode_request(t, b):
    if t == 2301:
        return 'confirm sid=%d h=%d account=%s domain=%s user=%s flag=%d len=%d' % (
            u32(b, 0), u32(b, 4), cstr(b, 12, 20), cstr(b, 32, 20), cstr(b, 52, 36), u32(b, 88), len(b))
    if t in (2302, 2308):
        at = 88 if t == 2302 else 92
        return '%s sid=%d h=%d account=%s domain=%s user=%s reason=%s zero=%d len=%d' % (
            'reject' if t == 2302 else 'rejectcxlrep', u32(b, 0), u32(b, 4), cstr(b, 12, 20), cstr(b, 32, 20),
            cstr(b, 52, 36), cstr(b, at, 128), int(not any(b[88:])), len(b))
    if t in (2303, 2305):
        return '%s sid=%d h=%d lock=%d len=%d' % ('release' if t == 2303 else 'confirmcxl', u32(b, 0), u32(b, 4),
                                                 u32(b, 8), len(b))
    if t == 2304:
        return 'report order=%d detail=%d lock=%d h=%d len=%d' % (u32(b, 0), u32(b, 4), u32(b, 8), u32(b, 12), len(b))
    if t == 2307:
        return 'commission sid=%d h=%d lock=%d value=%s type=%d len=%d' % (
            u32(b, 0), u32(b, 4), u32(b, 8), cstr(b, 12, 20), b[32] if len(b) > 32 else -1, len(b))
    if t in (2321, 2323):
        o = 0 if t == 2321 else 80
        blk = b[o:o + 1544]
        head = '' if t == 2321 else 'order=%d ' % u32(b, 64)
        return '%s %squantity=%d price=%s symbol=%s short=%s restriction=%d eight=%d tag=%d option=%d len=%d' % (
            'stage' if t == 2321 else 'restage', head, u32(blk, 408), cstr(blk, 413, 20), cstr(blk, 434, 15),
            cstr(blk, 616, 7), blk[742] if len(blk) > 742 else -1, struct.unpack_from('<H', blk, 744)[0],
            u32(blk, 1528), blk[1536] if len(blk) > 1536 else -1, len(b))
    if t == 2322:
        return 'stagemsg account=%s clordid=%s option=%d len=%d' % (cstr(b, 100, 20), cstr(b, 240, 228), b[468],
                                                                   len(b))
    return None


def on_frame(conn, t, body):
    """Every frame a client sends."""
    if t == 541:
        _link(body)
        return
    if t == 2201 or 2202 <= t <= 2211 or 2301 <= t <= 2323:
        LINK['conn'] = conn          # the OMS link that spoke last
    if t == 2203 and len(body) >= 8:
        conn.oms_last_section = u32(body, 4)
    if t == 2201 and len(body) >= 4:
        conn.oms_session = u32(body, 0)
        note('2201 session=%d len=%d' % (conn.oms_session, len(body)))
        if enabled() and getattr(conn, 'oms_link', False) and not hasattr(conn, 'oms_play'):
            path = os.path.join(HERE, 'scenarios', 'oms_book.txt')
            with open(path) as f:
                start(conn, f.read().splitlines())
        return
    if 2207 <= t <= 2211 or 2202 <= t <= 2205:
        note('%d sid=%d handle=%d%s len=%d' % (t, u32(body, 0), u32(body, 4),
                                               ' context=%d' % u32(body, 8) if len(body) >= 12 else '', len(body)))
        p = getattr(conn, 'oms_play', None)
        if p and p.waiting and (2202 <= t <= 2205 or t == 2211) and u32(body, 0) < LINK_SID:
            p.handles[p.waiting] = u32(body, 4)
            p.waiting = None
            _send_next(conn)
        return
    text = _decode_request(t, body)
    if text:
        with LOCK:
            LAST[t] = text
        note(text)
    if t in (2321, 2322, 2323):
        _staged(conn, t, body)


def command(conn_of, w):
    op = w[1] if len(w) > 1 else ''
    if op in ('on', 'off'):
        ON['on'] = op == 'on'
        return 'OK'
    if op == 'play':
        conn = conn_of(w[2])
        path = w[3] if os.path.isabs(w[3]) else os.path.join(HERE, 'scenarios', w[3])
        with open(path) as f:
            start(conn, f.read().splitlines())
        return 'OK'
    if op == 'linkanswer':
        LINK['answer'] = w[2] == 'on'
        return 'OK'
    if op == 'linkflush':
        with LOCK:
            take = [r for r in LINK['held'] if len(w) < 3 or r['order'] == w[2]]
            LINK['held'] = [r for r in LINK['held'] if r not in take]
        for r in take:
            _answer_link(r)
        return 'OK %d' % len(take)
    if op == 'log':
        with LOCK:
            return 'OK ' + '|'.join(LOG)
    if op == 'clear':
        with LOCK:
            LOG.clear()
            LAST.clear()
            LINK['held'] = []
            LINK['answer'] = True
        return 'OK'
    if op == 'last':
        with LOCK:
            return 'OK ' + LAST.get(int(w[2]), '')
    if op == 'handle':
        conn = conn_of(w[2])
        p = getattr(conn, 'oms_play', None)
        return 'OK %d' % (p.handles.get(w[3], 0) if p else 0)
    if op == 'done':
        conn = conn_of(w[2])
        p = getattr(conn, 'oms_play', None)
        return 'OK %d' % (1 if p and not p.steps and p.waiting is None else 0)
    return 'ERR oms: ' + op
