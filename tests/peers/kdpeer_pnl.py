"""The P&L day of two accounts ('order NAME pnl ACCOUNT1 ACCOUNT2'): executions and order updates
(853, 857) of both accounts and their account blocks (556, 586), at once, built from the report
layout of kdpeer_orders (REPORT_FIELDS) and its block builder, never from the client's.

The reports carry the position figures the record store keeps for an order: the cumulative
quantity, amount and price of the position's side (opened 260, opencost 296, avgopen 312) and of the
closing side (closed 268, closecost 328, avgclose 344). Order numbers start with today's local
date, so that the orders count as today's.

  ACCOUNT1, IBM order 1: received without quantities (857), part filled 100 at 163.00, then
                         filled 300 for 48,960 (853, last price 163.30)
  ACCOUNT2, IBM order 2: bought 100 at 163.50 (853)
  ACCOUNT1, MSFT order 3: bought 100 at 374.20 (853)
  ACCOUNT2, MSFT order 4: sold 50 at 374.00 (853)
then the 556 block of ACCOUNT1 and the 586 block of ACCOUNT2.

The demo (KDPEER_DEMO_PNL=1, set by tools/login-demo for a script with the line "# peer: pnl")
plays the same reports on the account's order link a few seconds after its login (501), one
every kdpeer_blotter.STEP_SECONDS, for the login account and DEMO2. That link is the client's trading (CLS)
slot, which takes no executions: each report travels as a trade list of one record (558), as the
demo's blotter does (kdpeer_blotter.py).
"""
import os
import time

import kdpeer_blotter
import kdpeer_orders

START_SECONDS = 4.0
OTHER_ACCOUNT = 'DEMO2'
LIST_TYPE = 558

BASE = 'kind=2 format=0x200 stop=-1'
# (message, whose: 'A' the first account or 'B' the second, symbol, order, fields)
STEPS = [
    (857, 'A', 'IBM', 1, BASE + ' action=1 shares=300 price=163.00 state=0 pending=300 time=09:30:01'),
    (853, 'A', 'IBM', 1, BASE + ' action=1 shares=300 price=163.00 state=1 pending=200 executed=100 last=100 '
     'avg=163.00 lastpx=163.00 opened=100 opencost=16300 avgopen=163.00 time=09:30:02'),
    (853, 'A', 'IBM', 1, BASE + ' action=1 shares=300 price=163.30 state=2 executed=300 last=200 avg=163.20 '
     'lastpx=163.30 opened=300 opencost=48960 avgopen=163.30 time=09:30:03'),
    (853, 'B', 'IBM', 2, BASE + ' action=1 shares=100 price=163.50 state=2 executed=100 last=100 avg=163.50 '
     'lastpx=163.50 opened=100 opencost=16350 avgopen=163.50 time=09:30:04'),
    (853, 'A', 'MSFT', 3, BASE + ' action=1 shares=100 price=374.20 state=2 executed=100 last=100 avg=374.20 '
     'lastpx=374.20 opened=100 opencost=37420 avgopen=374.20 time=09:30:05'),
    (853, 'B', 'MSFT', 4, BASE + ' action=2 shares=50 price=374.00 state=2 executed=50 last=50 avg=374.00 '
     'lastpx=374.00 opened=50 opencost=18700 avgopen=374.00 time=09:30:06'),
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


def enabled():
    return os.environ.get('KDPEER_DEMO_PNL') == '1'


def start(conn, user, account, domain):
    """Plays the day on the account's order link in the background (nothing unless enabled)."""
    if not enabled():
        return
    print('pnl: %d reports for %s' % (len(STEPS), account), flush=True)
    reports = []
    for _, whose, symbol, n, fields in STEPS:
        pairs = ['user=' + user, 'domain=' + domain] + fields.split()
        reports.append(kdpeer_orders.report_frame(LIST_TYPE, account if whose == 'A' else OTHER_ACCOUNT, symbol,
                                                  order_no(n), pairs))

    kdpeer_blotter.play_later(conn, reports, START_SECONDS)
