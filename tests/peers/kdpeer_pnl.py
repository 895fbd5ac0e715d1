"""The P&L day of two accounts ('order NAME pnl ACCOUNT1 ACCOUNT2'): executions and order updates
(853, 857) of both accounts and their account blocks (556, 586), at once, built from the report
layout of kdpeer_orders (REPORT_FIELDS) and its block builder, never from the client's.

The reports carry the position figures the record store keeps for an order: the cumulative
quantity, amount and price of the position's side (posqty 260, posamt 296, pospx 312) and of the
closing side (closeqty 268, closeamt 328, closepx 344). Order numbers start with today's local
date, so that the orders count as today's.

  ACCOUNT1, IBM order 1: received without quantities (857), part filled 100 at 10.00, then filled
                         300 for 3,150 (853, last price 10.75)
  ACCOUNT2, IBM order 2: bought 100 at 11.00 (853)
  ACCOUNT2, MSFT order 3: sold 50 at 20.00 (853)
then the 556 block of ACCOUNT1 and the 586 block of ACCOUNT2.
"""
import time

import kdpeer_orders

BASE = 'kind=2 format=0x200 stop=-1'
# (message, whose: 'A' the first account or 'B' the second, symbol, order, fields)
STEPS = [
    (857, 'A', 'IBM', 1, BASE + ' action=1 shares=300 price=10.00 state=0 pending=300 time=09:30:01'),
    (853, 'A', 'IBM', 1, BASE + ' action=1 shares=300 price=10.00 state=1 pending=200 executed=100 last=100 '
     'avg=10.00 lastpx=10.00 posqty=100 posamt=1000 pospx=10.00 time=09:30:02'),
    (853, 'A', 'IBM', 1, BASE + ' action=1 shares=300 price=11.00 state=2 executed=300 last=200 avg=10.50 '
     'lastpx=10.75 posqty=300 posamt=3150 pospx=10.75 time=09:30:03'),
    (853, 'B', 'IBM', 2, BASE + ' action=1 shares=100 price=11.00 state=2 executed=100 last=100 avg=11.00 '
     'lastpx=11.00 posqty=100 posamt=1100 pospx=11.00 time=09:30:04'),
    (853, 'B', 'MSFT', 3, BASE + ' action=2 shares=50 price=20.00 state=2 executed=50 last=50 avg=20.00 '
     'lastpx=20.00 posqty=50 posamt=1000 pospx=20.00 time=09:30:05'),
]


def order_no(n):
    return '%s-%06d' % (time.strftime('%Y%m%d'), 700 + n)


def frames(first, second):
    """The day's frames for the order link, in order."""
    out = []
    for mtype, whose, symbol, n, fields in STEPS:
        account = first if whose == 'A' else second
        out.append(kdpeer_orders.report_frame(mtype, account, symbol, order_no(n), fields.split()))
    out.append(kdpeer_orders.frame(556, kdpeer_orders.block(296, first, '1')))
    out.append(kdpeer_orders.frame(586, kdpeer_orders.block(312, second, '2')))
    return out
