"""A cancel/replace as the order server reads it: the newest 533 on a trading slot taken as a
replace of a working order. Written from the message layouts alone (the trade record's order
number at 88 names the order replaced; its pending shares at 244 are that order's leaves).

  cxlrep NAME        'orderno=..;leaves=..;shares=..;display=..;price=..;offset=..;kind=..;
                      action=..;mmid=..;account=..;user=..;domain=..;symbol=..', or 'ERR none'
"""
import struct

import kdpeer_sent


def decode_replace(body):
    if len(body) != 800:
        return 'len=%d;bad=length' % len(body)
    t = kdpeer_sent.text_at
    items = [
        ('orderno', t(body, 88, 20)),
        ('leaves', '%d' % struct.unpack_from('<I', body, 244)[0]),
        ('shares', '%d' % struct.unpack_from('<I', body, 112)[0]),
        ('display', '%d' % struct.unpack_from('<i', body, 116)[0]),
        ('price', '%.4f' % struct.unpack_from('<f', body, 124)[0]),
        ('offset', '%.4f' % struct.unpack_from('<f', body, 136)[0]),
        ('kind', '%d' % body[154]),
        ('action', '%d' % body[153]),
        ('mmid', t(body, 408, 24)),
        ('account', t(body, 16, 16)),
        ('user', t(body, 0, 16)),
        ('domain', t(body, 32, 16)),
        ('symbol', t(body, 50, 20)),
    ]
    return ';'.join('%s=%s' % kv for kv in items)


def command(conn, w):
    """cxlrep: the newest 533 of the connection, decoded as a replace."""
    with conn.lock:
        bodies = [b for ft, b in conn.frames if ft == 533]
    if not bodies:
        return 'ERR none'
    return 'OK ' + decode_replace(bodies[-1])
