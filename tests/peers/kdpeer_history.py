"""The history server's packed forms, for the peer's history downloads and the client's tests.

Written from the format descriptions alone, apart from the client, so a shared mistake shows:
- record packing by field layout (a record {u16 kind, u16 body length, body} packed field by
  field: number fields lose their leading and trailing zero bytes, text fields their empty tail;
  the packed record's kind has bit 15 set);
- the packed bar stream ({4 bytes, i32 n, bits}: dates and times as differences from the bar
  before, prices and volumes as floats without their leading exponent zeros and trailing
  mantissa zeros, widths carried from the value before).

Bits are written from the most significant bit of each byte down, then on to the next byte.

Control commands (no client needed):
  vfmpack W1,W2,... HEX        the record HEX packed with the layout (widths; negative: text)
  vfmunpack W1,W2,... HEX      a packed record expanded
  barpack HEX                  32-byte bars (date, time, open, high, low, close, volume, extra)
                               encoded as a packed bar block
"""
import struct


class Bits:
    def __init__(self):
        self.bits = []

    def put(self, bit, count=1):
        self.bits.extend([1 if bit else 0] * count)

    def put_value(self, value, width):
        """width bits of value, most significant first"""
        for i in range(width - 1, -1, -1):
            self.bits.append((value >> i) & 1)

    def put_byte(self, byte):
        self.put_value(byte, 8)

    def data(self):
        out = bytearray((len(self.bits) + 7) // 8)
        for i, b in enumerate(self.bits):
            if b:
                out[i // 8] |= 0x80 >> (i % 8)
        return bytes(out)


class BitSource:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def get(self):
        if self.pos >= len(self.data) * 8:
            raise ValueError('packed data ends early')
        b = (self.data[self.pos // 8] >> (7 - self.pos % 8)) & 1
        self.pos += 1
        return b

    def get_value(self, width):
        v = 0
        for _ in range(width):
            v = (v << 1) | self.get()
        return v


# ---------------------------------------------------------------- record packing
def _pack_number(out, field):
    if not any(field):
        out.put(0)
        return
    lead = next(i for i, c in enumerate(field) if c)
    trail = next(i for i, c in enumerate(reversed(field)) if c)
    top = field[lead] >> 7
    out.put(1)
    out.put(top, lead + 1)
    out.put(1 - top, trail + 1)
    for c in field[lead:len(field) - trail]:
        out.put_byte(c)


def _pack_text(out, field):
    if not field or field[0] == 0:
        out.put(0)
        return
    out.put(1)
    end = field.find(b'\0')
    text = field if end < 0 else field[:end + 1]
    for c in text:
        out.put_byte(c)


def pack_record(layout, record):
    kind, length = struct.unpack_from('<HH', record)
    body = record[4:4 + length]
    if sum(abs(w) for w in layout) != length:
        return bytes(record[:4 + length])
    out = Bits()
    at = 0
    for w in layout:
        field = body[at:at + abs(w)]
        at += abs(w)
        if w < 0:
            _pack_text(out, field)
        else:
            _pack_number(out, field)
    packed = out.data()
    return struct.pack('<HH', kind | 0x8000, len(packed)) + packed


def unpack_record(layout, record):
    kind, length = struct.unpack_from('<HH', record)
    src = BitSource(record[4:4 + length])
    body = bytearray()
    for w in layout:
        width = abs(w)
        field = bytearray(width)
        if w < 0:
            if src.get():
                for i in range(width):
                    field[i] = src.get_value(8)
                    if field[i] == 0:
                        break
        elif width and src.get():
            top = src.get()
            lead = 0
            while True:
                b = src.get()
                if b != top:
                    break
                lead += 1
            trail = 0
            while True:
                b = src.get()
                if b == top:
                    src.pos -= 1
                    break
                trail += 1
            for i in range(lead, width - trail):
                field[i] = src.get_value(8)
        elif not width:
            src.get()
        body += field
    return struct.pack('<HH', kind & 0x7FF, len(body)) + bytes(body)


# ---------------------------------------------------------------- packed bar stream
def _float_bits(f):
    return struct.unpack('<I', struct.pack('<f', f))[0]


def _trailing_zeros(v):
    n = 0
    while n < 32 and not (v >> n) & 1:
        n += 1
    return n


class _Widths:
    def __init__(self):
        self.date = self.time = 0
        self.price = (0, 0)
        self.volume = (0, 0)
        self.extra = (0, 0)


def _put_difference(out, value, width):
    value &= 0xFFFFFFFF
    if value.bit_length() <= width:
        out.put(1)
        out.put_value(value, width)
    else:
        out.put(0)
        out.put_value(value, 32)
    return value.bit_length()


def _put_float(out, bits, widths):
    exp_width, mant_width = widths
    out.put((bits >> 31) & 1)
    out.put((bits >> 30) & 1)
    exp_low = (bits >> 23) & 0x7F
    if exp_low.bit_length() <= exp_width:
        out.put(1)
        e = exp_width
    else:
        out.put(0)
        e = 7
    out.put_value(exp_low, e)
    mant = bits & 0x7FFFFF
    needed = 0 if mant == 0 else 23 - _trailing_zeros(mant)
    if needed <= mant_width:
        out.put(1)
        m = mant_width
    elif needed <= 11:
        out.put(0)
        out.put(1)
        m = 11
    else:
        out.put(0)
        out.put(0)
        m = 23
    out.put_value(mant >> (23 - m), m)
    # The next value's widths: those this value needed, its mantissa counted on the whole word.
    kept = (bits & ~((1 << (23 - m)) - 1)) & 0xFFFFFFFF
    mw = 0 if kept == 0 else max(0, 23 - _trailing_zeros(kept))
    return (exp_low.bit_length(), mw)


def _put_price_ref(out, bits, high_bits, low_bits, widths):
    if bits == high_bits:
        out.put(1)
        out.put(1)
    elif bits == low_bits:
        out.put(1)
        out.put(0)
    else:
        out.put(0)
        widths = _put_float(out, bits, widths)
    return widths


def encode_bars(bars):
    """bars: 32-byte records; the packed bar block (its first 4 bytes 0)"""
    out = Bits()
    w = _Widths()
    prev_date = prev_time = 0
    for bar in bars:
        date, time = struct.unpack_from('<II', bar)
        o, h, l, c, v, x = (struct.unpack_from('<I', bar, 8 + 4 * i)[0] for i in range(6))
        w.date = _put_difference(out, date - prev_date, w.date)
        w.time = _put_difference(out, time - prev_time, w.time)
        w.price = _put_float(out, l, w.price)
        if o == h == l == c:
            out.put(1)
        else:
            out.put(0)
            w.price = _put_float(out, h, w.price)
            w.price = _put_price_ref(out, o, h, l, w.price)
            w.price = _put_price_ref(out, c, h, l, w.price)
        w.volume = _put_float(out, v, w.volume)
        w.extra = _put_float(out, x, w.extra)
        prev_date, prev_time = date, time
    return struct.pack('<Ii', 0, len(bars)) + out.data()


def command(w):
    op = w[0]
    if op in ('vfmpack', 'vfmunpack'):
        layout = [int(x) for x in w[1].split(',') if x]
        data = bytes.fromhex(w[2] if len(w) > 2 else '')
        try:
            res = pack_record(layout, data) if op == 'vfmpack' else unpack_record(layout, data)
        except (ValueError, struct.error) as e:
            return 'ERR %s' % e
        return 'OK ' + res.hex()
    if op == 'barpack':
        data = bytes.fromhex(w[1] if len(w) > 1 else '')
        bars = [data[i:i + 32] for i in range(0, len(data) - len(data) % 32, 32)]
        return 'OK ' + encode_bars(bars).hex()
    return None


# ---------------------------------------------------------------- the history server's streams
# Message types by stream (0: the first, 1: the second): begin, information, bars, end.
_STREAM_TYPES = ((28, 27, 30, 25), (87, 106, 105, 107))
INFO_LAYOUT = [2] * 4 + [4] * 24 + [-20, -16, -16, -4, -6, -6, -8, -40]
NAME_LAYOUT = [-20, -12]


def _frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def _text(s, width):
    b = s.encode()[:width - 1]
    return b + bytes(width - len(b))


def packed_message(mtype, layout, body):
    """A record packed with the message type as its kind: the message itself."""
    rec = pack_record(layout, struct.pack('<HH', mtype, len(body)) + body)
    return _frame(struct.unpack_from('<H', rec)[0], rec[4:])


def name_message(mtype, name, suffix):
    return packed_message(mtype, NAME_LAYOUT, _text(name, 20) + _text(suffix, 12))


def info_message(mtype, fmt, symbol, exchange='NYSE', description='', scale=0, display=0):
    body = bytearray(220)
    struct.pack_into('<H', body, 0, display)
    struct.pack_into('<I', body, 12, scale)
    struct.pack_into('<I', body, 24, fmt)
    body[140:156] = _text(symbol, 16)
    body[160:166] = _text(exchange, 6)
    body[180:220] = _text(description, 40)
    return packed_message(mtype, INFO_LAYOUT, bytes(body))


def bar_messages(mtype, bars, block):
    out = b''
    for i in range(0, len(bars), block):
        out += _frame(mtype, encode_bars(bars[i:i + block]))
    return out


def daily_bars(count, first_day, seed):
    """Deterministic daily bars, one a day, prices on cents."""
    out = []
    price = 20 + seed % 50
    for i in range(count):
        price = max(1.0, price + ((i * 7 + seed) % 11 - 5) * 0.25)
        o, c = price, price + 0.5
        out.append(struct.pack('<IIffffff', first_day + i, 0, o, c + 0.25, o - 0.25, c,
                               float(1000 + i), 0.0))
    return out


def client_command(c, w):
    """hist NAME ...: history messages to the client. None when the word is not 'hist'."""
    if w[0] != 'hist':
        return None
    op = w[2]
    if op in ('begin', 'end'):             # hist NAME begin|end STREAM NAME SUFFIX
        t = _STREAM_TYPES[int(w[3])][0 if op == 'begin' else 3]
        c.send_plain(name_message(t, w[4], w[5] if len(w) > 5 else ''))
    elif op == 'info':                     # hist NAME info STREAM FORMAT SYMBOL [DESCRIPTION]
        c.send_plain(info_message(_STREAM_TYPES[int(w[3])][1], int(w[4]), w[5], 'NYSE',
                                  ' '.join(w[6:])))
    elif op == 'bars':                     # hist NAME bars STREAM BLOCK HEX: 32-byte bars
        data = bytes.fromhex(w[5])
        bars = [data[i:i + 32] for i in range(0, len(data) - len(data) % 32, 32)]
        c.send_plain(bar_messages(_STREAM_TYPES[int(w[3])][2], bars, int(w[4])))
    elif op in ('count', 'progress'):      # hist NAME count|progress TEXT: 48 or 49
        c.send_plain(_frame(48 if op == 'count' else 49, _text(w[3], 32)))
    elif op == 'fix':                      # hist NAME fix SYMBOL HEXBAR: message 111
        rec = bytes(2) + _text(w[3], 22)
        c.send_plain(_frame(111, rec + bytes.fromhex(w[4])[:32]))
    elif op == 'gen':                      # hist NAME gen COUNT BARS BLOCK [PREFIX]: whole
        count, nbars, block = int(w[3]), int(w[4]), int(w[5])   # series on stream 1, made
        prefix = w[6] if len(w) > 6 else 'S'                    # ready for 'go NAME'
        bars = bar_messages(30, daily_bars(nbars, 730000, 0), block)  # the same bars for all
        c.prepared = []
        total = 0
        for k in range(count):
            sym = '%s%d' % (prefix, k)
            out = (_frame(48, _text(sym + '.US1', 32)) + name_message(28, sym, '.US1') +
                   info_message(27, 3, sym) + bars +
                   name_message(25, sym, '.US1') + _frame(49, _text(sym + '.US1', 32)))
            total += len(out)
            c.prepared.append(c.codec.encode(out))
        return 'OK %d' % total
    elif op == 'mini':                     # hist NAME mini INDEX KIND COUNT [HH:MM:PRICE:VOL ..]
        c.send_plain(_frame(48, mini_reply(w[3:])))   # [cut=N]: message 48's mini-chart reply
    elif op == 'minireq':                  # hist NAME minireq: the newest request, decoded
        with c.lock:
            bodies = [b for ft, b in c.frames if ft == 48]
        return 'OK ' + (decode_mini_request(bodies[-1]) if bodies else '')
    else:
        return 'ERR unknown hist command'
    return 'OK'


# ---------------------------------------------------------------- the mini-chart series (48)
# The request's 76 bytes: index at 4, kind at 8, points wanted at 12, start and end times
# (hours in the top byte, minutes in the next) at 16 and 20, the symbol at 34 (22 bytes), the
# history suffix at 56 (5 bytes); every other byte zero.
_MINI_REQUEST_FIELDS = ((4, 4), (8, 4), (12, 4), (16, 4), (20, 4), (34, 22), (56, 5))


def decode_mini_request(b):
    if len(b) != 76:
        return 'length=%d' % len(b)
    index, kind, points, start, end = struct.unpack_from('<iiiII', b, 4)
    covered = set()
    for at, n in _MINI_REQUEST_FIELDS:
        covered.update(range(at, at + n))
    symbol = b[34:56]
    suffix = b[56:61]
    # A text's bytes after its zero belong to it, but must be zero too.
    loose = [i for i in range(76) if b[i] and i not in covered]
    loose += [34 + i for i in range(symbol.find(b'\0') + 1, 22) if symbol.find(b'\0') >= 0 and symbol[i]]
    return ('index=%d;kind=%d;points=%d;start=%08X;end=%08X;symbol=%s;suffix=%s;terminated=%d;zero=%s' %
            (index, kind, points, start, end, symbol.split(b'\0', 1)[0].decode('latin-1'),
             suffix.split(b'\0', 1)[0].decode('latin-1'), 1 if b'\0' in symbol and suffix[4] == 0 else 0,
             ','.join(str(i) for i in loose)))


def mini_reply(w):
    """The body of a reply: the frame's offsets 4 index, 56 kind, 76 count, 80 on 64-byte points
    (byte 6 minute, 7 hour, 20 price, 24 volume)."""
    index, kind, count = int(w[0]), int(w[1]), int(w[2])
    cut = 0
    points = b''
    for item in w[3:]:
        if item.startswith('cut='):
            cut = int(item[4:])
            continue
        hh, mm, price, vol = item.split(':')
        pt = bytearray(64)
        pt[6], pt[7] = int(mm), int(hh)
        struct.pack_into('<ffffff', pt, 8, float(price), float(price), float(price), float(price),
                         float(vol), 0.0)
        points += bytes(pt)
    body = bytearray(76)
    struct.pack_into('<i', body, 0, index)
    struct.pack_into('<i', body, 52, kind)
    struct.pack_into('<i', body, 72, count)
    body = bytes(body) + points
    return body[:len(body) - cut] if cut else body
