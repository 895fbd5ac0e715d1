#!/usr/bin/env python3
"""The demo market as a client sees it: a peer started with --market demo on free ports, a
plain connection that asks for symbols, and the records that come back read by the feed record
grammar (type byte, symbol of value characters, lower-case tags with values of value characters;
f flag-only with one digit). Also: the same seed gives the same market, an unknown symbol gets
nothing, a peer started without --market serves no market at all, and a cancel (504) of one of
the demo account's orders is answered with that order's update, cancelled; in the order entry
demo a route's layout request is answered with the layout file and an order's text is logged;
the market holds together (its trades inside the quote, its Level 2 makers outside it), an order
is logged with whether it came on its account's trading link, every account login brings the
account's routes, and the demo's fills come as a new order (857) and its fills (853) on the
account's trading link; the pairs demo's second account comes on the registering link with its
routes list, and a quote a test holds stays while the market moves.

  kdpeer_market_test.py          (exit code 0 when every check holds)
"""
import contextlib
import datetime
import io
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import kdpeer_blotter  # noqa: E402
import kdpeer_fills  # noqa: E402

import kdpeer_chain  # noqa: E402
import kdpeer_history  # noqa: E402
import kdpeer_level2  # noqa: E402
import kdpeer_market  # noqa: E402
import kdpeer_orders  # noqa: E402
import kdpeer_pairs  # noqa: E402

VALUE = set(range(32, 96)) | {126}


def fields(body):
    """(type, symbol, [(tag, value)]) of one feed record, or an AssertionError."""
    rtype = body[0]
    assert rtype <= 31, rtype
    i = 1
    sym = b''
    while i < len(body) and body[i] in VALUE:
        sym += bytes([body[i]])
        i += 1
    out = []
    while i < len(body):
        tag = chr(body[i])
        assert 'a' <= tag <= 'z', body
        i += 1
        if i < len(body) and 97 <= body[i] <= 122:   # a second letter: the exchange of the value
            tag += chr(body[i])
            i += 1
        v = b''
        while i < len(body) and body[i] in VALUE:
            v += bytes([body[i]])
            i += 1
        if tag == 'f':
            assert len(v) == 1 and v.isdigit(), body
        out.append((tag, v.decode()))
    return rtype, sym.decode(), out


def frames(sock, seconds):
    data = b''
    end = time.time() + seconds
    sock.settimeout(0.2)
    while time.time() < end:
        try:
            x = sock.recv(65536)
        except socket.timeout:
            continue
        if not x:
            break
        data += x
    out = []
    while len(data) >= 4:
        t, n = struct.unpack_from('<HH', data)
        out.append((t, data[4:4 + n]))
        data = data[4 + n:]
    return out


def request(symbol):
    body = symbol.encode().ljust(80, b'\0') + bytes(48)
    return struct.pack('<HH', 1, len(body)) + body


def sis_request(kind, section=0, symbol=''):
    body = bytearray(4096)
    struct.pack_into('<H', body, 8, kind)
    if kind == 3:
        struct.pack_into('<hhh', body, 10, section, 1, len(symbol) + 1)
        body[17:17 + len(symbol)] = symbol.encode()
    return struct.pack('<HH', 46, len(body)) + bytes(body)


def start_peer(state, market):
    args = [sys.executable, os.path.join(HERE, 'kdpeer.py'), '--state-dir', state, '--daemon']
    if market:
        args += ['--market', 'demo']
    subprocess.check_call(args)
    with open(os.path.join(state, 'peer.ports')) as f:
        return dict(l.strip().split('=') for l in f if '=' in l)


def stop_peer(state):
    subprocess.call([sys.executable, os.path.join(HERE, 'kdpeer.py'), '--stop', state])


def check_records():
    a, b = kdpeer_market.Market(), kdpeer_market.Market()
    assert len(a.quotes) >= 24, 'a few dozen symbols'
    for m in (a, b):
        for _ in range(200):
            s = m.rng.choice(kdpeer_market.SYMBOLS)[0]
            m.quotes[s].move(m.rng, m.now())
    assert [q.full(0) for q in a.quotes.values()] == [q.full(0) for q in b.quotes.values()], \
        'the same seed gives the same market'
    for q in a.quotes.values():
        if isinstance(q, kdpeer_chain.OptionQuote):
            continue    # the chain's options: check_chain
        rtype, sym, f = fields(q.full(0)[4:])
        assert rtype == 10 and sym == q.symbol, (rtype, sym)
        tags = [t for t, _ in f]
        assert tags[0] == 'f' and set('yohlcvbajk') <= set(tags), tags
        assert q.low <= q.last <= q.high and q.bid < q.ask


