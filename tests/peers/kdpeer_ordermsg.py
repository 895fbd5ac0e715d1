"""Structured order texts and the cancel messages, as the order server sees them, written from
the message descriptions alone (never from the client's code).

Structured text: list group name[a,b], sorted group name(a,b), hash group name{a,b}, text
name="value" (the twelve characters "(),<=>[\\]{} and the double quote escaped with a backslash)
and byte field name<count,length,bytes>.

Cancels (little-endian, texts NUL-padded):
  504 (408 bytes): user 0/16, account 16/16, domain 32/18, symbol 50/20, order number 88/20
  519 (416 bytes): kind 0/4 (1 change to market, 2 cancel away), zero 4/4, the 504 record at 8
  590 (56 bytes):  domain 0/16, account 16/16, user 32/16, kind 48/4, batch 52/4

Control commands (no client needed unless said):
  ordermsg pair STRATEGY DIRECTION CLIP1 CLIP2 SEED1 SEED2
                               the PairOrder line of two legs, each holding ClipQty and an
                               800-byte trade record of trade_bytes(SEED), in hex
  ordermsg read HEX            the text read back: path=value items joined by ';' (a byte field
                               as <count,length,hex>), or ERR
  cancel NAME TYPE             (a client) the fields of the newest 504, 519 or 590 received
"""
import struct


def trade_bytes(seed):
    return bytes((int(seed) + 7 * i) & 0xFF for i in range(800))


# ---------------------------------------------------------------- writer
SPECIAL = set('"(),<=>[\\]{}')


def quote(v):
    return '"' + ''.join('\\' + ch if ch in SPECIAL else ch for ch in v) + '"'


class Node:
    def __init__(self, kind, name, value=None, count=0):
        self.kind = kind          # 'list', 'sorted', 'hash', 'text', 'blob'
        self.name = name
        self.value = value        # str for text, bytes for blob
        self.count = count
        self.children = []


def write(node):
    if node.kind == 'text':
        return (node.name + '=' + quote(node.value)).encode('latin-1')
    if node.kind == 'blob':
        return (node.name + '<%d,%d,' % (node.count, len(node.value))).encode('latin-1') + \
            node.value + b'>'
    brackets = {'list': b'[]', 'sorted': b'()', 'hash': b'{}'}[node.kind]
    return node.name.encode('latin-1') + brackets[:1] + \
        b','.join(write(c) for c in node.children) + brackets[1:]


def pair_line(strategy, direction, clip1, clip2, seed1, seed2):
    root = Node('list', 'PairOrder')
    root.children = [Node('text', 'Strategy', strategy), Node('text', 'Direction', direction)]
    for n, clip, seed in ((1, clip1, seed1), (2, clip2, seed2)):
        leg = Node('list', 'Leg%d' % n)
        leg.children = [Node('text', 'ClipQty', clip),
                        Node('blob', 'BigTradeRec', trade_bytes(seed), 1)]
        root.children.append(leg)
    return write(root)


# ---------------------------------------------------------------- reader
class ParseError(Exception):
    pass


