"""The demo market's optionable underlying (kdpeer_market): IBM's listed options, so that the
Option Analysis window has a chain to show and price.

The chain: two expirations (the third Fridays of the next two months), strikes from 150 to 175
in steps of 5, a call and a put each. Option texts are the root "IBM", a month letter (calls A to
L, puts M to X by the expiration month), a strike letter (C for 150 on) and the "#" the client
gives type 12 records: IBMAC#, IBMMC# and so on.

Messages, as the feed reads them:
  49 or 72 (the chain request; the underlying's index at 120) -> 51 chain start (symbol at 2,
     index at 24), one 52 per expiration (code YYMM as text at 0, class at 12, index at 64) and
     53 (index at 24: ask for the series).
  50 (one group's series; its code as text at 80) -> one 55 per option (option text at 2, class
     at 26, code at 48, right "C" or "P" at 59, expiration YYYYMMDD at 60, strike at 64, index at
     68) and, after the last group, 56 (value "0" at 24, index at 36: every watcher).
  65 (a spread leg's option: root at 0, right at 80, expiration at 100, strike (float) at 104,
     entry number at 124) -> 67 (entry at 8, option text at 12, underlying at 31 and 51) when the
     chain has that option.
  450 / 452 (analytics data of a symbol / of the market) -> 451 / 453 with the key=value texts of
     the option analytics library ("dividend=0;divdays=0" and "rate=0.05").
Option quotes are type 12 records with bid and ask sizes; one option requotes every step,
around its value at the underlying's last price.

The chain comes from a short description (KDPEER_CHAIN, "R2 150-175/5" when unset): "R<n>" the
next n monthly expirations (third Fridays, group class "R", code YYMM), "W<n>" n weekly ones
(the coming Fridays that are no third Friday, class "W", code YYMMDD), "Q<n>" n quarterly ones
(the last weekday of the coming quarter months, class "Q", code YYMMDD), and "LOW-HIGH/STEP" the
strikes. Monthly options keep the root, month letter and strike letter; the others put the kind
and its number after the root (IBMW1AC#). Each option's quotes carry its exchange letters (the
letter after the b, a and t tags: one of a b c i p x by the option's place in the chain).

Command (kdpeer.py): "chain tick [OPTION]" requotes one option (the next in turn when none is
named) at the underlying's last price, a cent wider each time, and sends it to every feed
connection that asked for it; the answer is "OK OPTION BID ASK N": cents, N connections.
"""
import datetime
import math
import os
import random
import struct

UNDERLYING = 'IBM'
VOLATILITY = 0.30
RATE = 0.05
EXCHANGES = 'abcipx'


def _frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def _third_friday(year, month):
    d = datetime.date(year, month, 15)
    return d + datetime.timedelta(days=(4 - d.weekday()) % 7)