def check_peer():
    state = tempfile.mkdtemp(prefix='kdmarket.')
    ports = start_peer(state, True)
    try:
        s = socket.create_connection(('127.0.0.1', int(ports['plain'])))
        s.sendall(request('IBM') + request('NOSUCH') + request('MSFT'))
        got = frames(s, 3.0)
        recs = [fields(b) for t, b in got if t == 100]
        syms = {sym for rtype, sym, _ in recs if rtype == 10}
        assert syms <= {'IBM', 'MSFT'} and {'IBM', 'MSFT'} <= syms, syms
        assert any(rtype == 31 for rtype, _, _ in recs), 'the feed clock'
        firsts = [f for rtype, sym, f in recs if rtype == 10][:2]
        assert all('y' in dict(f) for f in firsts), 'a full record answers the request'
        # Each asked-for symbol's description (message 82): its company name at 24.
        names = {b[2:22].split(b'\0')[0]: b[24:64].split(b'\0')[0] for t, b in got if t == 82}
        assert names == {b'IBM': b'Intl Business Machines', b'MSFT': b'Microsoft Corp'}, names
        moving = [f for rtype, sym, f in recs[2:] if rtype == 10]
        assert moving, 'quotes or trades follow'
        for f in moving:
            d = dict(f)
            assert ('b' in d) != ('t' in d), 'a record is a quote change or a trade'
        s.close()
        # The fundamental master list and a section's values (messages 46 and 117).
        s = socket.create_connection(('127.0.0.1', int(ports['plain'])))
        s.sendall(request('IBM'))
        s.sendall(sis_request(1))
        time.sleep(0.3)
        s.sendall(sis_request(3, 0, 'IBM'))
        got = [b for t, b in frames(s, 2.0) if t == 117]
        parts = [b for b in got if struct.unpack_from('<H', b, 8)[0] == 1]
        assert [struct.unpack_from('<H', b, 10)[0] for b in parts] == [0, 4], 'two parts, the last marked'
        data = [b for b in got if struct.unpack_from('<H', b, 8)[0] == 3]
        assert len(data) == 1, got
        d = data[0]
        status, _ = struct.unpack_from('<HH', d, 10)
        section, values, records = struct.unpack_from('<iii', d, 20)
        assert (status, section, values, records) == (4, 0, 3, 1), (status, section, values, records)
        n = struct.unpack_from('<H', d, 32)[0]
        assert d[35:35 + n - 1] == b'IBM', d[32:48]
        s.close()
    finally:
        stop_peer(state)
    state = tempfile.mkdtemp(prefix='kdmarket.')
    ports = start_peer(state, False)
    try:
        s = socket.create_connection(('127.0.0.1', int(ports['plain'])))
        s.sendall(request('IBM'))
        assert not [t for t, _ in frames(s, 1.5) if t == 100], 'no market unless asked for'
        s.close()
    finally:
        stop_peer(state)


class Conn:
    """A client connection as on_frame sees it: what it is sent, kept."""
    def __init__(self):
        self.sent = b''

    def send_plain(self, data):
        self.sent += data


def cancel_body(account, order_no):
    b = bytearray(408)
    b[16:16 + len(account)] = account.encode()
    b[88:88 + len(order_no)] = order_no.encode()
    return bytes(b)


def check_cancel():
    kept, kdpeer_market.MARKET = kdpeer_market.MARKET, object()
    try:
        orders = kdpeer_market.demo_orders('DEMO1')
        target = orders[2]
        order_no = kdpeer_market.cstr(target, 88, 20)
        c = Conn()
        kdpeer_market.on_frame(c, 504, cancel_body('DEMO1', order_no))
        mtype, n = struct.unpack_from('<HH', c.sent, 0)
        assert (mtype, n, len(c.sent)) == (857, 856, 860), (mtype, n, len(c.sent))
        rec = c.sent[4 + 56:]
        assert kdpeer_market.cstr(rec, 88, 20) == order_no
        assert rec[157] == 4 and struct.unpack_from('<I', rec, 244)[0] == 0, 'cancelled, nothing open'
        # The rest of the order as it was: side, kind, price.
        assert rec[:157] == target[:157] and rec[158:244] == target[158:244], 'only status and open quantity change'
        c = Conn()
        kdpeer_market.on_frame(c, 504, cancel_body('DEMO1', '0000000999'))
        assert c.sent == b'', 'an unknown order gets no answer'
    finally:
        kdpeer_market.MARKET = kept


def chart_request(symbol, period):
    """A chart's history request as the client sends it: kind 11, the symbol at 0 of the body,
    the period in its last-but-two word (offset 116)."""
    return symbol.encode().ljust(80, b'\0') + bytes(36) + struct.pack('<i', period) + bytes(8)


def frame_offsets(data):
    at = 0
    while at + 4 <= len(data):
        yield at
        at += 4 + struct.unpack_from('<H', data, at + 2)[0]


@contextlib.contextmanager
def orders_demo(market):
    """The order entry demo on (KDPEER_DEMO_ORDERS=1) over the given market, both put back after."""
    kept, kdpeer_market.MARKET = kdpeer_market.MARKET, market
    was = os.environ.get('KDPEER_DEMO_ORDERS')
    os.environ['KDPEER_DEMO_ORDERS'] = '1'
    try:
        yield
    finally:
        kdpeer_market.MARKET = kept
        if was is None:
            del os.environ['KDPEER_DEMO_ORDERS']
        else:
            os.environ['KDPEER_DEMO_ORDERS'] = was


