"""The demo market of the peer (kdpeer.py --market demo): a small fixed market, so that the
demo's windows have something to show. Off unless asked for: the tests' peer never serves it.

Feed side. The client asks for a symbol with a feed request (types 1 and 44: a 128-byte body
whose first 80 bytes hold the symbol text). For one of the market's symbols the peer answers at
once with a full feed record (message 100) of the equity group (record type 10) carrying the
day so far, and from then on that connection gets the symbol's moving quotes and trades:

  record    = type byte, symbol text, fields (a lower-case tag and its value)
  "f2"      price code 2: the whole-number prices that follow are in cents (12345 is 123.45)
  y o h l c previous close, open, high, low and last price
  v         the day's volume
  b a j k   bid, ask, bid size, ask size (a quote change)
  t i z     trade price, trade size and trade time HHMMSS (a trade)

Quotes and trades travel in separate records (a record is either a quote change or a trade),
and every step also sends the feed clock (record type 31, "HH:MM:SS"). The market starts at
09:30:00 and moves every half second, for at most an hour; every value comes from one seeded
random sequence, so two runs show the same market.

Fundamental data. The client asks for the fundamental master list (message 46, request kind 1
at body offset 8) as the feed slot opens; the peer answers with a list of two sections in two
parts (message 117, kind 1). A request for one section of one symbol (kind 3: section index at
10, the symbol text at 17) is answered with that symbol's values (117, kind 3, last part).

Order server side. The client's trading link logs in with the account login (501: user at 8,
password at 24, account at 40, domain at 56, 16 bytes each), sent only when the connection
window names an account. For a known user the peer answers on that link with the login reply
(550, account monitor on), the account's block (556), a batch of orders (558) and positions
(559) in some of the market's symbols, and the routes file "level2_demo_routes.txt" (a download
of kind 1003: the routes the built-in trade defaults name).

Order entry (KDPEER_DEMO_ORDERS=1, tools/login-demo --orders): two option symbols join the feed
(record type 12, quoted but not moving; the client names them "IBMAX#" and "MSFTAX#"), and after the account login (which then brings no orders) the trading link is served
the routes file fixture "orderentry_routes.txt" (option routes with sub-routes, algorithm texts
and a trigger tag, and routes of the other flags), so that the option order entry has routes.
The layout files those routes ask for (826) are served from tests/peers/files (the
"DeltaAdjusted" sub-route's "OPTC_DeltaAdjusted.DLX"); the Level II skins' layouts (kdpeer_skins)
go out as downloads as the feed link opens; and every order received (533, its
algorithm text 536, 2012) is written to the peer's log as a line "demo order TYPE: FIELDS".
"""
import datetime
import os
import random
import struct
import threading
import time

import kdpeer_batch
import kdpeer_blotter
import kdpeer_fills
import kdpeer_chain
import kdpeer_positions
import kdpeer_history
import kdpeer_oms  # the OMS demo's mode
import kdpeer_login
import kdpeer_workorders
import kdpeer_alloc
import kdpeer_news
import kdpeer_orders
import kdpeer_pending
import kdpeer_pnl
import kdpeer_pairs
import kdpeer_ordermsg
import kdpeer_sent
import kdpeer_tml
import kdpeer_skins
import kdpeer_stockloan

SEED = 15
STEP_SECONDS = 0.5
MAX_STEPS = 7200
OPEN_SECONDS = 9 * 3600 + 30 * 60

# (symbol, previous close in cents)
SYMBOLS = [
    ('AAPL', 19125), ('MSFT', 37410), ('IBM', 16330), ('INTC', 4712), ('CSCO', 5044),
    ('ORCL', 10568), ('AMZN', 15190), ('GOOG', 13702), ('META', 35320), ('NVDA', 49650),
    ('AMD', 14015), ('QCOM', 14408), ('TXN', 16725), ('HPQ', 3012), ('DELL', 7610),
    ('JPM', 16870), ('BAC', 3375), ('WFC', 4902), ('GS', 38215), ('MS', 9188),
    ('C', 5140), ('AXP', 18730), ('V', 26044), ('MA', 42610), ('KO', 5922),
    ('PEP', 16802), ('MCD', 29011), ('WMT', 16188), ('HD', 34770), ('NKE', 10844),
    ('XOM', 10262), ('CVX', 14906), ('PFE', 2893), ('MRK', 10860), ('JNJ', 15610),
    ('DIS', 9124),
]