def _last_weekday(year, month):
    d = datetime.date(year + month // 12, month % 12 + 1, 1) - datetime.timedelta(days=1)
    while d.weekday() > 4:
        d -= datetime.timedelta(days=1)
    return d


def parse_description(text):
    """{'R': n, 'W': n, 'Q': n} and the strikes of a description; ValueError on a bad one."""
    kinds, strikes = {'R': 0, 'W': 0, 'Q': 0}, None
    for word in text.split():
        if word[0] in kinds and word[1:].isdigit():
            kinds[word[0]] = int(word[1:])
        elif '-' in word:
            span, _, step = word.partition('/')
            low, _, high = span.partition('-')
            low, high, step = float(low), float(high), float(step or 5)
            if step <= 0 or high < low or (high - low) / step > 2000:
                raise ValueError('bad strikes: ' + word)
            n = int(round((high - low) / step)) + 1
            strikes = [round(low + i * step, 2) for i in range(n)]
        else:
            raise ValueError('bad word: ' + word)
    if not strikes:
        raise ValueError('no strikes')
    return kinds, [int(k) if k == int(k) else k for k in strikes]


DESCRIPTION = os.environ.get('KDPEER_CHAIN', 'R2 150-175/5')
KINDS, STRIKES = parse_description(DESCRIPTION)


def series_groups(today=None):
    """(kind, number, expiration date, code) of every expiration of the chain, in date order."""
    today = today or datetime.date.today()
    out = []
    y, m = today.year, today.month
    for _ in range(KINDS['R']):
        m += 1
        if m > 12:
            y, m = y + 1, 1
        e = _third_friday(y, m)
        out.append(('R', 0, e, '%02d%02d' % (e.year % 100, e.month)))
    monthly = {g[2] for g in out}
    d, n = today + datetime.timedelta(days=1), 0
    while n < KINDS['W']:
        if d.weekday() == 4 and d != _third_friday(d.year, d.month) and d not in monthly:
            n += 1
            out.append(('W', n, d, d.strftime('%y%m%d')))
        d += datetime.timedelta(days=1)
    y, m, n = today.year, today.month, 0
    while n < KINDS['Q']:
        m += 1
        if m > 12:
            y, m = y + 1, 1
        if m % 3 == 0:
            n += 1
            e = _last_weekday(y, m)
            out.append(('Q', n, e, e.strftime('%y%m%d')))
    return sorted(out, key=lambda g: (g[2], g[0]))


def expirations(today=None):
    return [g[2] for g in series_groups(today)]


def _strike_tag(i, k):
    return chr(ord('C') + i) if i < 24 else '%d' % int(round(k * 100))


def options(today=None):
    """(text, right, expiration date, strike) of every option of the chain."""
    return [(text, right, exp, k) for text, right, exp, k, _, _ in chain_options(today)]


def chain_options(today=None):
    """options() with each option's group code and class."""
    out = []
    for kind, n, exp, code in series_groups(today):
        root = UNDERLYING if kind == 'R' else '%s%s%d' % (UNDERLYING, kind, n)
        for i, k in enumerate(STRIKES):
            tag = _strike_tag(i, k)
            out.append((root + chr(ord('A') + exp.month - 1) + tag, 'C', exp, k, code, kind))
            out.append((root + chr(ord('M') + exp.month - 1) + tag, 'P', exp, k, code, kind))
    return out


def _cnd(x):
    return 0.5 * (1 + math.erf(x / math.sqrt(2)))


def value(right, spot, strike, days):
    t = max(days, 1) / 365.0
    d1 = (math.log(spot / strike) + (RATE + VOLATILITY ** 2 / 2) * t) / (VOLATILITY * math.sqrt(t))
    d2 = d1 - VOLATILITY * math.sqrt(t)
    call = spot * _cnd(d1) - strike * math.exp(-RATE * t) * _cnd(d2)
    return call if right == 'C' else call - spot + strike * math.exp(-RATE * t)


class OptionQuote:
    """One option's quote in cents, priced from the underlying's last."""

    def __init__(self, text, right, exp, strike, spot_cents, rng, place=0, prev_spot_cents=None):
        self.symbol, self.right, self.exp, self.strike = text, right, exp, strike
        self.rtype = 12
        # The exchanges of the bid, the ask and the last trade.
        self.bidx = EXCHANGES[place % len(EXCHANGES)]
        self.askx = EXCHANGES[(place + 1) % len(EXCHANGES)]
        self.lastx = EXCHANGES[(place + 2) % len(EXCHANGES)]
        self.widen = 0
        self.rng = rng
        self.requote(spot_cents)
        self.last = (self.bid + self.ask) // 2
        # Yesterday's close: the same model at yesterday's close of the underlying, a day longer
        # to run, so that a volatility read from the closes is the market's 30 % too.
        self.prev = self.last
        if prev_spot_cents:
            days = (self.exp - datetime.date.today()).days + 1
            self.prev = max(5, int(round(value(self.right, prev_spot_cents / 100.0, self.strike, days) * 100)))
        self.volume = rng.randint(1, 50) * 10

    def requote(self, spot_cents):
        days = (self.exp - datetime.date.today()).days
        fair = max(5, int(round(value(self.right, spot_cents / 100.0, self.strike, days) * 100)))
        half = max(5, fair // 40)
        self.bid, self.ask = max(1, fair - half - self.widen), fair + half + self.widen
        self.bidsize = self.rng.randint(1, 30) * 100
        self.asksize = self.rng.randint(1, 30) * 100

    def _record(self, fields):
        body = bytes([self.rtype]) + self.symbol.encode()
        for tag, v in fields:
            body += tag.encode() + str(v).encode()
        return _frame(100, body)

    def full(self, now):
        return self._record([('f', 2), ('y', self.prev), ('o', self.prev), ('h', self.ask), ('l', self.bid),
                             ('c', self.last), ('v', self.volume), ('b' + self.bidx, self.bid),
                             ('a' + self.askx, self.ask), ('j', self.bidsize), ('k', self.asksize),
                             ('t' + self.lastx, self.last)])

    def snapshot(self):
        return b''

    def quote_record(self):
        return self._record([('f', 2), ('b' + self.bidx, self.bid), ('a' + self.askx, self.ask),
                             ('j', self.bidsize), ('k', self.asksize)])


def option_quotes(spot_cents, prev_spot_cents=None):
    rng = random.Random(84)
    return {text: OptionQuote(text, right, exp, k, spot_cents, rng, i, prev_spot_cents)
            for i, (text, right, exp, k) in enumerate(options())}


def step_moves(market):
    """One option of the chain requotes at the underlying's last: {symbol: record}."""
    under = market.quotes.get(UNDERLYING)
    chain = [q for q in market.quotes.values() if isinstance(q, OptionQuote)]
    if under is None or not chain:
        return {}
    q = chain[market.steps % len(chain)]
    q.requote(under.last)
    return {q.symbol: q.quote_record()}


def _text(s, n):
    return s.encode()[:n].ljust(n, b'\0')


def _cstr(b, off, n):
    return b[off:off + n].split(b'\0')[0].decode('latin-1')


def on_frame(conn, t, body):
    """The chain's requests; True when the frame was one of them."""
    if t in (49, 72) and len(body) >= 124 and _cstr(body, 0, 80).upper() == UNDERLYING:
        index = struct.unpack_from('<i', body, 120)[0]
        groups = series_groups()
        conn.chain_index = index
        conn.chain_groups_left = set(g[3] for g in groups)
        out = _frame(51, bytes(2) + _text(UNDERLYING, 22) + struct.pack('<i', index))
        for kind, _, _, code in groups:
            out += _frame(52, _text(code, 12) + _text(kind, 4) + bytes(48) + struct.pack('<i', index))
        out += _frame(53, bytes(24) + struct.pack('<i', index))
        conn.send_plain(out)
        return True
    if t == 50 and len(body) >= 124 and _cstr(body, 0, 80).upper() == UNDERLYING:
        index, code = struct.unpack_from('<i', body, 120)[0], _cstr(body, 80, 20)
        out = b''
        for text, right, exp, k, ocode, kind in chain_options():
            if ocode != code:
                continue
            b = bytearray(72)
            b[2:26] = _text(text + '#', 24)
            b[26:30] = _text(kind, 4)
            b[48:59] = _text(code, 11)
            b[59] = ord(right)
            struct.pack_into('<ifi', b, 60, exp.year * 10000 + exp.month * 100 + exp.day, float(k), index)
            out += _frame(55, bytes(b))
        left = getattr(conn, 'chain_groups_left', set())
        left.discard(code)
        if not left:
            out += _frame(56, bytes(24) + _text('0', 12) + struct.pack('<i', index))
        conn.send_plain(out)
        return True
    if t == 65 and len(body) >= 128 and _cstr(body, 0, 8).upper() == UNDERLYING:
        # A spread leg's option asked by its keys: answered with the option's text when the chain
        # has it (nothing otherwise, as for an option the feed does not know yet).
        right, exp = chr(body[80]), struct.unpack_from('<i', body, 100)[0]
        strike, entry = struct.unpack_from('<f', body, 104)[0], struct.unpack_from('<i', body, 124)[0]
        for text, r, e, k, _, kind in chain_options():
            if kind == 'R' and r == right and e.year * 10000 + e.month * 100 + e.day == exp and abs(k - strike) < 0.001:
                b = bytearray(70)
                struct.pack_into('<i', b, 8, entry)
                b[12:31] = _text(text + '#', 19)
                b[31:51] = _text(UNDERLYING, 20)
                b[51:70] = _text(UNDERLYING, 19)
                conn.send_plain(_frame(67, bytes(b)))
                break
        return True
    if t == 450 and len(body) >= 28:
        kinds = body[27]
        out = b''
        for kind, text in ((2, b'dividend=0;divdays=0'), (3, b'vol=30')):
            if kinds & (2 if kind == 2 else 4):
                head = body[0:4] + bytes(4) + bytes([2]) + body[8:27].ljust(19, b'\0')
                out += _frame(451, head + struct.pack('<I', len(text)) + bytes([kind]) + text)
        if out:
            conn.send_plain(out)
        return True
    if t == 452 and len(body) >= 8:
        text = b'rate=0.05'
        conn.send_plain(_frame(453, body[0:4] + bytes(4) + bytes([2]) + bytes(7) + struct.pack('<I', len(text)) + text))
        return True
    return False


def tick(market, name=None):
    """One option requoted a cent wider at the underlying's last: (option, record) or None."""
    chain = [q for q in market.quotes.values() if isinstance(q, OptionQuote)]
    under = market.quotes.get(UNDERLYING)
    if not chain or under is None:
        return None
    if name:
        q = market.quotes.get(name.rstrip('#'))
        if not isinstance(q, OptionQuote):
            return None
    else:
        market.chain_turn = getattr(market, 'chain_turn', -1) + 1
        q = chain[market.chain_turn % len(chain)]
    q.widen += 1
    q.requote(under.last)
    return q, q.quote_record()


def command(market, w):
    """chain tick [OPTION] (see the module's text)."""
    if not w or w[0] != 'tick':
        return 'ERR chain tick [OPTION]'
    if market is None:
        return 'ERR no demo market'
    with market.lock:
        got = tick(market, w[1] if len(w) > 1 else None)
        if got is None:
            return 'ERR no such option'
        q, rec = got
        conns = [c for c in market.conns if c.open and q.symbol in c.market_subs]
    for c in conns:
        try:
            c.send_plain(rec)
        except OSError:
            pass
    return 'OK %s %d %d %d' % (q.symbol, q.bid, q.ask, len(conns))
