"""The order server's side of the peer: login replies, account blocks, positions, executions,
order updates, account list entries, tag-value order messages and file downloads, built from the
message layouts alone (never from the client's headers).

Control commands (after 'order NAME'):
  login USER ACCOUNT DOMAIN MASK          550 login reply (MASK in hex)
  details TYPE ACCOUNT SEED               556 (296-byte) or 586 (312-byte) account block
  trades TYPE COUNT ACCOUNT SYMBOL        558 or 858 with COUNT trade records
  position TYPE ACCOUNT SYMBOL NUMBER [SIDE DAY DAYPRICE OV OVPRICE KIND]
                                          559 or 560 position record (NUMBER: its account type)
  exec TYPE ACCOUNT SYMBOL ORDERNO [CORR] 853 (CORR 1 marks a correction) or 857
  cancelled ACCOUNT SYMBOL ORDERNO        857 order update: the order cancelled (status 4),
                                          nothing left open
  report TYPE ACCOUNT SYMBOL ORDERNO K=V.. one execution or status report as 853, 857, 558 or
                                          858, every field by name (see REPORT_FIELDS); the
                                          session value defaults to the order number's first 8
                                          characters
  blotter ACCOUNT [USER DOMAIN]           the demo's day of orders (kdpeer_blotter.py) at once
  pnl ACCOUNT1 ACCOUNT2                   the P&L day of two accounts (kdpeer_pnl.py) at once
  algo ACCOUNT ORDERNO COUNT TEXT         537 with its algorithm text
  tags ACCOUNT ORDERNO TEXT               2012 DeltaAdjustedOrder ORDERTAGS message
  account USER ACCOUNT DOMAIN F0 F1 F2 F3 653 account list entry (flag bytes in hex)
  codes ACCOUNT TYPE:NUMBER:FLAGS:NAME..  810 code records
  rec564 ACCOUNT KEY...                   564 with one 168-byte record per KEY
  values556 ACCOUNT AT=VALUE..            556 account block of zeros with doubles at the offsets
                                          (AT:i=VALUE: an int)
  values586 ACCOUNT AT=VALUE..            586 account block (312 bytes), the same way
  closed564 ACCOUNT SYMBOL K=V..          564 with one closed trade, every field by name (see
                                          CLOSED_FIELDS)
  dup                                     563 duplicate logout
  file KIND ID NAME [CHUNK]               828 and 829 chunks of tests/peers/files/NAME
  serve on|off                            answer the client's 826 requests with files
  operator FLAGS VALUE TEXT LINE|LINE..   755 operator message: the flag byte (hex), the hedge
                                          value and text ('-' empty), up to six lines ('|'
                                          between them; the word 'full' fills all six 81-byte
                                          lines without their zero)
  msglog USER ACCOUNT SOURCE TEXT DETAIL  593 log line record ('_' in a text is a blank)
  m594                                    the 594s received: 'OK domain,account,user,on,flags;..'
The messages the client sends (slots 10 and 9), decoded, and what the trading link is served
(routes, heartbeat time, the answer to a new order): see kdpeer_sent.py.
Kinds: 1000 the agreement document, 1001 a plain download, 1002/1003 routes files, 1004 layout
files, 1005 account lists.
"""
import os
import struct

import kdpeer_sent

FILES = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'files')


def text(s, n):
    b = s.encode()[:n]
    return b + bytes(n - len(b))


def frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def session_of(order_no):
    """The trading day's mark of an order record (392, 8 bytes): the first eight characters of
    the session's order numbers. An order of today carries the start of its own number, so the
    client types it as a day order; an earlier day's order would carry another."""
    no = order_no.encode() if isinstance(order_no, str) else bytes(order_no)
    return no[:8] if no else b'S1'


def trade_rec(account, symbol, order_no, session=None):
    if session is None:
        session = session_of(order_no)
    r = bytearray(800)
    r[0:16] = text('USER', 16)
    r[16:32] = text(account, 16)
    r[50:70] = text(symbol, 20)
    r[72:80] = text('ROUTE', 8)
    r[88:108] = text(order_no, 20)
    struct.pack_into('<I', r, 112, 100)
    r[392:400] = session[:8] + bytes(8 - len(session[:8]))
    return bytes(r)


