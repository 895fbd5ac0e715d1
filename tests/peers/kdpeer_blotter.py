"""The demo's day of orders (KDPEER_DEMO_BLOTTER=1, set by tools/login-demo for a script with the
line "# peer: blotter"): a few seconds after the account login (501), that order link receives
order reports of the login account and of another account, one every STEP_SECONDS: new orders, part fills and fills, a reject, a cancel and a replace (count 2),
a stop, a trailing stop and a peg at offset 20.5, each carrying every field the order pages read:
shares (112), price (124), stop (128, -1 for none), offset (136), side (153), kind (154, 1
market), state (157), replace count (162), time (172), open (244), executed (248), cancelled
(256) and average price (272). Built from the report layout of kdpeer_orders (REPORT_FIELDS),
never from the client's.
The demo's one order link is the client's trading (CLS) slot, which takes no executions (853,
857): each report travels there as a trade list of one record (558), which the client stores and
publishes as it does an execution of the account monitor link. STEPS names the message each
report would be on the account monitor link.
"""
import os
import threading
import time

import kdpeer_orders

START_SECONDS = 6.0
STEP_SECONDS = 1.5
OTHER_ACCOUNT = 'DEMO2'
LIST_TYPE = 558

# (message, whose: 'A' the login account or 'B' the other, symbol, order, fields)
LIMIT = 'kind=2 stop=-1 format=0x400'
STEPS = [
    (857, 'A', 'IBM', 1, LIMIT + ' action=1 shares=500 price=163.10 state=-2 pending=500 time=09:31:02'),
    (857, 'A', 'IBM', 1, LIMIT + ' action=1 shares=500 price=163.10 state=0 pending=500 time=09:31:03'),
    (857, 'B', 'MSFT', 2, LIMIT + ' action=1 shares=100 price=373.00 state=0 pending=100 time=09:31:04'),
    (857, 'A', 'MSFT', 3, 'kind=1 stop=-1 format=0x400 action=2 shares=300 state=0 pending=300 time=09:31:05'),
    (853, 'A', 'MSFT', 3, 'kind=1 stop=-1 format=0x400 action=2 shares=300 state=2 executed=300 avg=374.05 '
     'last=300 time=09:31:06'),
    (857, 'A', 'AAPL', 4, 'kind=3 format=0x400 stopkind=1 stop=192.50 action=1 shares=200 state=-2 pending=200 '
     'time=09:31:07'),
    (853, 'A', 'IBM', 1, LIMIT + ' action=1 shares=500 price=163.10 state=1 pending=300 executed=200 avg=163.10 '
     'last=200 time=09:31:08'),
    (857, 'A', 'INTC', 5, LIMIT + ' action=1 shares=1000 price=47.00 offset=20.5 state=0 pending=1000 '
     'time=09:31:09'),
    (857, 'A', 'KO', 6, 'kind=3 format=0x400 stopkind=2 stop=0.50 action=2 shares=400 state=0 pending=400 '
     'time=09:31:10'),
    (857, 'A', 'JPM', 7, LIMIT + ' action=3 shares=100 price=169.00 state=8 time=09:31:11'),
    (853, 'A', 'IBM', 1, LIMIT + ' action=1 shares=500 price=163.10 state=2 executed=500 avg=163.08 last=300 '
     'time=09:31:12'),
    (857, 'A', 'INTC', 5, LIMIT + ' action=1 shares=1000 price=47.05 offset=20.5 state=0 replaces=2 '
     'pending=1000 time=09:31:13'),
    (857, 'A', 'AAPL', 4, 'kind=3 format=0x400 stopkind=1 stop=192.50 action=1 shares=200 state=4 canceled=200 '
     'time=09:31:14'),
]


def enabled():
    return os.environ.get('KDPEER_DEMO_BLOTTER') == '1'


def order_no(n):
    return '20261219-%06d' % (900 + n)


def frames(account, user='', domain='', other=OTHER_ACCOUNT):
    """The day's reports, in order, as frames for the trading link: the login's user and domain,
    the login account's orders or the other account's."""
    out = []
    for _, whose, symbol, n, fields in STEPS:
        pairs = ['user=' + user, 'domain=' + domain] + fields.split()
        out.append(kdpeer_orders.report_frame(LIST_TYPE, account if whose == 'A' else other, symbol, order_no(n),
                                              pairs))
    return out


def start(conn, user, account, domain):
    """Plays the day on the account's order link in the background (nothing unless enabled)."""
    if not enabled():
        return
    print('blotter: %d reports for %s' % (len(STEPS), account), flush=True)
    play_later(conn, frames(account, user, domain), START_SECONDS)


def play_later(conn, out, wait):
    """Sends the frames on the link in the background: the first after WAIT seconds, then one
    every STEP_SECONDS, until the link goes."""
    def run():
        time.sleep(wait)
        for f in out:
            try:
                conn.send_plain(f)
            except OSError:
                return
            time.sleep(STEP_SECONDS)
    threading.Thread(target=run, daemon=True).start()
