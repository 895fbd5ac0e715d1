"""The order server's side of the Portfolio window: the trade export request (865, 300 bytes)
recorded and decoded with the request's own layout. Written from the message layout alone.

  tradeexport NAME last     the newest 865 decoded:
                            'len=..;code=..;type=..;domain=..;account=..;kind=..;zero=1|0'
  tradeexport NAME count    how many 865 arrived
"""
import struct

TRADE_EXPORT = 865


def _text(b, at, n):
    return b[at:at + n].split(b'\0', 1)[0].decode(errors='replace')


def decode_trade_export(body):
    if len(body) != 300:
        return 'len=%d;bad=length' % len(body)
    code, typ = struct.unpack_from('<ii', body, 0)
    kind = struct.unpack_from('<i', body, 40)[0]
    rest = bytearray(body)
    rest[0:44] = bytes(44)
    # The texts must end within their fields, with zeros after the end.
    for at in (8, 24):
        t = body[at:at + 16]
        end = t.find(b'\0')
        if end < 0 or any(t[end:]):
            return 'len=300;bad=text at %d' % at
    items = [('len', '300'), ('code', '%d' % code), ('type', '%d' % typ), ('domain', _text(body, 8, 16)),
             ('account', _text(body, 24, 16)), ('kind', '%d' % kind), ('zero', '1' if not any(rest) else '0')]
    return ';'.join('%s=%s' % kv for kv in items)


def command(conn, w):
    """tradeexport NAME ...: w starts after NAME."""
    op = w[0] if w else ''
    with conn.lock:
        bodies = [b for ft, b in conn.frames if ft == TRADE_EXPORT]
    if op == 'count':
        return 'OK %d' % len(bodies)
    if op == 'last':
        return 'OK ' + decode_trade_export(bodies[-1]) if bodies else 'ERR none'
    return 'ERR unknown tradeexport command'