# Option symbols of the order entry demo: (symbol, previous close in cents).
OPTION_SYMBOLS = [('IBMAX', 525), ('MSFTAX', 810)]
ORDER_ENTRY_ROUTES = 'orderentry_routes.txt'
# ... followed by the equity and option routes the built-in trade defaults name (the Level II ticket).
LEVEL2_DEMO_ROUTES = 'level2_demo_routes.txt'


def orders_demo():
    return os.environ.get('KDPEER_DEMO_ORDERS') == '1'


def exercise_demo():
    """A demo script with "# peer: exercise": the option symbols quoted and held, the orders kept."""
    return os.environ.get('KDPEER_DEMO_EXERCISE') == '1'


ORDERS = [('IBM', 3), ('MSFT', 2), ('AAPL', 2), ('JPM', 1)]      # symbol, orders
POSITIONS = [('IBM', 500), ('MSFT', 200), ('AAPL', -300), ('XOM', 1000), ('KO', 750)]  # symbol, shares
# The order entry and exercise demos' account also holds five IBM calls (the client's "IBMAX#").
OPTION_POSITIONS = [('IBMAX#', 5)]


def demo_system_text(steps):
    """The desk's system text (message 31) of a demo that asks for it: at the fourth step and
    every 60th after, so a person sees it arrive in the "SYSTEM MESSAGES:" window."""
    if os.environ.get('KDPEER_DEMO_SYSMSG') != '1' or not (steps == 4 or steps % 60 == 0):
        return b''
    return frame(31, b'Demo desk: IBM halted for news pending 10:05\0')


def frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


# Company names of the demo market, sent as each symbol's description (message 82) when it is
# first asked for: the Dynamic Quote window's caption and "  Company" cell show them.
COMPANY_NAMES = {
    'AAPL': 'Apple Inc', 'MSFT': 'Microsoft Corp', 'IBM': 'Intl Business Machines', 'INTC': 'Intel Corp',
    'CSCO': 'Cisco Systems', 'ORCL': 'Oracle Corp', 'AMZN': 'Amazon.com Inc', 'GOOG': 'Alphabet Inc',
}


def description(symbol):
    """Message 82: the symbol at 2 (20 bytes), the market code at 22 (1: the US dollar, the
    currency these US companies trade in), the text at 24 (40 bytes), no note and no
    fundamental fields."""
    body = bytearray(72)
    body[2:2 + len(symbol)] = symbol.encode()[:19]
    body[22] = 1
    name = COMPANY_NAMES[symbol].encode()[:39]
    body[24:24 + len(name)] = name
    return frame(82, bytes(body))


def record(rtype, symbol, fields):
    body = bytes([rtype]) + symbol.encode()
    for tag, value in fields:
        body += tag.encode() + str(value).encode()
    return frame(100, body)