# The execution and status report's fields: name -> (offset, struct format or text width).
REPORT_FIELDS = {
    'user': (0, 16), 'account': (16, 16), 'domain': (32, 16), 'rectype': (48, 'B'),
    'region': (49, 'B'), 'symbol': (50, 20), 'route': (72, 8), 'subroute': (80, 8),
    'orderno': (88, 20), 'work': (108, 'I'), 'shares': (112, 'I'), 'display': (116, 'i'),
    'format': (120, 'H'), 'price': (124, 'f'), 'stop': (128, 'f'), 'offset': (136, 'f'),
    'size': (148, 'f'), 'accttype': (152, 'B'), 'action': (153, 'B'), 'kind': (154, 'B'),
    'tif': (155, 'B'), 'ext': (156, 'B'), 'state': (157, 'b'), 'orderflags': (158, 'B'),
    'stopkind': (160, 'B'), 'replaces': (162, 'B'), 'execno': (163, 9), 'time': (172, 12),
    'ecn': (225, 8), 'cxlflags': (241, 'B'), 'pending': (244, 'I'), 'executed': (248, 'I'),
    'last': (252, 'I'), 'canceled': (256, 'I'), 'avg': (272, 'd'), 'lastpx': (280, 'd'),
    'commission': (288, 'd'), 'underkind': (356, 'B'), 'underkind2': (357, 'B'),
    'liquidity': (359, 'B'), 'leg': (368, 8), 'session': (392, 8), 'acctflags': (402, 'B'),
    'batch': (404, 'i'), 'mmid': (408, 24), 'parent': (511, 24), 'algostart': (536, 'i'),
    'algoend': (540, 'i'), 'algoint': (544, 'i'), 'strategy': (548, 'B'), 'mode': (549, 'B'),
    'complex': (551, 'B'), 'algotime': (552, 'B'), 'labelflags': (553, 'B'),
    'marks': (604, 'B'), 'exempt': (660, 'b'), 'eorder': (701, 'B'), 'tail1': (792, 'i'),
    'tail2': (796, 'i'),
    # The order's position values (the Closed Positions and Stake Keeper rows read them).
    'opened': (260, 'i'), 'nab': (264, 'i'), 'closed': (268, 'i'), 'opencost': (296, 'd'),
    'nabflag': (308, 'i'), 'avgopen': (312, 'd'), 'closecost': (328, 'd'), 'avgclose': (344, 'd'),
    'profit': (376, 'd'),
}
# Heads before the record, by message type.
REPORT_HEADS = {853: 16, 857: 56}


# The closed-trade record of message 564: name -> (offset, struct format or text width).
CLOSED_FIELDS = {
    'openorder': (8, 20), 'closeorder': (32, 20), 'symbol': (58, 22), 'lot': (80, 'B'),
    'side': (84, 'i'), 'shares': (92, 'i'), 'openprice': (96, 'd'), 'opencost': (104, 'd'),
    'closeprice': (112, 'd'), 'closecost': (120, 'd'), 'profit': (136, 'd'), 'format': (148, 'i'),
    'account': (152, 16),
}


def closed_rec(items):
    """The 168-byte closed trade from 'name=value' items."""
    return fields_rec(168, CLOSED_FIELDS, items)


def fields_rec(size, fields, items):
    """A record of the size from 'name=value' items placed by the field table; numbers in hex
    with a 0x prefix."""
    r = bytearray(size)
    for name, value in items.items():
        at, kind = fields[name]
        if isinstance(kind, int):
            r[at:at + kind] = text(value, kind)
        elif kind in 'fd':
            struct.pack_into('<' + kind, r, at, float(value))
        else:
            struct.pack_into('<' + kind, r, at, int(value, 0))
    return bytes(r)


def report_rec(items):
    """An 800-byte report from 'name=value' items; numbers in hex with a 0x prefix."""
    return fields_rec(800, REPORT_FIELDS, items)


def report_frame(mtype, account, symbol, order_no, pairs):
    items = {'user': 'USER1', 'account': account, 'domain': 'DOM1', 'symbol': symbol,
             'orderno': order_no, 'session': order_no[:8]}
    items.update(p.split('=', 1) for p in pairs)
    rec = report_rec(items)
    if mtype in REPORT_HEADS:
        return frame(mtype, bytes(REPORT_HEADS[mtype]) + rec)
    return frame(mtype, bytes(8) + struct.pack('<b', 1) + bytes(7) + rec)


def cancelled_update(rec):
    """The 857 order update of an 800-byte trade record once its order is cancelled: status
    (157) 4, open quantity (244) 0."""
    r = bytearray(rec)
    r[157] = 4
    struct.pack_into('<I', r, 244, 0)
    return frame(857, bytes(56) + bytes(r))


def login(user, account, domain, mask):
    return struct.pack('<II', 77, int(mask, 16)) + text(user, 16) + text(account, 16) + \
        text(domain, 16) + bytes([1, 2, 3, 4])


def block(size, account, seed):
    b = bytearray((int(seed) + i) & 0xFF for i in range(size))
    b[280:296] = text(account, 16)
    return bytes(b)


