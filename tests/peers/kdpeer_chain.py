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
  450 / 452 (analytics data of a symbol / of the market) -> 451 / 453 with the key=value texts of
     the option analytics library ("dividend=0;divdays=0" and "rate=0.05").
Option quotes are type 12 records with bid and ask sizes; one option requotes every step,
around its value at the underlying's last price.
"""
import datetime
import math
import random
import struct

UNDERLYING = 'IBM'
STRIKES = [150, 155, 160, 165, 170, 175]
VOLATILITY = 0.30
RATE = 0.05


def _frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def _third_friday(year, month):
    d = datetime.date(year, month, 15)
    return d + datetime.timedelta(days=(4 - d.weekday()) % 7)


def expirations(today=None):
    today = today or datetime.date.today()
    out = []
    y, m = today.year, today.month
    for _ in range(2):
        m += 1
        if m > 12:
            y, m = y + 1, 1
        out.append(_third_friday(y, m))
    return out


def options(today=None):
    """(text, right, expiration date, strike) of every option of the chain."""
    out = []
    for exp in expirations(today):
        for i, k in enumerate(STRIKES):
            strike_letter = chr(ord('C') + i)
            out.append(('IBM' + chr(ord('A') + exp.month - 1) + strike_letter, 'C', exp, k))
            out.append(('IBM' + chr(ord('M') + exp.month - 1) + strike_letter, 'P', exp, k))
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

    def __init__(self, text, right, exp, strike, spot_cents, rng):
        self.symbol, self.right, self.exp, self.strike = text, right, exp, strike
        self.rtype = 12
        self.rng = rng
        self.requote(spot_cents)
        self.prev = self.last = (self.bid + self.ask) // 2
        self.volume = rng.randint(1, 50) * 10

    def requote(self, spot_cents):
        days = (self.exp - datetime.date.today()).days
        fair = max(5, int(round(value(self.right, spot_cents / 100.0, self.strike, days) * 100)))
        half = max(5, fair // 40)
        self.bid, self.ask = max(1, fair - half), fair + half
        self.bidsize = self.rng.randint(1, 30) * 100
        self.asksize = self.rng.randint(1, 30) * 100

    def _record(self, fields):
        body = bytes([self.rtype]) + self.symbol.encode()
        for tag, v in fields:
            body += tag.encode() + str(v).encode()
        return _frame(100, body)

    def full(self, now):
        return self._record([('f', 2), ('y', self.prev), ('o', self.prev), ('h', self.ask), ('l', self.bid),
                             ('c', self.last), ('v', self.volume), ('b', self.bid), ('a', self.ask),
                             ('j', self.bidsize), ('k', self.asksize)])

    def snapshot(self):
        return b''

    def quote_record(self):
        return self._record([('f', 2), ('b', self.bid), ('a', self.ask), ('j', self.bidsize), ('k', self.asksize)])


def option_quotes(spot_cents):
    rng = random.Random(84)
    return {text: OptionQuote(text, right, exp, k, spot_cents, rng) for text, right, exp, k in options()}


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


def _code(exp):
    return '%02d%02d' % (exp.year % 100, exp.month)


def _cstr(b, off, n):
    return b[off:off + n].split(b'\0')[0].decode('latin-1')


def on_frame(conn, t, body):
    """The chain's requests; True when the frame was one of them."""
    if t in (49, 72) and len(body) >= 124 and _cstr(body, 0, 80).upper() == UNDERLYING:
        index = struct.unpack_from('<i', body, 120)[0]
        conn.chain_index = index
        conn.chain_groups_left = set(_code(e) for e in expirations())
        out = _frame(51, bytes(2) + _text(UNDERLYING, 22) + struct.pack('<i', index))
        for exp in expirations():
            out += _frame(52, _text(_code(exp), 12) + _text('R', 4) + bytes(48) + struct.pack('<i', index))
        out += _frame(53, bytes(24) + struct.pack('<i', index))
        conn.send_plain(out)
        return True
    if t == 50 and len(body) >= 124 and _cstr(body, 0, 80).upper() == UNDERLYING:
        index, code = struct.unpack_from('<i', body, 120)[0], _cstr(body, 80, 20)
        out = b''
        for text, right, exp, k in options():
            if _code(exp) != code:
                continue
            b = bytearray(72)
            b[2:26] = _text(text + '#', 24)
            b[26:30] = _text('R', 4)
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
