"""The peer's Level 2 books (kdpeer.py): a feed request for a symbol's book (type 5: a 128-byte
body whose first 80 bytes hold the symbol text) is answered with the book of the peer's makers,
then that connection gets the makers' moving quotes and the symbol's prints.

  44  book start: 4 bytes, the symbol in 24 bytes
  85  one maker: 4 bytes, symbol (24), quote time (32 bits: byte 1 second, 2 minute, 3 hour),
      book kind 13, book letter, id (5 bytes), qualifier index, bid and ask (32-bit floats),
      bid size and ask size (32 bits)
  45  book end: as 44
  100 a maker's quote change, a feed record of the symbol's group (type 10): "f2" (prices in
      cents), "f66," and the maker's id (code_text), "q" bid "p" bid size, "r" ask "x" ask
      size; a print:
      "t" price, "i" size, "z" time HHMMSS

Books are off until asked for: the control command

  level2 NAME MAKERS RATE          (level2 NAME 0 0: off again)

answers the newest request 5 of that listener's client (and every later one) with MAKERS makers
a side and then RATE maker quote changes a second (0: the book alone; one change in eight is a
print). With the demo market (kdpeer.py --market demo) every request 5 is answered with 12
makers moving at 4 changes a second about the symbol's quote of the market: every maker bids at or
below the inside bid and offers at or above the inside ask, a maker the moving quote would leave
inside it quotes again at once, and the book makes no prints of its own (the market's trades are
the symbol's prints).
"""
import random
import struct
import threading
import time

import kdpeer_market

KIND_BOOK = 13
DEMO_MAKERS = 12
DEMO_RATE = 4
OPEN_SECONDS = 9 * 3600 + 30 * 60


def frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def symbol_field(symbol):
    return symbol.encode('latin-1')[:23].ljust(24, b'\0')


