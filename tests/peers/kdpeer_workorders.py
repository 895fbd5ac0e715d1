"""The order-management store's server side (OMS mode 1): work orders (654, the 748-byte record at
16, the action at 8: 1 add or replace, 2 delete) and the orders placed under them (1553, the
800-byte trade record at 16), sent on the OMS link. Written from the record layouts alone.

  workorders NAME send           the demo book: a family of three (a parent with two children,
                                 one of which has a child), two more work orders and four orders
  workorders NAME wo ID PARENT SYMBOL ACCOUNT ACTION VOLUME [EXECUTED PENDING LEAVES TOTAL]
                                 one work order (654 action 1)
  workorders NAME del ID         654 action 2
  workorders NAME order NUMBER WO SYMBOL ACCOUNT ACTION SHARES STATUS [PENDING EXECUTED]
                                 one order (1553)

The demo (KDPEER_DEMO_WORKORDERS=1, set by tools/login-demo for a script with the line
"# peer: workorders"): the demo market's account login reply carries the OMS mode 1 bit (0x800),
and a second after the OMS link logs on the demo book follows on it (or, when no logon is seen,
four seconds after the account login on the account's link).
"""
import os
import struct
import threading
import time

import kdpeer_orders

WORK_ORDER, ORDER = 654, 1553
OMS_KEY = b'MPCR_XSYBRSU'   # the OMS link's gateway key
WO_BYTES, TRADE_BYTES = 748, 800


def _put(b, at, n, s):
    b[at:at + n] = kdpeer_orders.text(s, n - 1) + b'\0'


def work_order(wid, parent, symbol, account, action, volume, executed=0, pending=0, leaves=None, total=None,
               user='TRADER1', domain='DEMO1', price=0.0, name='', group=''):
    b = bytearray(WO_BYTES)
    struct.pack_into('<ii', b, 0, wid, parent)
    _put(b, 8, 16, user)
    _put(b, 40, 16, user)
    _put(b, 56, 16, domain)
    _put(b, 72, 16, account)
    _put(b, 106, 20, symbol)
    struct.pack_into('<i', b, 128, volume)
    struct.pack_into('<i', b, 136, volume if total is None else total)
    struct.pack_into('<i', b, 148, pending)
    if leaves is None:                           # what is neither executed nor pending
        leaves = max(volume - executed - pending, 0)
    struct.pack_into('<i', b, 164, leaves)
    struct.pack_into('<i', b, 176, executed)
    struct.pack_into('<f', b, 184, price)
    struct.pack_into('<b', b, 204, action)
    _put(b, 205, 11, name)
    struct.pack_into('<ii', b, 232, 20261228, 93015)
    _put(b, 248, 16, 'ARCA')
    _put(b, 324, 16, group)
    return bytes(b)


def trade(number, wid, symbol, account, action, shares, status, pending=0, executed=0, price=0.0,
          user='TRADER1', domain='DEMO1'):
    b = bytearray(TRADE_BYTES)
    _put(b, 0, 16, user)
    _put(b, 16, 16, account)
    _put(b, 32, 16, domain)
    _put(b, 50, 20, symbol)
    _put(b, 88, 20, number)
    struct.pack_into('<I', b, 108, wid)
    struct.pack_into('<I', b, 112, shares)
    struct.pack_into('<f', b, 124, price)
    struct.pack_into('<b', b, 153, action)
    struct.pack_into('<b', b, 157, status)
    _put(b, 163, 9, '20261228')
    _put(b, 172, 9, '09:31:02')
    _put(b, 225, 8, 'ARCA')
    struct.pack_into('<II', b, 244, pending, executed)
    if executed:
        struct.pack_into('<d', b, 272, price)
    return bytes(b)


def wo_frame(record, action=1):
    return kdpeer_orders.frame(WORK_ORDER, struct.pack('<iiii', 0, 0, action, 0) + record)


def order_frame(record):
    return kdpeer_orders.frame(ORDER, struct.pack('<iiii', 0, 0, 0, 0) + record)