def check_skin_layouts():
    """In the order entry demo the feed link's first master list request brings the Level II
    skins' layouts as downloads of kind 1004, each file whole in its chunks."""
    with orders_demo(kdpeer_market.Market()):
        c = Conn()
        req = bytearray(4096)
        struct.pack_into('<H', req, 8, 1)
        kdpeer_market.on_frame(c, 46, bytes(req))
        files, current = {}, None
        for at in frame_offsets(c.sent):
            t = struct.unpack_from('<H', c.sent, at)[0] & 0x7FFF
            if t == 828:
                assert struct.unpack_from('<i', c.sent, at + 4)[0] == 1004
                current = c.sent[at + 4 + 32:at + 4 + 112].split(b'\0', 1)[0].decode()
                files[current] = b''
            elif t == 829:
                size = struct.unpack_from('<i', c.sent, at + 4 + 8)[0]
                files[current] += c.sent[at + 4 + 13:at + 4 + 13 + size]
        assert sorted(files) == ['MMID.DLX', 'MMIDC.DLX'], sorted(files)
        for name, data in files.items():
            assert data == kdpeer_orders.read_file(name), name
            assert b'REGION,1,' in data and b'CONTROL,6286,' in data, name
        assert b'CONTROL,6699,' in files['MMIDC.DLX'] and b'CONTROL,6699,' not in files['MMID.DLX']


def check_chart_history():
    kept, kdpeer_market.MARKET = kdpeer_market.MARKET, kdpeer_market.Market()
    try:
        for period, suffix, count in ((100, '.US1', 120), (104, '.USI', 390)):
            c = Conn()
            kdpeer_market.on_frame(c, 11, chart_request('IBM', period))
            got, data = [], c.sent
            while len(data) >= 4:
                t, n = struct.unpack_from('<HH', data)
                got.append((t & 0x7FFF, data[4:4 + n]))
                data = data[4 + n:]
            kinds = [t for t, _ in got]
            assert kinds[:3] == [48, 28, 27] and kinds[-2:] == [25, 49], kinds
            assert set(kinds[3:-2]) == {30}, 'the bars between the information record and the end'
            assert got[0][1][:len('IBM' + suffix)] == ('IBM' + suffix).encode(), got[0][1][:12]
            name = kdpeer_history.unpack_record(kdpeer_history.NAME_LAYOUT,
                                                struct.pack('<HH', 28 | 0x8000, len(got[1][1])) + got[1][1])
            assert name[4:7] == b'IBM' and name[24:28] == suffix.encode(), name
            bars = sum(struct.unpack_from('<i', b, 4)[0] for t, b in got if t == 30)
            assert bars == count, (period, bars)
        # A comparison study's request while IBM's chart is open: MSFT daily, no days held.
        c = Conn()
        kdpeer_market.on_frame(c, 11, chart_request('IBM', 100))
        kdpeer_market.on_frame(c, 11, chart_request('MSFT', 100))
        names = [c.sent[at + 4:at + 12] for at in frame_offsets(c.sent)
                 if struct.unpack_from('<H', c.sent, at)[0] & 0x7FFF == 48]
        assert names == [b'IBM.US1\0', b'MSFT.US1'], names
        for symbol, period in (('NOSUCH', 100), ('IBM', 105)):
            c = Conn()
            kdpeer_market.on_frame(c, 11, chart_request(symbol, period))
            assert c.sent == b'', 'an unknown symbol or a tick chart gets nothing'
    finally:
        kdpeer_market.MARKET = kept


def check_order_demo():
    """The order entry demo: the layout a route asks for comes back as a download (828, then
    829 chunks of the fixture, the last one marked), and an order's algorithm text (536) is
    written to the peer's log."""
    with orders_demo(object()):
        c = Conn()
        req = bytearray(112)
        struct.pack_into('<iii', req, 0, 1004, 11, 0)
        req[28:28 + 22] = b'OPTC_DeltaAdjusted.DLX'
        kdpeer_market.on_frame(c, 826, bytes(req))
        kdpeer_orders.on_frame(c, 826, bytes(req))
        mtype, n = struct.unpack_from('<HH', c.sent, 0)
        assert (mtype, n) == (828, 192), (mtype, n)
        assert struct.unpack_from('<i', c.sent, 4)[0] == 1004
        assert c.sent[4 + 32:4 + 54] == b'OPTC_DeltaAdjusted.DLX'
        at, data, last = 4 + n, b'', 0
        while at < len(c.sent):
            mtype, n = struct.unpack_from('<HH', c.sent, at)
            assert mtype == 829, mtype
            size, last = struct.unpack_from('<iB', c.sent, at + 4 + 8)
            data += c.sent[at + 4 + 13:at + 4 + 13 + size]
            at += 4 + n
        assert last == 1, 'the last chunk is marked'
        assert data == kdpeer_orders.read_file('OPTC_DeltaAdjusted.DLX')
        assert b'<MISC>DELTA' in data and data.startswith(b'WINDOW')
        # A missing layout gets no answer.
        c = Conn()
        req[28:112] = bytes(84)
        req[28:28 + 8] = b'ALGN.DLX'
        kdpeer_orders.on_frame(c, 826, bytes(req))
        assert c.sent == b''
        # The algorithm text of an order, in the log.
        body = bytearray(117)
        body[24:29] = b'DEMO1'
        body[82:88] = b'IBMAX#'
        struct.pack_into('<ii', body, 104, 10, 24)
        body[116:116] = b'DELTA=0.45|HEDGE=1|'
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            kdpeer_market.on_frame(Conn(), 536, bytes(body))
        line = out.getvalue()
        assert line.startswith('demo order 536: '), line
        for part in ('account=DEMO1', 'symbol=IBMAX#', 'shares=10', 'text=DELTA=0.45|HEDGE=1|'):
            assert part in line.split(), (part, line)