def position(account, symbol, number, side=1, day=0, day_price=0.0, night=0, night_price=0.0, kind=0):
    """The 160-byte position record: product kind (8), symbol (10), overnight and day shares (40,
    44), their prices (64, 72, doubles), side (128, 1 long), the number that keys it, its account
    type (132: 0 margin, 1 cash) and the account (144)."""
    p = bytearray(160)
    p[8] = int(kind)
    p[10:30] = text(symbol, 20)
    struct.pack_into('<ii', p, 40, int(night), int(day))
    struct.pack_into('<dd', p, 64, float(night_price), float(day_price))
    struct.pack_into('<i', p, 128, int(side))
    struct.pack_into('<i', p, 132, int(number))
    p[144:160] = text(account, 16)
    return bytes(p)


def quote(v):
    out = '"'
    for ch in v:
        if ch in '"(),<=>[\\]{}':
            out += '\\'
        out += ch
    return out + '"'


def tag_message(account, order_no, tags):
    pairs = ','.join('%s=%s' % (k, quote(v)) for k, v in
                     (p.split('=', 1) for p in tags.split('|') if '=' in p))
    return ('DeltaAdjustedOrder[MessageType=%s,OrderNo=%s,Account=%s,Tags[%s]]' %
            (quote('ORDERTAGS'), quote(order_no), quote(account), pairs)).encode() + b'\0'


def file_frames(kind, fid, name, data, chunk=1027):
    ann = bytearray(192)
    struct.pack_into('<iii', ann, 0, kind, fid, 1)
    ann[12:32] = text('TEXT', 20)
    ann[32:112] = text(name, 80)
    ann[112:192] = text(name, 80)
    out = frame(828, bytes(ann))
    parts = [data[i:i + chunk] for i in range(0, len(data), chunk)] or [b'']
    for i, part in enumerate(parts):
        body = struct.pack('<iiiB', kind, fid, len(part), 1 if i == len(parts) - 1 else 0) + part
        out += frame(829, body)
    return out


def read_file(name):
    with open(os.path.join(FILES, os.path.basename(name)), 'rb') as f:
        return f.read()


def on_frame(conn, t, body):
    """The client's 826 file requests, answered when serving is on; new orders, answered when
    asked for (kdpeer_sent)."""
    kdpeer_sent.on_frame(conn, t, body, frame)
    if t != 826 or not getattr(conn, 'serve_files', False) or len(body) < 112:
        return
    code, seq, _sub = struct.unpack_from('<iii', body)
    name = body[28:112].split(b'\0', 1)[0].decode(errors='replace')
    if code in (1002, 1003):
        name = 'routes_download.txt'
    try:
        data = read_file(name)
    except OSError:
        return
    conn.send_plain(file_frames(code, 5000 + seq, name, data))


def operator_body(flags, value, hedge_text, lines):
    b = bytearray(864)
    if hedge_text != '-':
        b[66:92] = text(hedge_text, 26)
    struct.pack_into('<i', b, 92, value)
    b[116] = flags
    for i, line in enumerate(lines[:6]):
        raw = line if isinstance(line, bytes) else text(line, 81)
        b[120 + 81 * i:120 + 81 * (i + 1)] = raw[:81].ljust(81, b'\0')
    return bytes(b)


def msglog_record(user, account, source, txt, detail):
    r = bytearray(384)
    r[8:24] = text(user, 16)
    r[24:40] = text(account, 16)
    r[40:72] = text(source.replace('_', ' '), 32)
    r[72:328] = text(txt.replace('_', ' '), 256)
    r[328:384] = text(detail.replace('_', ' '), 56)
    return bytes(r)


def received_594s(conn):
    """The 594 requests received so far, decoded."""
    with conn.lock:
        bodies = [b for t, b in conn.frames if t == 594]
    out = []
    for b in bodies:
        if len(b) != 60:
            out.append('bad length %d' % len(b))
            continue
        names = [b[k:k + 16].split(b'\0', 1)[0].decode(errors='replace') for k in (0, 16, 32)]
        on, flags = struct.unpack_from('<ii', b, 48)
        tail = 'zero' if b[56:60] == bytes(4) else b[56:60].hex()
        out.append(','.join(names + [str(on), str(flags), tail]))
    return 'OK ' + ';'.join(out)


def command(conn, w):
    """A control command: builds the frames and sends them at once."""
    if w and w[0] == 'm594':
        return received_594s(conn)
    if w and w[0] == 'serve':
        conn.serve_files = len(w) > 1 and w[1] == 'on'
        return 'OK'
    reply = kdpeer_sent.command(conn, w, frame, file_frames) if w else None
    if reply is not None:
        return reply
    data = frames(w)
    if data is None:
        return 'ERR unknown order command'
    conn.send_plain(data)
    return 'OK'


