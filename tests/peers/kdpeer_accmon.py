"""The account monitor's day on the monitor link, built from the message layouts alone.

The demo (KDPEER_DEMO_ACCMON=1, set by tools/login-demo for a script with the line
"# peer: accmon"): the first registration (525, account text at 48, the add byte at 72: 255
adds) on a link is answered with the server's account list (653) of the registered account and
DEMO2, both listed and tradable (byte 80 bit 0) with the list flags byte (83) 0x04; every account
registered for the first time then gets its day, one report every STEP_SECONDS: a working IBM
order (857), a part filled and then filled MSFT order (853). The first registration also brings
a day and overnight IBM position (559) of both accounts. The registrations stay readable with 'monitored' (kdpeer_monitor.py).
"""
import os
import threading
import time

import kdpeer_orders
import kdpeer_sent

OTHER_ACCOUNT = 'DEMO2'
STEP_SECONDS = 1.5
BASE = 'kind=2 format=0x200 stop=-1'


def enabled():
    return os.environ.get('KDPEER_DEMO_ACCMON') == '1'


def order_no(account, n):
    return '%s-%06d' % (time.strftime('%Y%m%d'), (800 if account == OTHER_ACCOUNT else 600) + n)


def list_frames(account):
    out = []
    for name in (account, OTHER_ACCOUNT):
        out.append(kdpeer_orders.frames(['account', 'trader1', name, 'DEMO', '05', '00', '00', '04']))
    return out


def position_frames(account):
    night = 300 if account != OTHER_ACCOUNT else 500
    return [kdpeer_orders.frame(559, kdpeer_orders.position(account, 'IBM', 0, 1, 100, 162.0, night, 158.0))]


def day_frames(account):
    """The account's order reports, in order."""
    steps = [
        (857, 'IBM', 1, BASE + ' action=1 shares=200 price=162.50 state=0 pending=200 time=09:31:00'),
        (857, 'MSFT', 2, BASE + ' action=1 shares=300 price=374.00 state=0 pending=300 time=09:31:05'),
        (853, 'MSFT', 2, BASE + ' action=1 shares=300 price=374.00 state=1 pending=200 executed=100 last=100 '
         'avg=374.00 lastpx=374.00 opened=100 opencost=37400 avgopen=374.00 time=09:31:10'),
        (853, 'MSFT', 2, BASE + ' action=1 shares=300 price=374.10 state=2 executed=300 last=200 avg=374.07 '
         'lastpx=374.10 opened=300 opencost=112220 avgopen=374.07 time=09:31:15'),
    ]
    out = []
    for mtype, symbol, n, fields in steps:
        pairs = ['user=trader1', 'domain=DEMO'] + fields.split()
        out.append(kdpeer_orders.report_frame(mtype, account, symbol, order_no(account, n), pairs))
    return out


def play(conn, frames):
    def run():
        for f in frames:
            try:
                conn.send_plain(f)
            except OSError:
                return
            time.sleep(STEP_SECONDS)
    threading.Thread(target=run, daemon=True).start()


def on_frame(conn, t, body):
    if not enabled() or t != 525 or len(body) < 73 or body[72] != 255:
        return
    account = kdpeer_sent.text_at(body, 48, 16)
    if not account:
        return
    with conn.lock:
        played = getattr(conn, 'accmon_played', None)
        if played is None:
            played = conn.accmon_played = set()
        first = not played
        if account in played:
            return
        played.add(account)
    print('accmon: %s registered' % account, flush=True)
    # The first registration (the login account's) brings the list and both accounts'
    # positions; every account's orders come when it is registered.
    out = list_frames(account) + position_frames(account) + position_frames(OTHER_ACCOUNT) if first else []
    play(conn, out + day_frames(account))
