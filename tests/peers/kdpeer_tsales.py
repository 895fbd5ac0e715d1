"""Time and Sales on the server peer: the answer to the feed request 2 (a symbol's recent prints,
or a past period's) in message 120 blocks, and the day of prints they come from. Written from the
protocol, apart from the client code.

Request 2 (body offsets, little-endian): symbol text at 0 (80 bytes), the symbol's feed record type
at 80 and suffix letter at 81, start date YYYYMMDD at 100 (0: the recent prints), start time
HHMMSS at 108, end time HHMM at 112, prints wanted at 116, the window at 120 and again at 124.

Message 120: a 44-byte head {record type (1), suffix (1), symbol (22), print count, copy flag, end
flag, target window, 0} and 44-byte prints: a trade {3, 0, 0, 0, time HHMMSS, 0, size, price
(float), sale condition (u16), condition (u16), 0, 0, exchange letter at 32}, a quote {2, ...,
time, 0, bid (float), bid size, ask (float), ask size, quote condition (u16) at 28, market maker id
at 32 (8 bytes), exchange letter at 40}. The answer echoes the request's window; its last block
has the end flag. Prints of the recent answer come newest first, of a period oldest first.

Top Ten: the feed request 23 names a list (text at body offset 0); the answer is message 18
{list name (20 bytes), ten symbols of 20 bytes}, packed by the field layout (eleven 20-byte texts)
for the lists whose name begins with "Int3" and plain for the others. A list of the demo's
symbols, the same for every name.
"""
import struct

BLOCK = 50          # prints per message 120
DAY_PRINTS = 600    # a symbol's prints before the demo market opens: from 04:00, every 30 seconds


def frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def cstr(b, off, n):
    return b[off:off + n].split(b'\0', 1)[0].decode(errors='replace')


def trade(time_hhmmss, size, price, sale=0, cond=0, exch='q'):
    p = bytearray(44)
    p[0] = 3
    struct.pack_into('<iiifHH', p, 4, time_hhmmss, 0, size, price, sale, cond)
    p[32] = ord(exch)
    return bytes(p)


def quote(time_hhmmss, bid, bid_size, ask, ask_size, cond=9, mmid='', exch='q'):
    p = bytearray(44)
    p[0] = 2
    struct.pack_into('<iififiH', p, 4, time_hhmmss, 0, bid, bid_size, ask, ask_size, cond)
    m = mmid.encode()[:7]
    p[32:32 + len(m)] = m
    p[40] = ord(exch)
    return bytes(p)


def clock(seconds):
    return (seconds // 3600) * 10000 + (seconds // 60 % 60) * 100 + seconds % 60


def day_prints(symbol):
    """The symbol's early prints, oldest first: (seconds since midnight, print). A trade every 30
    seconds from 04:00 (the demo market opens at 09:30), a best quote after every second trade and
    a market maker's quote after every fifth; the price walks about the demo market's price of
    the symbol (one made of its letters for another symbol)."""
    import kdpeer_market
    cents = dict(kdpeer_market.SYMBOLS).get(symbol)
    base = cents / 100.0 if cents else 20.0 + sum(symbol.encode()) % 80
    out = []
    for i in range(DAY_PRINTS):
        t = 4 * 3600 + 30 * i
        price = round(base + ((i * 7) % 11 - 5) * 0.05, 2)
        out.append((t, trade(clock(t), 100 * (1 + i % 5), price, sale=8)))
        if i % 2 == 1:
            out.append((t, quote(clock(t), price - 0.05, 3, price + 0.05, 4)))
        if i % 5 == 4:
            out.append((t, quote(clock(t), price - 0.10, 10, 0.0, 0, cond=41, mmid='GSCO')))
    return out


def answer(body):
    """The message 120 blocks that answer a request 2 body."""
    symbol = cstr(body, 0, 80)
    rtype, suffix = body[80], body[81]
    date = struct.unpack_from('<i', body, 100)[0]
    start, end, count, window = struct.unpack_from('<iiiI', body, 108)
    prints = day_prints(symbol)
    if date:
        lo = (start // 10000) * 3600 + (start // 100 % 100) * 60 if start else 0
        hi = (end // 100) * 3600 + (end % 100) * 60 + 59 if end else 24 * 3600
        chosen = [p for t, p in prints if lo <= t <= hi][:max(count, 0)]
    else:
        chosen = [p for t, p in reversed(prints)][:max(count, 0)]
    blocks = [chosen[i:i + BLOCK] for i in range(0, len(chosen), BLOCK)] or [[]]
    name = symbol.encode()[:19]
    out = b''
    for n, block in enumerate(blocks):
        head = bytearray(44)
        head[0], head[1] = rtype, suffix
        head[2:2 + len(name)] = name
        struct.pack_into('<iiiIi', head, 24, len(block), 0, 1 if n == len(blocks) - 1 else 0,
                         window, 0)
        out += frame(120, bytes(head) + b''.join(block))
    return out


TOP_TEN_SYMBOLS = ['IBM', 'MSFT', 'ORCL', 'INTC', 'CSCO', 'AAPL', 'DELL', 'HPQ', 'SUNW', 'AMD']
TOP_TEN_LAYOUT = [-20] * 11


def top_ten(name):
    body = name.encode()[:19].ljust(20, b'\0') + b''.join(s.encode().ljust(20, b'\0') for s in TOP_TEN_SYMBOLS)
    record = frame(18, body)
    if name.startswith('Int3'):
        import kdpeer_history
        record = kdpeer_history.pack_record(TOP_TEN_LAYOUT, record)
    return record


def on_frame(conn, t, body):
    if t == 2 and len(body) >= 128:
        conn.send_plain(answer(body))
    elif t == 23 and len(body) >= 80:
        conn.send_plain(top_ten(cstr(body, 0, 80)))