def frames(w):
    """The plain bytes of one order-server command (a scenario's 'order' line), or None."""
    op, a = w[0], w[1:]
    if op == 'login':
        body = [frame(550, login(a[0], a[1], a[2], a[3]))]
    elif op == 'details':
        t = int(a[0])
        body = [frame(t, block(296 if t == 556 else 312, a[1], a[2]))]
    elif op == 'trades':
        t, n = int(a[0]), int(a[1])
        recs = b''.join(trade_rec(a[2], a[3], '%010d' % (900000 + k)) for k in range(n))
        body = [frame(t, bytes(8) + struct.pack('<b', n) + bytes(7) + recs)]
    elif op == 'position':
        body = [frame(int(a[0]), position(*a[1:10]))]
    elif op == 'exec':
        t = int(a[0])
        rec = trade_rec(a[1], a[2], a[3])
        if t == 853:
            head = bytes(8) + struct.pack('<i', int(a[4]) if len(a) > 4 else 0) + bytes(4)
        else:
            head = bytes(56)
        body = [frame(t, head + rec)]
    elif op == 'cancelled':
        body = [cancelled_update(trade_rec(a[0], a[1], a[2]))]
    elif op == 'report':
        body = [report_frame(int(a[0]), a[1], a[2], a[3], a[4:])]
    elif op == 'blotter':
        import kdpeer_blotter  # the demo's day of orders, at once (kdpeer_blotter.py)
        body = kdpeer_blotter.frames(a[0], a[1] if len(a) > 1 else '', a[2] if len(a) > 2 else '')
    elif op == 'pnl':
        import kdpeer_pnl  # the P&L day of two accounts, at once (kdpeer_pnl.py)
        body = kdpeer_pnl.frames(a[0], a[1])
    elif op == 'algo':
        txt = ' '.join(a[3:]).encode()
        b = bytearray(116)
        b[24:40] = text(a[0], 16)
        b[56:80] = text(a[1], 24)
        struct.pack_into('<i', b, 108, int(a[2]))
        body = [frame(537, bytes(b) + txt + b'\0')]
    elif op == 'tags':
        body = [frame(2012, tag_message(a[0], a[1], ' '.join(a[2:])))]
    elif op == 'account':
        b = bytearray(84)
        b[32:48] = text(a[0], 16)
        b[48:64] = text(a[1], 16)
        b[64:80] = text(a[2], 16)
        b[80:84] = bytes(int(x, 16) for x in a[3:7])
        body = [frame(653, bytes(b))]
    elif op == 'codes':
        recs = b''
        for item in a[1:]:
            ctype, num, flags, name = item.split(':', 3)
            r = bytearray(108)
            struct.pack_into('<BBHB', r, 0, int(ctype), 0, int(num), int(flags, 16))
            r[8:108] = text(name, 100)
            recs += bytes(r)
        body = [frame(810, text(a[0], 16) + recs)]
    elif op == 'rec564':
        b = bytearray(152)
        b[24:40] = text(a[0], 16)
        recs = b''
        for k in a[1:]:
            r = bytearray(168)
            r[58:78] = text(k, 20)
            recs += bytes(r)
        body = [frame(564, bytes(b) + recs)]
    elif op in ('values556', 'values586'):
        b = bytearray(296 if op == 'values556' else 312)
        b[280:296] = text(a[0], 16)
        for item in a[1:]:
            at, value = item.split('=', 1)
            if at.endswith(':i'):
                struct.pack_into('<i', b, int(at[:-2]), int(value))
            else:
                struct.pack_into('<d', b, int(at), float(value))
        body = [frame(556 if op == 'values556' else 586, bytes(b))]
    elif op == 'closed564':
        b = bytearray(152)
        b[24:40] = text(a[0], 16)
        items = {'account': a[0], 'symbol': a[1]}
        items.update(p.split('=', 1) for p in a[2:])
        body = [frame(564, bytes(b) + closed_rec(items))]
    elif op == 'operator':
        rest = ' '.join(a[3:])
        if rest == 'full':
            lines = [bytes([ord('A') + i]) * 81 for i in range(6)]
        else:
            lines = rest.split('|') if rest else []
        body = [frame(755, operator_body(int(a[0], 16), int(a[1]), a[2], lines))]
    elif op == 'msglog':
        body = [frame(593, msglog_record(*a[:5]))]
    elif op == 'dup':
        body = [frame(563, bytes(8))]
    elif op == 'file':
        kind, fid, name = int(a[0]), int(a[1]), a[2]
        chunk = int(a[3]) if len(a) > 3 else 1027
        body = [file_frames(kind, fid, name, read_file(name), chunk)]
    else:
        return None
    return b''.join(body)