def read(data):
    """The tree of a text: a recursive reader over the same grammar (well-formed texts only)."""
    pos = [0]

    def peek():
        return data[pos[0]:pos[0] + 1]

    def name():
        start = pos[0]
        while pos[0] < len(data) and data[pos[0]:pos[0] + 1] not in (b'[', b'(', b'{', b'=', b'<',
                                                                     b',', b']', b')', b'}'):
            pos[0] += 1
        return data[start:pos[0]].decode('latin-1')

    def value():
        if peek() != b'"':
            raise ParseError('value without quotes')
        pos[0] += 1
        out = bytearray()
        while True:
            if pos[0] >= len(data):
                raise ParseError('text ends inside quotes')
            ch = data[pos[0]:pos[0] + 1]
            if ch == b'\\':
                out += data[pos[0] + 1:pos[0] + 2]
                pos[0] += 2
            elif ch == b'"':
                pos[0] += 1
                return out.decode('latin-1')
            else:
                out += ch
                pos[0] += 1

    def number():
        start = pos[0]
        while data[pos[0]:pos[0] + 1] not in (b',', b''):
            pos[0] += 1
        n = int(data[start:pos[0]] or b'0')
        pos[0] += 1
        return n

    def node():
        nm = name()
        ch = peek()
        pos[0] += 1
        if ch == b'=':
            return Node('text', nm, value())
        if ch == b'<':
            count = number()
            length = number()
            b = data[pos[0]:pos[0] + length]
            pos[0] += length
            if peek() != b'>':
                raise ParseError('byte field without its closer')
            pos[0] += 1
            return Node('blob', nm, b, count if length else 0)
        kinds = {b'[': ('list', b']'), b'(': ('sorted', b')'), b'{': ('hash', b'}')}
        if ch not in kinds:
            raise ParseError('unexpected %r' % ch)
        kind, closer = kinds[ch]
        g = Node(kind, nm)
        if peek() == closer:
            pos[0] += 1
            return g
        while True:
            g.children.append(node())
            ch = peek()
            pos[0] += 1
            if ch == closer:
                return g
            if ch != b',':
                raise ParseError('expected , or closer')

    return node()


def flatten(node, prefix=''):
    path = prefix + node.name
    if node.kind == 'text':
        return [path + '=' + node.value]
    if node.kind == 'blob':
        return [path + '=<%d,%d,%s>' % (node.count, len(node.value), node.value.hex())]
    out = [path + '/' + node.kind]
    for c in node.children:
        out += flatten(c, path + '.')
    return out


def command(w):
    """ordermsg ...: answers one line."""
    if len(w) >= 7 and w[0] == 'pair':
        return 'OK ' + pair_line(*w[1:7]).hex()
    if len(w) >= 2 and w[0] == 'read':
        try:
            return 'OK ' + ';'.join(flatten(read(bytes.fromhex(w[1]))))
        except (ParseError, ValueError, IndexError) as e:
            return 'ERR %s' % e
    return 'ERR unknown ordermsg command'


# ---------------------------------------------------------------- cancels
def field(body, at, n):
    return body[at:at + n].split(b'\0', 1)[0].decode('latin-1')


def trade_fields(body):
    # Bytes 48 and 49 (the last two of the 18-byte domain) count among the others: a domain
    # of at most 15 characters leaves them 0.
    named = set(range(0, 48)) | set(range(50, 70)) | set(range(88, 108))
    other = sum(1 for i, b in enumerate(body[:408]) if b and i not in named)
    return ['user=' + field(body, 0, 16), 'account=' + field(body, 16, 16),
            'domain=' + field(body, 32, 18), 'symbol=' + field(body, 50, 20),
            'orderno=' + field(body, 88, 20), 'byte69=%d' % body[69], 'others=%d' % other]


def decode_cancel(t, body):
    """The fields of a 504, 519 or 590 body as 'name=value' items, or None."""
    if t == 504 and len(body) == 408:
        return ['len=408'] + trade_fields(body)
    if t == 519 and len(body) == 416:
        kind, zero = struct.unpack_from('<ii', body, 0)
        return ['len=416', 'kind=%d' % kind, 'zero=%d' % zero] + trade_fields(body[8:])
    if t == 590 and len(body) == 56:
        kind, batch = struct.unpack_from('<ii', body, 48)
        return ['len=56', 'domain=' + field(body, 0, 16), 'account=' + field(body, 16, 16),
                'user=' + field(body, 32, 16), 'kind=%d' % kind, 'batch=%d' % batch]
    return None


def cancel_command(c, w):
    """cancel NAME TYPE: the newest frame of the type, decoded."""
    t = int(w[2])
    with c.lock:
        bodies = [b for ft, b in c.frames if ft == t]
    if not bodies:
        return 'ERR none'
    items = decode_cancel(t, bodies[-1])
    if items is None:
        return 'ERR bad body of %d bytes' % len(bodies[-1])
    return 'OK ' + ';'.join(items)