def check_level2():
    """The demo market's Level 2 book: request 5 for IBM brings the book start (44), one row per
    maker (85) with its bid below its ask, the book end (45), then maker quote records whose
    code text decodes to a maker of the book."""
    state = tempfile.mkdtemp(prefix='kdmarket.')
    ports = start_peer(state, True)
    try:
        s = socket.create_connection(('127.0.0.1', int(ports['plain'])))
        body = b'IBM'.ljust(80, b'\0') + bytes(48)
        s.sendall(struct.pack('<HH', 5, len(body)) + body)
        got = frames(s, 3.0)
        types = [t for t, _ in got]
        assert 44 in types and 45 in types, types
        start, end = types.index(44), types.index(45)
        rows = [b for t, b in got[start:end] if t == 85]
        assert len(rows) == 12, len(rows)
        ids = set()
        for b in rows:
            assert len(b) == 56 and b[4:7] == b'IBM' and b[32] == 13, b
            bid, ask, bs, asz = struct.unpack_from('<ffii', b, 40)
            assert 0 < bid < ask and bs > 0 and asz > 0, (bid, ask, bs, asz)
            ids.add(b[34:39].rstrip(b'\0').decode())
        moves = [b for t, b in got[end:] if t == 100 and b'f66,' in b]
        assert moves, 'maker quotes follow the book'
        for b in moves:
            code = b.split(b'f66,', 1)[1][:8].decode()
            ident = ''.join(chr(ord('A') + int(code[i:i + 2], 8) - 1) for i in range(0, 8, 2))
            assert ident in ids, (ident, ids)
        # An option of the chain: its book at the option exchanges ("ISE", "CBO", "PHS" and
        # others) about the option's quote, sent again as its exchanges requote.
        option = kdpeer_chain.options()[0][0]
        body = (option + '#').encode().ljust(80, b'\0') + bytes(48)
        s.sendall(struct.pack('<HH', 5, len(body)) + body)
        got = frames(s, 2.0)
        starts = [i for i, (t, b) in enumerate(got) if t == 44 and b[4:4 + len(option)] == option.encode()]
        assert len(starts) >= 2, 'the book, then again as it moves'
        first = got[starts[0]:]
        rows = [b for t, b in first[:[t for t, _ in first].index(45)] if t == 85]
        names = [b[34:39].rstrip(b'\0').decode() for b in rows]
        assert {'ISE', 'CBO', 'PHS'} <= set(names) and len(names) == len(set(names)), names
        for b in rows:
            bid, ask, bs, asz = struct.unpack_from('<ffii', b, 40)
            assert 0 < bid < ask and 0 < bs <= 50 and 0 < asz <= 50, (bid, ask, bs, asz)
        s.close()
    finally:
        stop_peer(state)


def check_blotter():
    """The demo's day of orders on the account's order link: the login account's orders and one
    of another account, as trade lists of one record, every field the order pages read in its
    place of the 800-byte report."""
    was = os.environ.get('KDPEER_DEMO_BLOTTER')
    os.environ['KDPEER_DEMO_BLOTTER'] = '1'
    kept = kdpeer_blotter.START_SECONDS, kdpeer_blotter.STEP_SECONDS
    kdpeer_blotter.START_SECONDS = kdpeer_blotter.STEP_SECONDS = 0
    try:
        c = Conn()
        kdpeer_blotter.start(c, 'trader1', 'DEMO1', 'DOMX')
        deadline = time.time() + 10
        while len(c.sent) < len(kdpeer_blotter.STEPS) * 860 and time.time() < deadline:
            time.sleep(0.05)
        recs, at = [], 0
        while at < len(c.sent):
            mtype, n = struct.unpack_from('<HH', c.sent, at)
            assert mtype == 558 and c.sent[at + 4 + 8] == 1, 'a trade list of one record'
            recs.append((mtype, c.sent[at + 4 + 16:at + 4 + n]))
            at += 4 + n
        assert len(recs) == len(kdpeer_blotter.STEPS), len(recs)
        accounts = [r[16:32].rstrip(b'\0') for _, r in recs]
        assert accounts.count(b'DEMO2') == 1 and accounts.count(b'DEMO1') == len(recs) - 1, accounts
        assert all(r[0:7] == b'trader1' and r[32:36] == b'DOMX' for _, r in recs)
        # The IBM order's part fill: shares, price, no stop, side, kind, state, open, executed.
        mtype, r = recs[6]
        assert r[50:53] == b'IBM'
        assert struct.unpack_from('<I', r, 112)[0] == 500
        assert abs(struct.unpack_from('<f', r, 124)[0] - 163.10) < 1e-4
        assert struct.unpack_from('<f', r, 128)[0] == -1.0
        assert (r[153], r[154], struct.unpack_from('<b', r, 157)[0]) == (1, 2, 1)
        assert struct.unpack_from('<II', r, 244) == (300, 200)
        assert struct.unpack_from('<d', r, 272)[0] == 163.10
        assert r[172:180] == b'09:31:08'
        # The peg at offset 20.5, replaced twice; the stop order cancelled.
        r = recs[11][1]
        assert struct.unpack_from('<f', r, 136)[0] == 20.5 and r[162] == 2
        r = recs[12][1]
        assert struct.unpack_from('<b', r, 157)[0] == 4 and struct.unpack_from('<I', r, 256)[0] == 200
    finally:
        kdpeer_blotter.START_SECONDS, kdpeer_blotter.STEP_SECONDS = kept
        if was is None:
            del os.environ['KDPEER_DEMO_BLOTTER']
        else:
            os.environ['KDPEER_DEMO_BLOTTER'] = was


