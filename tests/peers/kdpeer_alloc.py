"""The allocation server's side (the account allocation library's messages on the monitor link),
written from the message layouts alone:

  622 the accounts of a domain     672 records with the request's id (kind 4: then a 662)
  840 a position query            by its id and kind: the load (-2121) the account's positions
                                   (840 rows, an end row) and its candidate accounts (845, 844);
                                   a position query (id > 0, kind 0) the position's allocation
                                   rows (841, an end row); a print (kind 1) the candidates and
                                   every row of the account; Export All (-2123) the account's rows
                                   and an end row numbered 0
  841, 843, 846                    recorded (alloc NAME sent), 841 rows kept as the position's
  842 the default allocations      843 records with the request's id, the last with entry id 0

  alloc NAME sent                  the recorded 841, 843 and 846 bodies, one line each
  alloc NAME clear                 forget them

The demo (KDPEER_DEMO_ALLOC=1, set by tools/login-demo for a script with the line "# peer:
alloc"): the login reply carries the allocation feature bit (0x800000) and the account list
names DEMO1 and DEMO2 as allocation accounts (653, fourth flag byte bit 0).
"""
import os
import struct
import threading

import kdpeer_orders

ACCOUNT_LIST_REQ, DONE, LIST_REC, POSITION, ROW, DEFAULT_REQ, DEFAULT_REC, OPTION, CANDIDATE, SUBMIT = (
    622, 662, 672, 840, 841, 842, 843, 844, 845, 846)
LOAD_ID, EXPORT_ID = -2121, -2123

LOCK = threading.Lock()
SENT = []          # (type, body) of 841, 843, 846 as received
SAVED = {}         # (account, symbol, side) -> the 841 rows saved for the position

# The demo's positions: symbol, product, side, quantity, price, allocated, flags, order id.
POSITIONS = [('IBM', 11, 1, 1000, 150.25, 0, 2, 'ORD-IBM-1'),
             ('MSFT', 11, 2, 500, 410.0, 500, 0, 'ORD-MSFT-1'),
             ('AAPL', 11, 1, 300, 190.5, 100, 2, 'ORD-AAPL-1')]
CANDIDATES = [('ALLOC1', 'Pension Fund'), ('ALLOC2', 'Growth Fund'), ('ALLOC3', '')]
# Default allocations of every position: account, percentage.
DEFAULTS = [('ALLOC1', 60.0), ('ALLOC2', 40.0)]


def demo_on():
    return os.environ.get('KDPEER_DEMO_ALLOC') == '1'


def _cstr(b, at, n):
    return b[at:at + n].split(b'\0', 1)[0].decode('latin-1')


def _put(b, at, n, s):
    b[at:at + n] = kdpeer_orders.text(s, n - 1) + b'\0'


def _frame(t, body):
    return kdpeer_orders.frame(t, bytes(body))


def allocated_of(account, pos):
    """The shares allocated of a position: what its saved rows give, else the demo's figure."""
    with LOCK:
        saved = SAVED.get((account.upper(), pos[0], pos[2]))
    if not saved:
        return pos[5]
    return sum(struct.unpack_from('<i', r, 80)[0] for r in saved)


def position_row(req_id, domain, account, pos, user='TRADER1'):
    symbol, product, side, qty, price, allocated, flags, order = pos
    allocated = allocated_of(account, pos)
    b = bytearray(208)
    struct.pack_into('<i', b, 4, req_id)
    _put(b, 20, 16, domain)
    _put(b, 36, 16, account)
    _put(b, 52, 16, user)
    b[68] = product
    _put(b, 70, 22, symbol)
    struct.pack_into('<ii', b, 92, side, qty)
    struct.pack_into('<d', b, 104, price)
    struct.pack_into('<i', b, 112, allocated)
    b[128] = flags
    _put(b, 129, 24, order)
    return b


def alloc_row(req_id, seq, domain, account, pos, alloc_account, shares, status=8, price=0.0):
    symbol, product, side = pos[0], pos[1], pos[2]
    b = bytearray(208)
    struct.pack_into('<iiii', b, 4, req_id, 0, status, seq)
    _put(b, 20, 16, domain)
    _put(b, 36, 16, account)
    b[52] = product
    _put(b, 54, 22, symbol)
    struct.pack_into('<ii', b, 76, side, shares)
    struct.pack_into('<dd', b, 88, price, price * shares)
    _put(b, 104, 16, alloc_account)
    _put(b, 137, 24, pos[7])
    return b


def end_row(req_id, seq=1):
    b = bytearray(208)
    struct.pack_into('<ii', b, 4, req_id, 0)
    struct.pack_into('<i', b, 16, seq)
    return b


def candidate(req_id, mark, account, name):
    b = bytearray(144)
    struct.pack_into('<ii', b, 4, req_id, mark)
    _put(b, 48, 16, account)
    _put(b, 64, 80, name)
    return b


