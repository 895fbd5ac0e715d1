"""The order entry demo's working orders as the desk works them: every new order (533) that the
demo answers is part filled (half its shares) four seconds after it arrived and filled four
seconds later, each step an 857 order update of the order's record, so that a Pending Orders
window shows the order arrive, part fill and leave. A cancel (504) of such an order before its
fill is answered with the order's update, cancelled. Built from the message layouts alone."""
import struct
import threading

import kdpeer_orders

PART_FILL_AFTER = 4.0
FILL_AFTER = 8.0


def _update(rec, state, executed, last):
    r = bytearray(rec)
    shares = struct.unpack_from('<I', r, 112)[0]
    price = struct.unpack_from('<f', r, 124)[0]
    r[157] = state & 0xFF
    struct.pack_into('<III', r, 244, shares - executed, executed, last)
    struct.pack_into('<dd', r, 272, price, price)
    return kdpeer_orders.frame(857, bytes(56) + bytes(r))


def _send(conn, key, state, fraction):
    with conn.lock:
        order = conn.pending_orders.get(key)
        if not order or order['done']:
            return
        rec = order['rec']
        shares = struct.unpack_from('<I', rec, 112)[0]
        executed = shares if fraction >= 1 else shares // 2
        last = executed - order['executed']
        order['executed'] = executed
        order['done'] = state == 2
    try:
        conn.send_plain(_update(rec, state, executed, last))
    except OSError:
        pass


def on_frame(conn, t, body):
    """Called for the demo's frames: keeps the new orders and plays their fills and cancels."""
    if not hasattr(conn, 'pending_orders'):
        conn.pending_orders = {}
        conn.pending_seen = 0
    if t == 533 and len(body) == 800:
        # The demo numbers its answers in order: this order's number is the answer of this index.
        index = conn.pending_seen
        conn.pending_seen += 1

        def start():
            answered = getattr(conn, 'answered', [])
            if index >= len(answered):
                return
            order_no = answered[index]
            rec = bytearray(body)
            rec[88:108] = order_no.encode()[:20] + bytes(20 - len(order_no.encode()[:20]))
            rec[392:400] = kdpeer_orders.session_of(order_no).ljust(8, b'\0')   # placed today
            spread = body[50:51] == b'~'
            if spread:
                # A spread's order (the complex parent of itself) stays working: it can be
                # replaced from the Pending Orders page.
                rec[551] |= 0x10 | 0x20
                rec[511:535] = order_no.encode()[:24].ljust(24, b'\0')
            with conn.lock:
                conn.pending_orders[order_no] = {'rec': bytes(rec), 'executed': 0, 'done': False}
            if spread:
                return
            threading.Timer(PART_FILL_AFTER, _send, (conn, order_no, 1, 0.5)).start()
            threading.Timer(FILL_AFTER, _send, (conn, order_no, 2, 1)).start()
        threading.Timer(0.5, start).start()
    elif t == 504 and len(body) == 408:
        order_no = body[88:108].split(b'\0', 1)[0].decode(errors='replace')
        with conn.lock:
            order = conn.pending_orders.get(order_no)
            if not order or order['done']:
                return
            order['done'] = True
            rec = order['rec']
        conn.send_plain(kdpeer_orders.cancelled_update(rec))