def check_market_holds_together():
    """The demo market as one market: every trade prints at or between the bid and the ask of
    its moment, and a Level 2 book of the demo market keeps every maker's bid at or below the
    inside bid and its ask at or above the inside ask, however the quote moves, with no prints
    of its own."""
    m = kdpeer_market.Market()
    q = m.quotes['IBM']
    book = kdpeer_level2.Book(None, 'IBM', 12, 4, seed=7, quote=q)

    def straddles():
        return all(k.bid <= q.bid and k.ask >= q.ask and k.bid < k.ask for k in book.makers)

    assert straddles(), [(k.bid, k.ask, q.bid, q.ask) for k in book.makers]
    trades = 0
    for i in range(3000):
        rec = q.move(m.rng, m.now())
        _, _, f = fields(rec[4:])
        d = dict(f)
        if 't' in d:
            trades += 1
            assert q.bid <= int(d['t']) <= q.ask, (d, q.bid, q.ask)
        else:
            assert 0 < q.bid < q.ask, (q.bid, q.ask)
        out = book.requote() if i % 3 else book.step()
        assert straddles(), (i, q.bid, q.ask, [(k.bid, k.ask) for k in book.makers])
        assert all(b'f66,' in r for r in split_frames(out)), 'maker quotes only, no prints of the book'
    assert trades > 100, trades
    # The book's first rows, as a request 5 gets them, straddle the quote too.
    rows = [b for t, b in split_frames(book.snapshot(), with_type=True) if t == 85]
    for b in rows:
        bid, ask = struct.unpack_from('<ff', b, 40)
        assert round(bid * 100) <= q.bid and round(ask * 100) >= q.ask, (bid, ask, q.bid, q.ask)


def check_option_book_is_the_national_quote():
    """An option's exchange book holds its national quote: the best bid and the best ask of the
    exchanges' rows are the option's own bid and ask, however the exchanges requote and the
    option moves, so that a strategy's implied book, its top of book and its legs' quotes agree."""
    import random
    q = kdpeer_chain.OptionQuote('IBMMD#', 'P', datetime.date.today() + datetime.timedelta(days=20), 155,
                                 16059, random.Random(3))
    book = kdpeer_level2.OptionBook(None, q.symbol, q)
    spot = 16059
    for i in range(400):
        if i % 5 == 0:
            spot += book.rng.randint(-40, 40)
            q.requote(spot)
        else:
            book.requote(book.rng.choice(book.makers))
        rows = [b for t, b in split_frames(book.snapshot(), with_type=True) if t == 85]
        bids = [round(struct.unpack_from('<f', b, 40)[0] * 100) for b in rows]
        asks = [round(struct.unpack_from('<f', b, 44)[0] * 100) for b in rows]
        assert max(bids) == q.bid and min(asks) == q.ask, (i, bids, asks, q.bid, q.ask)


def split_frames(data, with_type=False):
    out = []
    while len(data) >= 4:
        t, n = struct.unpack_from('<HH', data)
        out.append((t, data[4:4 + n]) if with_type else data[4:4 + n])
        data = data[4 + n:]
    return out


def registration(account):
    """A registration (525) as the client's monitor link sends it: the account at 48, add 255."""
    b = bytearray(76)
    b[48:48 + len(account)] = account.encode()
    b[72] = 255
    return bytes(b)


def check_order_link():
    """An account's orders belong on its trading link, the link whose registration (525) named
    it: the peer's log line of an order says whether it came there (link=account) or on another
    link, such as the client trading link of the account login (link=other)."""
    kept, kdpeer_market.MARKET = kdpeer_market.MARKET, object()
    was = os.environ.get('KDPEER_DEMO_ORDERS')
    os.environ['KDPEER_DEMO_ORDERS'] = '1'
    try:
        monitor, trading = Conn(), Conn()
        kdpeer_market.on_frame(monitor, 525, registration('DEMO1'))
        order = bytearray(kdpeer_orders.trade_rec('DEMO1', 'IBM', '')) + bytes(392)
        lines = []
        for conn in (monitor, trading):
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                kdpeer_market.on_frame(conn, 533, bytes(order[:800]))
            lines.append(out.getvalue().strip())
        assert lines[0].startswith('demo order 533: ') and lines[0].endswith(' link=account'), lines[0]
        assert 'account=DEMO1' in lines[0].split(), lines[0]
        assert lines[1].endswith(' link=other'), lines[1]
        # A removal (add byte 0) leaves the link as it was; another account has a link of its own.
        removal = bytearray(registration('DEMO1'))
        removal[72] = 0
        kdpeer_market.on_frame(trading, 525, bytes(removal))
        assert kdpeer_market.order_link(monitor, 'DEMO1') == 'account'
        kdpeer_market.on_frame(trading, 525, registration('DEMO2'))
        assert kdpeer_market.order_link(trading, 'demo2') == 'account'
        assert kdpeer_market.order_link(monitor, 'DEMO2') == 'other'
    finally:
        kdpeer_market.MARKET = kept
        kdpeer_market.ACCOUNT_LINKS.clear()
        if was is None:
            del os.environ['KDPEER_DEMO_ORDERS']
        else:
            os.environ['KDPEER_DEMO_ORDERS'] = was