def quote_time(seconds):
    s = int(seconds) % 86400
    return (s % 60) << 8 | (s // 60 % 60) << 16 | (s // 3600) << 24


def book_edge(mtype, symbol):
    return frame(mtype, bytes(4) + symbol_field(symbol))


def maker_row(symbol, maker, seconds):
    body = (bytes(4) + symbol_field(symbol) + struct.pack('<I', quote_time(seconds)) +
            bytes([KIND_BOOK, 0]) + maker.id.encode()[:5].ljust(5, b'\0') + bytes([0]) +
            struct.pack('<ffii', maker.bid / 100.0, maker.ask / 100.0, maker.bidsize, maker.asksize))
    assert len(body) == 56
    return frame(85, body)


def code_text(ident):
    """A maker id as the feed's code text: each character a pair of octal digits of its six-bit
    value (blank 0, A-Z 1-26, a-z 33-58, '_' 59), four characters."""
    def six(c):
        if 'A' <= c <= 'Z':
            return ord(c) - ord('A') + 1
        if 'a' <= c <= 'z':
            return ord(c) - ord('a') + 33
        return 59 if c == '_' else 0
    return ''.join('%02o' % six(c) for c in ident[:4].ljust(4))


def maker_record(symbol, maker):
    text = 'f2f66,%sq%dp%dr%dx%d' % (code_text(maker.id), maker.bid, maker.bidsize, maker.ask, maker.asksize)
    return frame(100, bytes([10]) + symbol.encode() + text.encode())


def print_record(symbol, price, size, seconds):
    s = int(seconds) % 86400
    text = 'f2t%di%dz%02d%02d%02d' % (price, size, s // 3600, s // 60 % 60, s % 60)
    return frame(100, bytes([10]) + symbol.encode() + text.encode())


class Maker:
    def __init__(self, ident, mid, rng):
        self.id = ident
        self.bid = mid - rng.randint(1, 8)
        self.ask = mid + rng.randint(1, 8)
        self.bidsize = rng.randint(1, 20) * 100
        self.asksize = rng.randint(1, 20) * 100

    def move(self, rng, mid):
        # Every maker quotes around the book's one mid, so the book never crosses: its bids stay
        # below the mid and its asks above it.
        self.bid = max(1, mid - rng.randint(1, 8))
        self.ask = mid + rng.randint(1, 8)
        self.bidsize = rng.randint(1, 20) * 100
        self.asksize = rng.randint(1, 20) * 100

    def quote_outside(self, rng, bid, ask):
        """A quote at or outside the inside quote: the bid at most the inside bid, the ask at
        least the inside ask."""
        self.bid = max(1, bid - rng.randint(0, 7))
        self.ask = ask + rng.randint(0, 7)
        self.bidsize = rng.randint(1, 20) * 100
        self.asksize = rng.randint(1, 20) * 100

    def inside(self, bid, ask):
        """True when the maker bids above the inside bid or offers below the inside ask."""
        return self.bid > bid or self.ask < ask


def maker_ids(n):
    """Four-letter market maker ids, the same for every run: MMAA, MMAB, ..."""
    letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'
    return ['MM' + letters[i // 26 % 26] + letters[i % 26] for i in range(n)]


class Book:
    def __init__(self, conn, symbol, makers, rate, seed, quote=None):
        self.conn = conn
        self.symbol = symbol
        self.rate = rate
        self.rng = random.Random(seed)
        self.quote = quote      # the demo market's quote of the symbol, which the makers follow
        self.mid = 16330
        self.makers = [Maker(i, self.mid, self.rng) for i in maker_ids(makers)]
        if quote is not None:
            bid, ask = quote.bid, quote.ask
            for m in self.makers:
                m.quote_outside(self.rng, bid, ask)
        self.steps = 0

    def now(self):
        return OPEN_SECONDS + self.steps * (1.0 / self.rate if self.rate else 1.0)

    def snapshot(self):
        return (book_edge(44, self.symbol) + b''.join(maker_row(self.symbol, m, self.now()) for m in self.makers) +
                book_edge(45, self.symbol))

    def step(self):
        self.steps += 1
        if self.quote is not None:
            return self.follow_quote()
        if self.steps % 8 == 0:
            m = self.rng.choice(self.makers)
            return print_record(self.symbol, self.rng.choice((m.bid, m.ask)), self.rng.randint(1, 10) * 100,
                                self.now())
        if self.steps % 16 == 0:
            self.mid = max(10, self.mid + self.rng.choice((-1, 1)))
        m = self.rng.choice(self.makers)
        m.move(self.rng, self.mid)
        return maker_record(self.symbol, m)

    def follow_quote(self):
        """One maker quotes again about the market's inside quote, and so does every maker the
        quote has moved past."""
        market = kdpeer_market.MARKET
        if market is not None:
            with market.lock:
                return self.requote(self.rng.choice(self.makers))
        return self.requote(self.rng.choice(self.makers))

    def requote(self, chosen=None):
        """The records of the chosen maker quoting again and of every maker inside the quote
        (the market calls it with its lock held as it moves the quote)."""
        bid, ask = self.quote.bid, self.quote.ask
        out = b''
        for m in self.makers:
            if m is chosen or m.inside(bid, ask):
                m.quote_outside(self.rng, bid, ask)
                out += maker_record(self.symbol, m)
        return out

    def run(self):
        while self.conn.open and self.rate > 0:
            time.sleep(1.0 / self.rate)
            try:
                self.conn.send_plain(self.step())
            except OSError:
                return


def serve(conn, symbol, makers, rate, quote=None):
    books = getattr(conn, 'level2_books', None)
    if books is None:
        books = conn.level2_books = {}
    if symbol in books:
        books[symbol].rate = 0   # a second request starts the book again
    book = books[symbol] = Book(conn, symbol, makers, rate, seed=len(symbol) * 31 + makers, quote=quote)
    conn.send_plain(book.snapshot())
    if rate > 0:
        threading.Thread(target=book.run, daemon=True).start()


def requested_symbols(conn):
    with conn.lock:
        bodies = [b for t, b in conn.frames if t == 5 and len(b) >= 80]
    return [b[0:80].split(b'\0', 1)[0].decode('latin-1').upper() for b in bodies]


def on_frame(conn, t, body):
    """Called by the peer for every frame a client sends."""
    if t != 5 or len(body) < 80:
        return
    symbol = body[0:80].split(b'\0', 1)[0].decode('latin-1').upper()
    config = getattr(conn.listener, 'level2', None)
    if config is not None:
        serve(conn, symbol, config[0], config[1])
    elif kdpeer_market.MARKET is not None and symbol in dict(kdpeer_market.SYMBOLS):
        serve(conn, symbol, DEMO_MAKERS, DEMO_RATE, kdpeer_market.MARKET.quotes.get(symbol))
    elif kdpeer_market.MARKET is not None and getattr(kdpeer_market.MARKET.quotes.get(symbol.rstrip('#')), 'rtype', 0) == 12:
        serve_option(conn, symbol, kdpeer_market.MARKET.quotes[symbol.rstrip('#')])


def command(listener, conn, w):
    """level2 NAME MAKERS RATE: books for this listener's requests from now on, and at once for
    the newest one already received."""
    makers, rate = int(w[2]), float(w[3])
    if makers == 0:             # level2 NAME 0 0: off again
        listener.level2 = None
        for book in getattr(conn, 'level2_books', {}).values():
            book.rate = 0
        return 'OK'
    if makers > 500 or rate < 0:
        return 'ERR makers 0-500, rate 0 or more'
    listener.level2 = (makers, rate)
    done = []
    if conn is not None:
        for symbol in dict.fromkeys(requested_symbols(conn)):
            serve(conn, symbol, makers, rate)
            done.append(symbol)
    return 'OK ' + ','.join(done)


# An option's book: the option exchanges quote about the option's national quote, and the whole
# book is sent again at every change (a maker's row updated in place), so that the books of a
# strategy's legs move at the exchanges' rates.
OPTION_EXCHANGES = ['ISE', 'CBO', 'PHS', 'AMX', 'BOX']
OPTION_RATE = 2


class OptionBook:
    def __init__(self, conn, symbol, quote):
        self.conn, self.symbol, self.quote = conn, symbol, quote
        self.rng = random.Random(sum(map(ord, symbol)))
        self.rate = OPTION_RATE
        self.steps = 0
        self.makers = []
        for ident in OPTION_EXCHANGES:
            m = Maker(ident, 100, self.rng)
            self.makers.append(m)
        for m in self.makers:
            self.requote(m)

    def requote(self, m=None):
        """One exchange quotes again about the option's quote; called by the market without a maker
        after the option requotes (the next snapshot carries the book, nothing is added then)."""
        if m is None:
            return b''
        bid, ask = self.quote.bid, self.quote.ask
        m.bid = max(1, bid - self.rng.randint(0, 3) * 5)
        m.ask = ask + self.rng.randint(0, 3) * 5
        m.bidsize = self.rng.randint(1, 50)
        m.asksize = self.rng.randint(1, 50)
        return b''

    def align(self):
        """The national quote is the best of the exchanges' quotes: the best bid and the best ask
        are the option's own (the highest bidder and the lowest offerer quote them), no exchange
        bids above it or offers below it. A book that drifted from a national quote that moved
        since its exchanges quoted would show a best offer no exchange has, or an implied NBBO
        above every exchange's bid."""
        bid, ask = self.quote.bid, self.quote.ask
        for m in self.makers:
            m.bid = min(m.bid, bid)
            m.ask = max(m.ask, ask)
        max(self.makers, key=lambda m: (m.bid, m.bidsize)).bid = bid
        min(self.makers, key=lambda m: (m.ask, -m.asksize)).ask = ask

    def snapshot(self):
        seconds = OPEN_SECONDS + self.steps
        self.align()
        return (book_edge(44, self.symbol) + b''.join(maker_row(self.symbol, m, seconds) for m in self.makers) +
                book_edge(45, self.symbol))

    def run(self):
        while self.conn.open and self.rate > 0:
            time.sleep(1.0 / self.rate)
            self.steps += 1
            self.requote(self.rng.choice(self.makers))
            try:
                self.conn.send_plain(self.snapshot())
            except OSError:
                return


def serve_option(conn, symbol, quote):
    books = getattr(conn, 'level2_books', None)
    if books is None:
        books = conn.level2_books = {}
    if symbol in books:
        books[symbol].rate = 0
    book = books[symbol] = OptionBook(conn, symbol, quote)
    conn.send_plain(book.snapshot())
    threading.Thread(target=book.run, daemon=True).start()
