"""The demo's batch orders (tools/login-demo --orders): every order record (533) that carries a
batch key (the trade record's word at 404: batch number in the high 16 bits, sub-batch in the
low 16) is written to the peer's log as "demo batch order KEY (HIGH:LOW): symbol=.. action=..
shares=.. price=.. route=..", and, once the order has been answered (853 numbered, 537), filled
at once: an 853 with the order's whole quantity executed at its price (the last price 10.00 for
a market order). A cancel-all request (590, 56 bytes) is written as "demo cancel all: kind=K
batch=KEY (HIGH:LOW) account=.. user=..", decoded by the layout below, never by the client's.

  590: domain 0/16, account 16/16, user 32/16, kind 48 (int32; 3 one batch), batch key 52 (int32)
  533 (800 bytes): user 0/16, account 16/16, symbol 50/20, route 72/8, order number 88/20,
       shares 112 (u32), display 116 (i32), price 124, stop 128, offset 136 (f32), account kind
       152, side 153, order kind 154, TIF 155, extended day 156, order flags 158, stop kind 160, expiration
       date 360 (i32), peg bits 388, batch key 404 (i32), code slots 579: 8 of (kind, number
       u16), manual time 724 (i32)

Control command (kdpeer.py 'batchsent NAME'): every batch order the connection received, in
order, as its log line without the "demo batch order " head, joined by " | ".
"""
import struct


def _text(b, at, n):
    return b[at:at + n].split(b'\0', 1)[0].decode('latin-1')


def _key(k):
    return '%d (%d:%d)' % (k, (k >> 16) & 0xFFFF, k & 0xFFFF)


def batch_key(body):
    return struct.unpack_from('<i', body, 404)[0] if len(body) >= 408 else 0


def order_line(body):
    """The log line of a batch order record, or None for an order without a batch key."""
    k = batch_key(body)
    if not k:
        return None
    price, stop = struct.unpack_from('<ff', body, 124)
    offset = struct.unpack_from('<f', body, 136)[0]
    slots = body[579:603]
    codes = ','.join('%d:%d' % (slots[i], slots[i + 1] | slots[i + 2] << 8)
                     for i in range(0, 24, 3) if slots[i])
    return ('demo batch order %s: symbol=%s action=%d shares=%d price=%g route=%s account=%s'
            ' kind=%d tif=%d ext=%d flags=0x%02x stopkind=%d peg=0x%02x stop=%g offset=%g display=%d'
            ' gtc=%d accttype=%d codes=%s mtime=%d') % (
        _key(k), _text(body, 50, 20), body[153], struct.unpack_from('<I', body, 112)[0], price,
        _text(body, 72, 8), _text(body, 16, 16), body[154], body[155], body[156], body[158],
        body[160], body[388], stop, offset, struct.unpack_from('<i', body, 116)[0],
        struct.unpack_from('<i', body, 360)[0], body[152], codes,
        struct.unpack_from('<i', body, 724)[0])


def sent_command(conn, w):
    """batchsent NAME: the batch orders received on the connection, decoded."""
    with conn.lock:
        bodies = [b for t, b in conn.frames if t == 533 and len(b) == 800]
    lines = [order_line(b) for b in bodies]
    return 'OK ' + ' | '.join(x[len('demo batch order '):] for x in lines if x)


def cancel_line(body):
    if len(body) != 56:
        return None
    kind, key = struct.unpack_from('<ii', body, 48)
    return 'demo cancel all: kind=%d batch=%s account=%s user=%s' % (kind, _key(key), _text(body, 16, 16),
                                                                     _text(body, 32, 16))


def fill_frame(answered, frame):
    """The fill of an answered order record (the 800 bytes the 853 carried): status 2, nothing
    open, the whole quantity executed (last shares too) at the order's price."""
    r = bytearray(answered)
    shares = struct.unpack_from('<I', r, 112)[0]
    price = struct.unpack_from('<f', r, 124)[0] or 10.0
    r[157] = 2
    struct.pack_into('<III', r, 244, 0, shares, shares)
    struct.pack_into('<dd', r, 272, price, price)
    return frame(853, bytes(16) + bytes(r))


def on_frame(conn, t, body, frame):
    """Logs batch orders and cancels; fills a batch order after the answer the order demo sent."""
    if t == 533 and len(body) == 800:
        line = order_line(body)
        if line:
            print(line, flush=True)
            answered = getattr(conn, 'answered', [])
            if getattr(conn, 'answer533', False) and answered:
                rec = bytearray(body)
                no = answered[-1].encode()
                rec[88:108] = no + bytes(20 - len(no))
                conn.send_plain(fill_frame(rec, frame))
    elif t == 590:
        line = cancel_line(body)
        if line:
            print(line, flush=True)