def check_account_routes():
    """Every account login brings the account's routes file (828, then 829 chunks of kind 1003):
    the routes the built-in trade defaults name, and the order entry demo's option routes before
    them when that demo is on."""
    was = os.environ.get('KDPEER_DEMO_ORDERS')
    try:
        for orders, first in (('0', b'3,x,ISLD'), ('1', kdpeer_orders.read_file('orderentry_routes.txt')[:12])):
            os.environ['KDPEER_DEMO_ORDERS'] = orders
            got = split_frames(kdpeer_market.account_frames('trader1', 'DEMO1', 'DOMX'), with_type=True)
            ann = [b for t, b in got if t == 828]
            assert len(ann) == 1 and struct.unpack_from('<i', ann[0], 0)[0] == 1003, ann
            data = b''.join(b[13:] for t, b in got if t == 829)
            assert data.startswith(first), data[:40]
            for route in (b'ISI', b'ISLD', b'ADP', b'GNET'):
                assert b'\n3,x,' + route + b'\n' in b'\n' + data, route
    finally:
        if was is None:
            os.environ.pop('KDPEER_DEMO_ORDERS', None)
        else:
            os.environ['KDPEER_DEMO_ORDERS'] = was



def check_pairs_demo():
    """The pairs demo: the login account's registration (525) brings on that link, once, the
    second account listed (653), its login reply (550), its code records (810) and its routes
    list (828 and 829 of kind 1005) with the pair route both accounts have and one of its own;
    the list also answers the client's request (826) for it, and no other request; an account
    not logged in, or a peer without the demo, gets nothing. A held quote is sent to
    the feeds that quote the symbol, and the market leaves it there until freed."""
    was = os.environ.get('KDPEER_DEMO_PAIRS')
    try:
        for on, account, want in (('0', 'DEMO1', []), ('1', 'OTHER', []), ('1', 'DEMO1', [653, 550, 810, 828, 829])):
            os.environ['KDPEER_DEMO_PAIRS'] = on
            c = Conn()
            with contextlib.redirect_stdout(io.StringIO()):
                kdpeer_pairs.on_registration(c, registration(account), {'DEMO1'})
                kdpeer_pairs.on_registration(c, registration(account), {'DEMO1'})
            got = split_frames(c.sent, with_type=True)
            assert [t for t, _ in got] == want, [t for t, _ in got]
        bodies = dict(got)
        assert bodies[653][48:53] == b'DEMO2' and bodies[550][24:29] == b'DEMO2', bodies[653][:64]
        assert struct.unpack_from('<i', bodies[828], 0)[0] == 1005 and b'DEMO2.lst' in bodies[828]
        # The routes list: only the request for "DEMO2.lst" of kind 1005 is answered.
        def request(code, name):
            return struct.pack('<iii', code, 3, 12) + bytes(16) + name.ljust(84, b'\0')
        for t, body, want in ((826, request(1005, b'OTHER.lst'), []), (826, request(1004, b'DEMO2.lst'), []),
                              (825, request(1005, b'DEMO2.lst'), []), (826, request(1005, b'DEMO2.lst'), [828, 829])):
            c = Conn()
            with contextlib.redirect_stdout(io.StringIO()):
                kdpeer_pairs.on_file_request(c, t, body)
            got = split_frames(c.sent, with_type=True)
            assert [f for f, _ in got] == want, (t, body[:4], [f for f, _ in got])
        bodies = dict(got)
        assert struct.unpack_from('<i', bodies[828], 0)[0] == 1005 and b'DEMO2.lst' in bodies[828]
        routes = bodies[829][13:]
        assert b'3,x,PAIRS\n' in routes and b'3,x,PAIRS2\n' in routes and routes.count(b'22,x,512\n') == 2, routes
    finally:
        if was is None:
            os.environ.pop('KDPEER_DEMO_PAIRS', None)
        else:
            os.environ['KDPEER_DEMO_PAIRS'] = was
    m = kdpeer_market.Market()
    feed, other = Conn(), Conn()
    feed.open = other.open = True
    feed.market_subs, other.market_subs = {'IBM'}, {'MSFT'}
    m.conns = [feed, other]
    try:
        assert m.hold('IBM', 15001, 15009) == 'OK 1'
        _, symbol, f = fields(split_frames(feed.sent)[0])
        assert symbol == 'IBM' and ('b', '15001') in f and ('a', '15009') in f, f
        assert not other.sent and m.hold('NONE', 1, 2).startswith('ERR') and m.hold('IBM', 9, 8).startswith('ERR')
        # 200 steps of the market at once: the symbols move, the held one stays.
        kept = kdpeer_market.STEP_SECONDS, kdpeer_market.MAX_STEPS
        kdpeer_market.STEP_SECONDS, kdpeer_market.MAX_STEPS = 0, m.steps + 200
        before = {s: (q.bid, q.last) for s, q in m.quotes.items()}
        m.run()
        assert (m.quotes['IBM'].bid, m.quotes['IBM'].ask) == (15001, 15009)
        moved = [s for s, _ in kdpeer_market.SYMBOLS if (m.quotes[s].bid, m.quotes[s].last) != before[s]]
        assert len(moved) > len(kdpeer_market.SYMBOLS) // 2 and 'IBM' not in moved, moved
    finally:
        kdpeer_market.STEP_SECONDS, kdpeer_market.MAX_STEPS = kept
        kdpeer_pairs.HELD.clear()