def demo_frames(account='DEMO1'):
    """The demo book: 100 a parent with children 101 and 102, 103 under 101; 104 and 105 alone."""
    out = b''
    for w in [work_order(100, 0, 'IBM', account, 11, 1000, executed=300, leaves=700, name='Pension'),
              work_order(101, 100, 'IBM', account, 11, 600, executed=300, pending=100),
              work_order(102, 100, 'IBM', account, 11, 400, leaves=400),
              work_order(103, 101, 'IBM', account, 11, 200, executed=200),
              work_order(104, 0, 'MSFT', account, 12, 500, price=410.25),
              work_order(105, 0, 'AAPL', account, 13, 100)]:
        out += wo_frame(w)
    for t in [trade('WO0001', 101, 'IBM', account, 1, 300, 2, executed=300, price=151.5),
              trade('WO0002', 101, 'IBM', account, 1, 100, -1, pending=100, price=151.0),
              trade('WO0003', 103, 'IBM', account, 1, 200, 2, executed=200, price=151.25),
              trade('WO0004', 104, 'MSFT', account, 2, 200, 0, price=410.25)]:
        out += order_frame(t)
    return out


# The newest connection that logged on as the OMS link: the commands send on it.
OMS_CONN = [None]


def demo_on():
    return os.environ.get('KDPEER_DEMO_WORKORDERS') == '1'


def on_frame(conn, t, body):
    """The OMS link's logon (10 with 257 at 120, or the gateway login 5000 with the OMS key): in the
    demo, the book follows a second later."""
    direct = t == 10 and len(body) >= 124 and struct.unpack_from('<i', body, 120)[0] == 257
    gateway = t == 5000 and len(body) >= 64 and body[0:64].split(b'\0', 1)[0] == OMS_KEY
    if not direct and not gateway:
        return
    OMS_CONN[0] = conn
    if not demo_on():
        return

    def run():
        time.sleep(1.0)
        if conn.open and not getattr(conn, 'workorders_sent', False):
            conn.workorders_sent = True
            conn.send_plain(demo_frames())
    threading.Thread(target=run, daemon=True).start()


def start(conn, account):
    """After the account login, in the demo: the book on the OMS link once it has logged on, else
    on the account's link (the store takes the messages from either) four seconds later, when
    the store has started with the OMS link."""
    if not demo_on():
        return

    def run():
        time.sleep(4.0)
        target = OMS_CONN[0] if OMS_CONN[0] is not None and OMS_CONN[0].open else conn
        if target.open and not getattr(target, 'workorders_sent', False):
            target.workorders_sent = True
            target.send_plain(demo_frames(account))
    threading.Thread(target=run, daemon=True).start()


def command(conn, w):
    """workorders NAME ...: w starts after NAME; sent on the OMS link when one logged on."""
    if OMS_CONN[0] is not None and OMS_CONN[0].open:
        conn = OMS_CONN[0]
    op = w[0] if w else ''
    if op == 'send':
        conn.send_plain(demo_frames())
        return 'OK'
    if op == 'wo' and len(w) >= 7:
        a = w[1:]
        n = [int(x) for x in a[6:10]]
        executed, pending = (n + [0, 0])[0], (n[1:] + [0])[0]
        leaves = n[2] if len(n) > 2 else None
        total = n[3] if len(n) > 3 else None
        conn.send_plain(wo_frame(work_order(int(a[0]), int(a[1]), a[2], a[3], int(a[4]), int(a[5]),
                                            executed, pending, leaves, total)))
        return 'OK'
    if op == 'del' and len(w) >= 2:
        conn.send_plain(wo_frame(work_order(int(w[1]), 0, '', '', 0, 0), action=2))
        return 'OK'
    if op == 'order' and len(w) >= 8:
        a = w[1:]
        extra = [int(x) for x in a[7:9]] + [0] * (2 - len(a[7:9]))
        conn.send_plain(order_frame(trade(a[0], int(a[1]), a[2], a[3], int(a[4]), int(a[5]), int(a[6]),
                                          extra[0], extra[1])))
        return 'OK'
    return 'ERR unknown workorders command'