def clock_text(seconds):
    s = int(seconds) % 86400
    return '%02d:%02d:%02d' % (s // 3600, s // 60 % 60, s % 60)


class Quote:
    def __init__(self, symbol, prev, rng, rtype=10):
        self.symbol = symbol
        self.rtype = rtype
        self.prev = prev
        self.last = prev + rng.randint(-prev // 50, prev // 50)
        self.open = self.high = self.low = self.last
        self.spread = max(1, prev // 4000)
        self.bid = self.last - self.spread
        self.ask = self.last + self.spread
        self.bidsize = rng.randint(1, 20) * 100
        self.asksize = rng.randint(1, 20) * 100
        self.volume = rng.randint(50, 500) * 100

    def full(self, now):
        hhmmss = clock_text(now).replace(':', '')
        return record(self.rtype, self.symbol, [
            ('f', 2), ('y', self.prev), ('o', self.open), ('h', self.high), ('l', self.low),
            ('c', self.last), ('v', self.volume), ('b', self.bid), ('a', self.ask),
            ('j', self.bidsize), ('k', self.asksize), ('z', hhmmss)])

    def snapshot(self):
        """The quote snapshot (message 50, 240 bytes) that goes before the first full record: it
        names the symbol's market group, without which the fundamental data of the symbol are
        never asked for."""
        b = bytearray(240)
        b[4] = self.rtype
        sym = self.symbol.encode()[:19]
        b[6:6 + len(sym)] = sym
        b[31] = 2
        struct.pack_into('<4f', b, 40, self.open / 100.0, self.high / 100.0, self.low / 100.0, self.last / 100.0)
        struct.pack_into('<i', b, 56, self.volume)
        struct.pack_into('<2f2i', b, 64, self.bid / 100.0, self.ask / 100.0, self.bidsize, self.asksize)
        struct.pack_into('<f', b, 92, self.prev / 100.0)
        # The regular session's last so far: a position is valued at it once the market state
        # says the session is on, so it is today's last, not yesterday's close.
        struct.pack_into('<f', b, 228, self.last / 100.0)
        return frame(50, bytes(b))

    def move(self, rng, now):
        """One step: a quote change, or a trade inside the quote."""
        if rng.random() < 0.6:
            mid = max(self.spread + 1, self.last + rng.randint(-3, 3) * self.spread)
            self.bid = mid - self.spread
            self.ask = mid + self.spread
            self.bidsize = rng.randint(1, 20) * 100
            self.asksize = rng.randint(1, 20) * 100
            return record(10, self.symbol, [('f', 2), ('b', self.bid), ('a', self.ask),
                                             ('j', self.bidsize), ('k', self.asksize)])
        self.last = rng.choice((self.bid, self.ask, (self.bid + self.ask) // 2))
        size = rng.randint(1, 10) * 100
        self.volume += size
        self.high = max(self.high, self.last)
        self.low = min(self.low, self.last)
        return record(10, self.symbol, [('f', 2), ('t', self.last), ('i', size),
                                         ('z', clock_text(now).replace(':', ''))])


class Market:
    def __init__(self):
        self.rng = random.Random(SEED)
        self.quotes = {s: Quote(s, p, self.rng) for s, p in SYMBOLS}
        if orders_demo() or exercise_demo():
            # A sequence of their own, so that the equities move as in every other demo.
            orng = random.Random(SEED + 1)
            self.quotes.update({s: Quote(s, p, orng, 12) for s, p in OPTION_SYMBOLS})
        # The optionable underlying's chain (kdpeer_chain): quoted, one option requoting a step.
        under = self.quotes[kdpeer_chain.UNDERLYING]
        self.quotes.update(kdpeer_chain.option_quotes(under.last, under.prev))
        self.lock = threading.Lock()
        self.conns = []           # feed connections with at least one symbol asked for
        self.steps = 0
        self.started = None

    def now(self):
        return OPEN_SECONDS + self.steps * STEP_SECONDS

    def join(self, conn):
        """A feed connection gets the market's clock (and the desk's system text) from now on,
        before it asks for a symbol."""
        with self.lock:
            if getattr(conn, 'market_subs', None) is None:
                conn.market_subs = set()
                self.conns.append(conn)

    def subscribe(self, conn, symbol):
        # The client names an option by its text and "#" (the mark it gives type 12 records).
        q = self.quotes.get(symbol) or self.quotes.get(symbol.rstrip('#'))
        if q is not None:
            symbol = q.symbol
        if q is None:
            return
        with self.lock:
            subs = getattr(conn, 'market_subs', None)
            if subs is None:
                subs = conn.market_subs = set()
                self.conns.append(conn)
            first = symbol not in subs
            subs.add(symbol)
            data = (q.snapshot() if first else b'') + q.full(self.now())
            if symbol in COMPANY_NAMES:
                data += description(symbol)
        conn.send_plain(data)

    def hold(self, symbol, bid, ask):
        """A test's quote of a symbol (whole cents), sent to the feeds that quote it; the market
        leaves it there (kdpeer_pairs.HELD)."""
        q = self.quotes.get(symbol)
        if q is None or bid <= 0 or ask < bid:
            return 'ERR no such symbol or quote'
        with self.lock:
            kdpeer_pairs.HELD.add(symbol)
            q.bid, q.ask = bid, ask
            data = record(10, symbol, [('f', 2), ('b', bid), ('a', ask), ('j', q.bidsize), ('k', q.asksize)])
            conns = [c for c in self.conns if c.open and symbol in c.market_subs]
        for c in conns:
            c.send_plain(data)
        return 'OK %d' % len(conns)

    @staticmethod
    def book_requotes(conn, symbol):
        """After a quote change, the makers of the connection's Level 2 book of the symbol that
        the new quote left inside it quote again, in the same send (kdpeer_level2)."""
        book = getattr(conn, 'level2_books', {}).get(symbol)
        return book.requote() if book is not None and book.quote is not None else b''

    def run(self):
        while self.steps < MAX_STEPS:
            time.sleep(STEP_SECONDS)
            with self.lock:
                self.steps += 1
                now = self.now()
                moved = [self.rng.choice(SYMBOLS)[0] for _ in range(6)]
                updates = {}
                for s in moved:
                    if s in kdpeer_pairs.HELD:   # a test's quote of its own stays
                        continue
                    updates[s] = updates.get(s, b'') + self.quotes[s].move(self.rng, now)
                updates.update(kdpeer_chain.step_moves(self))
                clock = frame(100, bytes([31]) + clock_text(now).encode()) + kdpeer_news.demo_headline(self.steps)
                clock += demo_system_text(self.steps)
                conns = [c for c in self.conns if c.open]
                self.conns = conns
                out = [(c, clock + b''.join(u + self.book_requotes(c, s) for s, u in updates.items()
                                            if s in c.market_subs))
                       for c in conns]
            for c, data in out:
                try:
                    c.send_plain(data)
                except OSError:
                    pass


MARKET = None


def start():
    global MARKET
    MARKET = Market()
    threading.Thread(target=MARKET.run, daemon=True).start()


def cstr(b, off, n):
    return b[off:off + n].split(b'\0', 1)[0].decode('latin-1')


def hold_quote(symbol, bid, ask):
    return MARKET.hold(symbol, bid, ask) if MARKET else 'ERR no market'


def demo_orders(account):
    """The demo account's working orders: 800-byte trade records, the same at every login."""
    recs = []
    n = 0
    # The order entry demo's account starts without orders, so that its new order shows first.
    for symbol, count in ([] if orders_demo() else ORDERS):
        for _ in range(count):
            n += 1
            r = bytearray(kdpeer_orders.trade_rec(account, symbol, '%010d' % (700000 + n)))
            # A working limit order: side (153) buy or sell in turn, kind (154) limit, a price
            # (124) and its open quantity (244), so the order pages have something to cancel.
            r[153] = 1 + n % 2
            r[154] = 2
            struct.pack_into('<f', r, 124, 100.0 + n)
            struct.pack_into('<I', r, 244, 100)
            recs.append(bytes(r))
    if os.environ.get('KDPEER_DEMO_SPREAD') == '1':
        # The spread ticket demo: a working limit order to buy two calls of the quoted chain.
        r = bytearray(kdpeer_orders.trade_rec(account, SPREAD_OPTION_ORDER, '%010d' % 700100))
        r[153] = 1
        r[154] = 2
        struct.pack_into('<f', r, 124, 4.25)
        struct.pack_into('<I', r, 244, 2)
        struct.pack_into('<I', r, 112, 2)
        recs.append(bytes(r))
    if kdpeer_oms.enabled():
        recs.append(kdpeer_oms.linkable_order(account))
    return recs


# The option order of the spread ticket demo (KDPEER_DEMO_SPREAD=1), as the client names it.
SPREAD_OPTION_ORDER = 'IBMAC#'


# The demo accounts logged in (501): an account details request (506) on any link is answered
# for them.
LOGGED_IN = set()


# The demo accounts' flag words (the login reply's feature mask): every account has the account
# monitor (0x100); DEMO1 also has the Spindrel (bit 26) and pairs (bit 31) rights, which the
# profile setup's tabs and the pairs and strategy windows read. Any other account (DEMO2) has
# neither.
ACCOUNT_RIGHTS = {'DEMO1': (1 << 26) | (1 << 28) | (1 << 31) | 0x400000}   # 28: multi-account (the pairs legs)
# 0x400000: the spread-trading right of the older spread ticket (its 1200 texts are logged).


def account_mask(account):
    mask = 0x100 | ACCOUNT_RIGHTS.get(account.upper(), 0) | oms_mask()
    if account.upper() in kdpeer_pairs.WITHDRAWN:   # a test took the pairs right away
        mask &= ~(1 << 31)
    # The work-order demo (kdpeer_workorders): the account is in OMS mode 1.
    if os.environ.get('KDPEER_DEMO_WORKORDERS') == '1':
        mask |= 0x800
    # The allocation demo (kdpeer_alloc): Save && Submit may be used.
    if os.environ.get('KDPEER_DEMO_ALLOC') == '1':
        mask |= 0x800000
    return '%x' % mask


# The OMS demo (KDPEER_DEMO_OMS=1): the login account works in OMS mode 2 (0x10000), so the OMS
# link opens its session and the peer plays the OMS book (kdpeer_oms).
def oms_mask():
    return 0x10000 if kdpeer_oms.enabled() else 0


def overnight_positions(account):
    """The login account's margin positions held overnight at their previous close (short when
    the quantity is negative), as 160-byte position records; the account monitor's day
    (kdpeer_accmon) starts from the same ones."""
    closes = dict(SYMBOLS)
    return [kdpeer_orders.position(account, symbol, 0, 1 if qty > 0 else 2, 0, 0.0, abs(qty),
                                   closes.get(symbol, 10000) / 100.0)
            for symbol, qty in POSITIONS + (OPTION_POSITIONS if orders_demo() or exercise_demo() else [])]


def account_frames(user, account, domain):
    """The login account's reply, block, orders and positions."""
    out = kdpeer_orders.frames(['login', user, account, domain, account_mask(account)])
    out += kdpeer_orders.frames(['details', '556', account, '7'])
    recs = demo_orders(account)
    out += frame(558, bytes(8) + struct.pack('<b', len(recs)) + bytes(7) + b''.join(recs))
    for rec in overnight_positions(account):
        out += frame(559, rec)
    out += account_routes()
    out += pairs_codes(account)
    out += batch_code_frames(account)
    return out


# ---- pairs trading ----
# The pair route every account has: its second flag byte's bit 0x02 (0x200 in the flag word)
# marks it usable for pairs; its order type LMT carries the cham codes 7 and 9, whose choices
# are the account's code records (810): a record of number 0 names the list.
PAIRS_ROUTE = b'3,x,PAIRS\n4,x,LMT,MKT\n9,x,DAY\n10,x,-1\n21,x,7;9,\n22,x,512\n~\n'
# The spread ticket's routes. OSORS: spreads sent as one order (first flag byte 0x20), limit and
# market; a limit order may show a display quantity (code 12, the order types' mask) and carries
# the chamber codes of the account's code lists 5 and 6 (code 21, ids per order type, from the
# batch records below). ISEF: a facilitation route for spreads (0x20 and 0x40). DHEDG: a delta
# adjusted equity hedging route (bit 2 of the second flag byte, 0x400) of one option and its
# hedge, at most two legs (code 25).
SPREAD_ROUTE = (b'3,x,OSORS\n4,x,LMT,MKT\n9,x,Day,GTC\n10,x,-1,-1\n12,x,1\n21,x,5;6,\n22,x,32\n~\n'
                b'3,x,ISEF\n4,x,LMT\n9,x,Day\n10,x,-1\n22,x,96\n~\n'
                b'3,x,DHEDG\n4,x,LMT\n9,x,Day\n10,x,-1\n22,x,1056\n25,x,2\n~\n')
PAIRS_CODES = ['7:0:0:Desk', '7:11:10:HighTouch', '7:12:0:LowTouch', '9:0:0:ShortLocate', '9:21:0:LOC-ARCA',
               '9:22:0:LOC-GS']


def pairs_codes(account):
    return kdpeer_orders.frames(['codes', account] + PAIRS_CODES)


def pairs_order_line(t, body):
    """The log line of a pair order received (2012 whose text is a PairOrder), or None."""
    if t != 2012 or not body.startswith(b'PairOrder'):
        return None
    return 'demo order 2012: ' + kdpeer_pairs.log_line(body)


# ---- the batch screens' code records ----
# The login account's batch records (message 810, 108 bytes each: kind, 0, item number, flags,
# 4 bytes, the text): item 0 of a kind is its list's title, the others its choices. Kind 5 is the
# first cam list, kind 6 the next (kinds 7 and 9, the pair route's, follow); the Batch Entry
# screen shows them as its cam lists. The batch symbols of the demo script are quoted by the
# market like any other.
BATCH_CODES = [(5, 0, 'Locate Desk'), (5, 1, 'LOC-EAST'), (5, 2, 'LOC-WEST'),
               (6, 0, 'Give Up'), (6, 1, 'GU-ALPHA'), (6, 2, 'GU-BETA'), (6, 3, 'GU-GAMMA')]


def batch_code_frames(account):
    items = ['%d:%d:%x:%s' % (kind, number, 0x10 if number == 1 else 0, name) for kind, number, name in BATCH_CODES]
    return kdpeer_orders.frames(['codes', account] + items)


def account_routes():
    """The account's routes file (a download of kind 1003, which the client takes as its route
    table) at every account login: the equity and option routes the built-in trade defaults name,
    after the order entry demo's option routes when that demo is on."""
    pairs = PAIRS_ROUTE if kdpeer_pairs.ROUTE['lmt'] else PAIRS_ROUTE.replace(b'4,x,LMT,MKT', b'4,x,MKT')
    routes = kdpeer_orders.read_file(LEVEL2_DEMO_ROUTES) + b'~\n' + pairs + SPREAD_ROUTE
    if orders_demo():
        return kdpeer_orders.file_frames(1003, 6100, ORDER_ENTRY_ROUTES,
                                         kdpeer_orders.read_file(ORDER_ENTRY_ROUTES) + b'~\n' + routes)
    return kdpeer_orders.file_frames(1003, 6100, LEVEL2_DEMO_ROUTES, routes)


# The fundamental master list: (section number, name, [(field id, label, name, description)]).
SIS_SECTIONS = [
    (10, 'Valuation', [(101, 'P/E', 'PERatio', 'Price to earnings'),
                       (102, 'Beta', 'Beta', 'Beta against the index'),
                       (103, 'Yield', 'DivYield', 'Dividend yield')]),
    (20, 'Company', [(201, 'Staff', 'Employees', 'Employees'),
                     (202, 'Sector', 'Sector', 'Industry sector')]),
]
SECTORS = ['Technology', 'Finance', 'Consumer', 'Energy', 'Health']


def _counted(text):
    b = text.encode('latin-1')
    return struct.pack('<H', len(b)) + b


def sis_list_frames():
    out = b''
    for i, (number, name, fields) in enumerate(SIS_SECTIONS):
        status = 4 if i == len(SIS_SECTIONS) - 1 else 0
        body = bytearray(20)
        struct.pack_into('<HHH', body, 8, 1, status, len(fields) + 1)
        body += struct.pack('<5H', i + 1, 0, 0, 1, number) + _counted(name)
        for fid, label, fname, desc in fields:
            body += struct.pack('<5H', fid, 0, 0, 2, number) + _counted(label) + _counted(fname) + _counted(desc)
        out += frame(117, bytes(body))
    return out


def sis_values(symbol, section):
    q = MARKET.quotes.get(symbol) if MARKET else None
    seed = sum(symbol.encode()) if symbol else 0
    if section == 0:
        pe = (q.prev / 100.0) / (2 + seed % 7) if q else 0
        return ['%.2f' % pe, '%.2f' % (0.5 + (seed % 15) / 10.0), '%.2f' % ((seed % 40) / 10.0)]
    if section == 1:
        return ['%d' % (1000 * (5 + seed % 200)), SECTORS[seed % len(SECTORS)]]
    return []


def sis_data_frame(symbol, section):
    values = sis_values(symbol, section)
    body = bytearray(32)
    struct.pack_into('<HHH', body, 8, 3, 4 if values else 2, 1)
    struct.pack_into('<iii', body, 20, section, len(values), 1)
    sym = symbol.encode('latin-1')
    body += struct.pack('<H', len(sym) + 1) + b'\x01' + sym
    for v in values:
        body += _counted(v)
    return frame(117, bytes(body))


# The fields of a received order the demo's log shows: who, what, where, and its algorithm text.
ORDER_LOG_FIELDS = ('account', 'symbol', 'route', 'action', 'shares', 'price', 'orderno', 'text', 'kind')


def mini_chart_reply(body):
    """The answer to a mini-chart request (message 48): 30 daily closes, or the 30 minutes up to
    the demo's clock, wandering about the symbol's previous close."""
    index, kind = struct.unpack_from('<ii', body, 4)
    q = MARKET.quotes.get(cstr(body, 34, 22).upper())
    prev = q.prev if q is not None else 1000
    rng = random.Random(prev * 2 + kind)
    minute = min(MARKET.now() // 60, 19 * 60)
    points, price = [], prev
    for k in range(30):
        price = max(1, price + rng.randint(-3, 3) * max(1, prev // 2000))
        at = minute - 29 + k if kind == 1 else 0
        points.append('%d:%d:%.2f:%d' % (at // 60, at % 60, price / 100.0, rng.randint(1, 20) * 100))
    return kdpeer_history.mini_reply([str(index), str(kind), '30'] + points)


# Every account's trading link: the link whose registration (525 with the add byte 255) named the
# account last. The client keeps every account it learnt from a login reply or an account list on
# its monitor link, so that link carries the account's orders, not the client trading link that
# sent the account login (501).
ACCOUNT_LINKS = {}


def note_account_link(conn, body):
    """A registration (525): the account at 48, the add byte at 72."""
    if len(body) >= 73 and body[72] == 255:
        account = cstr(body, 48, 16).upper()
        if account:
            ACCOUNT_LINKS[account] = conn


def order_link(conn, account):
    """"account" when the order came on its account's trading link, else "other"."""
    return 'account' if ACCOUNT_LINKS.get(account.upper()) is conn else 'other'


def order_log_line(t, body, conn=None):
    """One line of the peer's log for an order message the demo received (533 the order, 536
    its algorithm text, 1478 a facilitated order, 2012 a structured order with its tags, 504 a
    cancel), from its decode, ended by the link it came on (link=account: its account's trading
    link; link=other)."""
    keep = []
    account = ''
    for item in (kdpeer_ordermsg.decode_cancel(t, body) or []) if t == 504 else kdpeer_sent.decode(t, body):
        name = item.split('=', 1)[0]
        if name.startswith('rec.'):
            name, item = name[4:], item[4:]
        if name == 'account':
            account = item.split('=', 1)[1]
        if name in ORDER_LOG_FIELDS or name.startswith('tag.'):
            keep.append(item)
    if conn is not None and account:
        keep.append('link=' + order_link(conn, account))
    # A spread's order (its symbol the complex id, "~..."): its market code, flags and codes too.
    if any(i.startswith('symbol=~') for i in keep):
        keep += [i for i in kdpeer_sent.decode(t, body) if i.split('=', 1)[0] in ('feed', 'rflags', 'codes')]
    note = template_note(t, body)
    if note:
        keep.append(note)
    return 'demo order %d: %s' % (t, ' '.join(keep))


def template_note(t, body):
    """For a spread's final message (533, 1478, 2012) when KDPEER_DEMO_INSTALL names the client's
    installation folder: "template=<complex id>.dat yes" when the client wrote the order template
    there before sending, "... no" when it did not; '' otherwise (no folder given, another message,
    or not a spread). A complex id that is no bare file name is never joined to the folder."""
    folder = os.environ.get('KDPEER_DEMO_INSTALL', '')
    if not folder or t not in (533, 1478, 2012):
        return ''
    items = dict(i.split('=', 1) for i in kdpeer_sent.decode(t, body) if '=' in i)
    complex_id = items.get('tag.ComplexID') or items.get('rec.symbol') or items.get('symbol', '')
    if not complex_id.startswith('~'):
        return ''
    name = complex_id + '.dat'
    if any(c in name for c in '/\\:') or name in ('.', '..'):
        return 'template=%s no' % name
    return 'template=%s %s' % (name, 'yes' if os.path.isfile(os.path.join(folder, name)) else 'no')


def chart_history_frames(symbol, period):
    """A chart's history request (kind 11) for a market symbol: for a daily, weekly or monthly
    chart 120 daily bars up to yesterday (".US1"), for an intraday chart yesterday's session in
    one-minute bars (".USI"), ending near the symbol's previous close; downloaded as the history
    server sends a series (count, name, information record, bars, end, progress). Other periods
    and unknown symbols get nothing."""
    q = MARKET.quotes.get(symbol)
    if q is None or period not in (100, 101, 102, 104):
        return b''
    yesterday = datetime.date.today().toordinal() + 366 - 1   # day numbers: 1900-01-01 is 693962
    rng = random.Random(sum(symbol.encode()) + period)
    close = q.prev / 100.0
    step = 0.05 if period != 104 else 0.01
    count = 120 if period != 104 else 390
    bars = []
    for i in range(count):
        o = close + rng.randint(-4, 4) * step
        h, l = max(o, close) + rng.randint(0, 4) * step, min(o, close) - rng.randint(0, 4) * step
        if period == 104:
            minute = 16 * 60 - 1 - i            # 09:30 to 15:59, newest first
            day, hhmm = yesterday, (minute // 60) << 24 | (minute % 60) << 16
        else:
            day, hhmm = yesterday - i, 0
        bars.append(struct.pack('<IIffffff', day, hhmm, o, h, l, close, float(rng.randint(5, 50) * 100), 0.0))
        close = max(1.0, o + rng.randint(-6, 6) * step)
    bars.reverse()
    suffix = '.USI' if period == 104 else '.US1'
    name = symbol + suffix
    return (kdpeer_history._frame(48, kdpeer_history._text(name, 32)) +
            kdpeer_history.name_message(28, symbol, suffix) + kdpeer_history.info_message(27, 3, symbol) +
            kdpeer_history.bar_messages(30, bars, 40) + kdpeer_history.name_message(25, symbol, suffix) +
            kdpeer_history._frame(49, kdpeer_history._text(name, 32)))


def on_frame(conn, t, body):
    """Called by the peer for every frame a client sends, while the market is on."""
    if MARKET is None:
        return
    if orders_demo() and not hasattr(conn, 'answer533'):
        # The order entry demo's orders are answered on whichever link carries them (the account
        # monitor link for the login account): numbered, confirmed and named.
        conn.answer533 = True
        # ... and the layout files its routes ask for (826) are served from tests/peers/files.
        conn.serve_files = True
        conn.answered = []
        conn.order_seq = 100    # numbered after the account's own orders
    pair_line = pairs_order_line(t, body)
    if pair_line:
        print(pair_line, flush=True)
        if orders_demo():
            conn.send_plain(kdpeer_pairs.answer(conn, body))
    elif (orders_demo() or exercise_demo()) and t in (533, 536, 1478, 2012, 504):
        print(order_log_line(t, body, conn), flush=True)
    elif (orders_demo() or exercise_demo()) and t == 1200:
        print('demo spread ' + kdpeer_tml.log_line(body), flush=True)
    if orders_demo():
        kdpeer_pending.on_frame(conn, t, body)
        kdpeer_batch.on_frame(conn, t, body, frame)   # batch orders logged with their key, filled
    kdpeer_pairs.on_file_request(conn, t, body)
    if t == 525:
        note_account_link(conn, body)
        kdpeer_pairs.on_registration(conn, body, LOGGED_IN)
    if kdpeer_chain.on_frame(conn, t, body):
        return
    if t in (1, 44) and len(body) >= 80:
        MARKET.subscribe(conn, cstr(body, 0, 80).upper())
    elif t == 48 and len(body) == 76:
        conn.send_plain(frame(48, mini_chart_reply(body)))
    elif t == 11 and len(body) >= 120:
        history = chart_history_frames(cstr(body, 0, 80).upper(), struct.unpack_from('<i', body, 116)[0])
        if history:
            conn.send_plain(history)
    elif t == 46 and len(body) >= 4096:
        kind = struct.unpack_from('<H', body, 8)[0]
        if kind == 1:
            # The feed link asks for the list as it opens: from now on it gets the market's clock.
            MARKET.join(conn)
            conn.send_plain(sis_list_frames())
            if orders_demo():
                conn.send_plain(kdpeer_skins.frames())   # the Level II skins' layouts
        elif kind == 3:
            section = struct.unpack_from('<h', body, 10)[0]
            conn.send_plain(sis_data_frame(cstr(body, 17, 64), section))
    elif t == 594 and len(body) == 60:
        # The Message Log asks for the account's log (on 1, flag 2): two lines of the demo's,
        on, flags = struct.unpack_from('<ii', body, 48)
        if on == 1 and flags & 2:
            user, account = cstr(body, 32, 16), cstr(body, 16, 16)
            conn.send_plain(b''.join(kdpeer_orders.frames(['msglog', user, account, src, txt, det])
                                     for src, txt, det in (('Desk', 'Welcome_to_the_demo_server', 'log_on'),
                                                           ('Risk', 'Buying_power_checked', account))))
            # ... and the desk's operator asks the trader a question (Yes / No).
            conn.send_plain(kdpeer_orders.frames(['operator', '02', '0', '-', 'The desk closes early today at 13:00.|'
                                                  'Keep your open orders|for the afternoon session?']))
    elif t == 504 and len(body) == 408:
        # A cancel of one of the demo account's orders: the desk takes it at once and answers
        # with the order's update, cancelled.
        account, order_no = cstr(body, 16, 16), cstr(body, 88, 20)
        for rec in demo_orders(account):
            if cstr(rec, 88, 20) == order_no:
                conn.send_plain(kdpeer_orders.cancelled_update(rec))
                break
    elif t == 506 and len(body) == 56 and cstr(body, 8, 16) in LOGGED_IN:
        # The account's details asked for again: its details block (with the day of orders, the
        # block of the day's end).
        account = cstr(body, 8, 16)
        if kdpeer_blotter.enabled():
            conn.send_plain(kdpeer_orders.frames(['values556', account] + kdpeer_positions.ACCOUNT_VALUES.split()))
        else:
            conn.send_plain(kdpeer_orders.frames(['details', '556', account, '7']))
    elif t == 501 and len(body) >= 72 and not getattr(conn, 'market_account', ''):
        user, password = cstr(body, 8, 16), cstr(body, 24, 16)
        account, domain = cstr(body, 40, 16), cstr(body, 56, 16)
        if account and kdpeer_login._known(user, password):
            conn.market_account = account
            LOGGED_IN.add(account)
            conn.send_plain(account_frames(user, account, domain))
            kdpeer_blotter.start(conn, user, account, domain)  # the demo's day of orders, when asked for
            kdpeer_positions.start(conn, user, account, domain)  # then its closed positions
            kdpeer_pnl.start(conn, user, account, domain)  # the demo's P&L day, when asked for
            kdpeer_stockloan.start(conn, account)  # the account's locates, when asked for
            kdpeer_fills.start(lambda: ACCOUNT_LINKS.get(account.upper()), user, account, domain)  # its fills, when asked for
            kdpeer_workorders.start(conn, account)  # the work-order book, when asked for
            kdpeer_alloc.start(conn, user, account, domain)  # the allocation accounts, when asked for