def check_fills():
    """The demo's fills: each order a new order (857), a part fill and the fill (853), of the
    login account, with their last shares; played on the link that registered the account, and
    only once it has."""
    got = split_frames(b''.join(kdpeer_fills.cycle(0, 'trader1', 'DEMO1', 'DOMX')), with_type=True)
    assert [t for t, _ in got] == [857, 853, 853], got
    for (t, body), (state, executed, last) in zip(got, [(0, 0, 0), (1, 40, 40), (2, 100, 60)]):
        rec = body[kdpeer_orders.REPORT_HEADS[t]:]
        assert len(rec) == 800 and rec[16:21] == b'DEMO1' and rec[0:7] == b'trader1', rec[:40]
        assert struct.unpack_from('<b', rec, 157)[0] == state
        assert struct.unpack_from('<II', rec, 248) == (executed, last), struct.unpack_from('<II', rec, 248)
    was = os.environ.get('KDPEER_DEMO_FILLS')
    saved = (kdpeer_fills.START_SECONDS, kdpeer_fills.STEP_SECONDS, kdpeer_fills.CYCLE_SECONDS, kdpeer_fills.CYCLES)
    try:
        os.environ['KDPEER_DEMO_FILLS'] = '1'
        kdpeer_fills.START_SECONDS, kdpeer_fills.STEP_SECONDS, kdpeer_fills.CYCLE_SECONDS = 0, 0, 0.2
        kdpeer_fills.CYCLES = 10
        monitor = Conn()
        links = {}
        with contextlib.redirect_stdout(io.StringIO()):
            kdpeer_fills.start(lambda: links.get('DEMO1'), 'trader1', 'DEMO1', 'DOMX')
        time.sleep(0.5)
        links['DEMO1'] = monitor
        for _ in range(50):
            if len(split_frames(monitor.sent)) >= 3:
                break
            time.sleep(0.1)
        types = [t for t, _ in split_frames(monitor.sent, with_type=True)]
        assert types[:3] == [857, 853, 853], types
    finally:
        kdpeer_fills.START_SECONDS, kdpeer_fills.STEP_SECONDS, kdpeer_fills.CYCLE_SECONDS, kdpeer_fills.CYCLES = saved
        if was is None:
            os.environ.pop('KDPEER_DEMO_FILLS', None)
        else:
            os.environ['KDPEER_DEMO_FILLS'] = was


def check_chain():
    """IBM's chain: the request (49) gives the start, a group per expiration and the series
    request; each group's series request (50) its calls and puts, the last one the completion."""
    def take(c):
        got, c.sent = split_frames(c.sent, with_type=True), b''
        return got

    c = Conn()
    body = bytearray(128)
    body[0:3] = b'IBM'
    struct.pack_into('<i', body, 120, 7)
    assert kdpeer_chain.on_frame(c, 49, bytes(body))
    got = take(c)
    assert [t for t, _ in got] == [51, 52, 52, 53], [t for t, _ in got]
    codes = [b[0:12].split(b'\0')[0].decode() for t, b in got if t == 52]
    n55 = 0
    for i, code in enumerate(codes):
        req = bytearray(body)
        req[80:80 + len(code)] = code.encode()
        assert kdpeer_chain.on_frame(c, 50, bytes(req))
        got = take(c)
        series = [b for t, b in got if t == 55]
        assert len(series) == 2 * len(kdpeer_chain.STRIKES)
        assert {chr(b[59]) for b in series} == {'C', 'P'}
        assert all(struct.unpack_from('<i', b, 68)[0] == 7 for b in series)
        n55 += len(series)
        assert (got[-1][0] == 56) == (i == len(codes) - 1)
    assert n55 == len(kdpeer_chain.options())
    assert not kdpeer_chain.on_frame(c, 49, bytes(128))
    check_chain_description()