def rows_of(req_id, domain, account, pos):
    """The position's allocation rows: what was saved for it, else its defaults."""
    with LOCK:
        saved = SAVED.get((account.upper(), pos[0], pos[2]))
    out = b''
    if saved:
        for r in saved:
            b = bytearray(r)
            struct.pack_into('<i', b, 4, req_id)
            struct.pack_into('<i', b, 16, 1)
            struct.pack_into('<i', b, 12, 0)
            out += _frame(ROW, b)
        return out
    for seq, (alloc, pct) in enumerate(DEFAULTS, 1):
        out += _frame(ROW, alloc_row(req_id, seq, domain, account, pos, alloc, int(pos[3] * pct / 100)))
    return out


def list_frames(req_id, kind, accounts):
    out = b''
    for a in accounts:
        b = bytearray(8) + kdpeer_orders.text(a, 60) + b'\0'
        struct.pack_into('<i', b, 4, req_id)
        out += _frame(LIST_REC, b)
    if kind == 4:
        d = bytearray(124)
        struct.pack_into('<i', d, 4, req_id)
        out += _frame(DONE, d)
    return out


def on_frame(conn, t, body):
    if t == ACCOUNT_LIST_REQ and len(body) >= 44:
        req_id, kind = struct.unpack_from('<i', body, 4)[0], body[40]
        conn.send_plain(list_frames(req_id, kind, ['DEMO1', 'DEMO2']))
    elif t == POSITION and len(body) >= 208:
        req_id, kind = struct.unpack_from('<ii', body, 4)
        domain, account = _cstr(body, 20, 16) or 'DEMO', _cstr(body, 36, 16)
        accounts = [account] if account else ['DEMO1', 'DEMO2']
        out = b''
        if req_id == LOAD_ID:
            for a in accounts:
                for pos in POSITIONS:
                    out += _frame(POSITION, position_row(req_id, domain, a, pos))
            out += _frame(POSITION, end_row(req_id, 0))
            for i, (a, name) in enumerate(CANDIDATES):
                out += _frame(CANDIDATE, candidate(req_id, 1 if i == 0 else 2, a, name))
        elif req_id == EXPORT_ID:
            for a in accounts:
                for pos in POSITIONS:
                    out += rows_of(req_id, domain, a, pos)
            out += _frame(ROW, end_row(req_id, 0))
        elif kind == 1:
            for i, (a, name) in enumerate(CANDIDATES):
                out += _frame(CANDIDATE, candidate(req_id, 1 if i == 0 else 2, a, name))
            for a in accounts:
                for pos in POSITIONS:
                    out += rows_of(req_id, domain, a, pos)
            out += _frame(ROW, end_row(req_id))
        else:
            symbol, side = _cstr(body, 70, 22), struct.unpack_from('<i', body, 92)[0]
            for pos in POSITIONS:
                if pos[0] == symbol and pos[2] == side:
                    out += rows_of(req_id, domain, account, pos)
            out += _frame(ROW, end_row(req_id))
        conn.send_plain(out)
    elif t == ROW and len(body) >= 208:
        with LOCK:
            SENT.append((t, bytes(body)))
            kind = struct.unpack_from('<i', body, 8)[0]
            key = (_cstr(body, 36, 16).upper(), _cstr(body, 54, 22), struct.unpack_from('<i', body, 76)[0])
            if kind == -2:
                SAVED.pop(key, None)
            else:
                rows = SAVED.setdefault(key, [])
                if struct.unpack_from('<i', body, 16)[0] == 1:
                    del rows[:]
                rows.append(bytes(body[:208]))
        print('alloc 841 %s %s %s %d' % (key[0], key[1], _cstr(body, 104, 16),
                                        struct.unpack_from('<i', body, 80)[0]), flush=True)
    elif t == DEFAULT_REQ and len(body) >= 48:
        req_id = struct.unpack_from('<i', body, 4)[0]
        out = b''
        for entry, (alloc, pct) in enumerate(DEFAULTS + [('', 0.0)], 1):
            b = bytearray(640)
            struct.pack_into('<i', b, 4, req_id)
            _put(b, 24, 16, _cstr(body, 16, 16))
            _put(b, 40, 16, _cstr(body, 32, 16))
            _put(b, 56, 16, alloc)
            struct.pack_into('<d', b, 72, pct)
            struct.pack_into('<i', b, 84, entry if alloc else 0)
            out += _frame(DEFAULT_REC, b)
        conn.send_plain(out)
    elif t in (DEFAULT_REC, SUBMIT):
        with LOCK:
            SENT.append((t, bytes(body)))
        print('alloc %d %s' % (t, _cstr(body, 56 if t == DEFAULT_REC else 24, 16)), flush=True)


def start(conn, user, account, domain):
    """After the account login, in the demo: DEMO1 and DEMO2 listed as allocation accounts."""
    if not demo_on():
        return
    out = b''
    for a in ('DEMO1', 'DEMO2'):
        out += kdpeer_orders.frames(['account', user, a, domain or 'DEMO', '05', '00', '00', '01'])
    conn.send_plain(out)


def command(conn, w):
    op = w[0] if w else ''
    if op == 'sent':
        with LOCK:
            return 'OK ' + ' '.join('%d:%s' % (t, b.hex()) for t, b in SENT)
    if op == 'clear':
        with LOCK:
            del SENT[:]
            SAVED.clear()
        return 'OK'
    return 'ERR unknown alloc command'
