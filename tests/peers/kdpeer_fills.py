"""The demo's fills (KDPEER_DEMO_FILLS=1, set by tools/login-demo for a script with the line
"# peer: fills"): after the account login (501), the login account's own orders are filled, as an
order server reports them: on the account's trading link (the link whose registration, 525,
named the account: the client's account monitor slot), a new order (857, state 0), a part fill
and the fill (853, states 1 and 2, each with its last shares and price). A new order every
CYCLE_SECONDS, for a few minutes, so that a script that first switches the fill alerts on meets
the next one.
"""
import os
import threading
import time

import kdpeer_orders

START_SECONDS = 6.0
CYCLE_SECONDS = 4.0
STEP_SECONDS = 0.5
CYCLES = 40
SYMBOLS = [('IBM', 163.20), ('MSFT', 374.05), ('AAPL', 191.30)]
LIMIT = 'kind=2 stop=-1 format=0x400 action=1 shares=100'


def enabled():
    return os.environ.get('KDPEER_DEMO_FILLS') == '1'


def order_no(n):
    return time.strftime('%Y%m%d') + '-%06d' % (960 + n)


def cycle(n, user, account, domain):
    """The three reports of the n-th order: new, part filled (40 shares), filled (60 more)."""
    symbol, price = SYMBOLS[n % len(SYMBOLS)]
    head = ['user=' + user, 'domain=' + domain, LIMIT, 'price=%.2f' % price]
    px = 'avg=%.2f lastpx=%.2f' % (price, price)
    steps = [(857, 'state=0 pending=100 time=09:40:00'),
             (853, 'state=1 pending=60 executed=40 last=40 %s time=09:40:01' % px),
             (853, 'state=2 pending=0 executed=100 last=60 %s time=09:40:02' % px)]
    return [kdpeer_orders.report_frame(t, account, symbol, order_no(n), ' '.join(head + [f]).split())
            for t, f in steps]


def start(link, user, account, domain):
    """Plays the fills in the background (nothing unless enabled); link() answers the account's
    trading link, or None until its registration has come."""
    if not enabled():
        return
    print('fills: %d orders for %s' % (CYCLES, account), flush=True)

    def run():
        time.sleep(START_SECONDS)
        for n in range(CYCLES):
            conn = link()
            for f in cycle(n, user, account, domain) if conn else []:
                try:
                    conn.send_plain(f)
                except OSError:
                    return
                time.sleep(STEP_SECONDS)
            time.sleep(CYCLE_SECONDS)
    threading.Thread(target=run, daemon=True).start()