def check_chain_description():
    """A chain from its description: weekly, quarterly and monthly groups with their classes and
    codes, every strike once a right and group; quotes carrying exchange letters; a tick on
    command reaching the connection that asked for the option, a cent wider; bad descriptions
    refused."""
    import datetime
    saved = kdpeer_chain.KINDS, kdpeer_chain.STRIKES
    try:
        kdpeer_chain.KINDS, kdpeer_chain.STRIKES = kdpeer_chain.parse_description('W2 Q1 R3 100-110/2.5')
        assert kdpeer_chain.STRIKES == [100, 102.5, 105, 107.5, 110], kdpeer_chain.STRIKES
        today = datetime.date(2026, 12, 30)
        groups = kdpeer_chain.series_groups(today)
        assert sorted(g[0] for g in groups) == ['Q', 'R', 'R', 'R', 'W', 'W'], groups
        assert [g[2] for g in groups] == sorted(g[2] for g in groups)
        weekly = [g for g in groups if g[0] == 'W']
        assert [g[2] for g in weekly] == [datetime.date(2027, 1, 1), datetime.date(2027, 1, 8)], weekly
        assert weekly[1][3] == '270108'
        quarterly = [g for g in groups if g[0] == 'Q']
        assert quarterly[0][2] == datetime.date(2027, 3, 31) and quarterly[0][3] == '270331', quarterly
        assert [g[3] for g in groups if g[0] == 'R'] == ['2701', '2702', '2703']
        opts = kdpeer_chain.chain_options(today)
        assert len(opts) == 6 * 5 * 2 and len({o[0] for o in opts}) == len(opts)
        assert any(o[0].startswith('IBMW1A') for o in opts) and any(o[0].startswith('IBMQ1C') for o in opts)
        for bad in ('', 'R2', 'R2 110-100/5', 'R2 1-9/0', 'X3 1-2/1'):
            try:
                kdpeer_chain.parse_description(bad)
                assert False, bad
            except ValueError:
                pass
    finally:
        kdpeer_chain.KINDS, kdpeer_chain.STRIKES = saved

    class M:
        pass
    import threading
    m = M()
    m.lock = threading.Lock()
    m.quotes = {'IBM': kdpeer_market.Quote('IBM', 16000, __import__('random').Random(1))}
    m.quotes.update(kdpeer_chain.option_quotes(m.quotes['IBM'].last))
    name = kdpeer_chain.options()[0][0]
    rtype, sym, got = fields(m.quotes[name].full(0)[4:])
    tags = dict(got)
    assert rtype == 12 and sym == name, (rtype, sym)
    letters = {t[1] for t in tags if len(t) == 2}
    assert {'ba', 'ab', 'tc'} <= set(tags), tags
    assert letters <= set(kdpeer_chain.EXCHANGES)
    c = Conn()
    c.open = True
    c.market_subs = {name}
    other = Conn()
    other.open = True
    other.market_subs = set()
    m.conns = [c, other]
    before = m.quotes[name].ask - m.quotes[name].bid
    reply = kdpeer_chain.command(m, ['tick', name + '#'])
    assert reply.startswith('OK %s ' % name) and reply.endswith(' 1'), reply
    assert m.quotes[name].ask - m.quotes[name].bid == before + 2
    rtype, sym, got = fields(c.sent[4:])
    assert sym == name and ('bb' not in dict(got)) and 'ba' in dict(got), got
    assert other.sent == b''
    assert kdpeer_chain.command(m, ['tick']).startswith('OK ')
    assert kdpeer_chain.command(m, ['tick', 'NOSUCH']).startswith('ERR')
    assert kdpeer_chain.command(None, ['tick']).startswith('ERR')


def check_template_note():
    """With the client's installation folder given (KDPEER_DEMO_INSTALL), a spread's final message
    notes whether the order template "<complex id>.dat" is there; without it, and for an order
    that is no spread's, the line has no note."""
    was = os.environ.get('KDPEER_DEMO_INSTALL')
    try:
        with tempfile.TemporaryDirectory() as folder:
            spread = bytes((bytearray(kdpeer_orders.trade_rec('DEMO1', '~XYZ_CB_0001_2', '')) + bytes(392))[:800])
            plain = bytes((bytearray(kdpeer_orders.trade_rec('DEMO1', 'IBM', '')) + bytes(392))[:800])
            os.environ.pop('KDPEER_DEMO_INSTALL', None)
            assert 'template=' not in kdpeer_market.order_log_line(533, spread)
            os.environ['KDPEER_DEMO_INSTALL'] = folder
            line = kdpeer_market.order_log_line(533, spread)
            assert line.endswith(' template=~XYZ_CB_0001_2.dat no'), line
            with open(os.path.join(folder, '~XYZ_CB_0001_2.dat'), 'wb') as f:
                f.write(b'Strategy\r\n')
            line = kdpeer_market.order_log_line(533, spread)
            assert line.endswith(' template=~XYZ_CB_0001_2.dat yes'), line
            assert 'template=' not in kdpeer_market.order_log_line(533, plain)
            assert kdpeer_market.template_note(536, spread) == ''
    finally:
        if was is None:
            os.environ.pop('KDPEER_DEMO_INSTALL', None)
        else:
            os.environ['KDPEER_DEMO_INSTALL'] = was


if __name__ == '__main__':
    check_chain()
    check_market_holds_together()
    check_option_book_is_the_national_quote()
    check_order_link()
    check_template_note()
    check_account_routes()
    check_pairs_demo()
    check_fills()
    check_blotter()
    check_level2()
    check_cancel()
    check_chart_history()
    check_skin_layouts()
    check_order_demo()
    check_records()
    check_peer()
    print('demo market: ok')
