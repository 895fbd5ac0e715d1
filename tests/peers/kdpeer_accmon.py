"""The account monitor's day on the monitor link, built from the message layouts alone.

The demo (KDPEER_DEMO_ACCMON=1, set by tools/login-demo for a script with the line
"# peer: accmon"): the first registration (525, account text at 48, the add byte at 72: 255
adds) on a link is answered with the server's account list (653) of the registered account and
DEMO2, both listed and tradable (byte 80 bit 0) with the list flags byte (83) 0x04; every account
registered for the first time then gets its day, one report every STEP_SECONDS: a working IBM
order (857), a part filled and then filled MSFT order (853), a working spread "SPRD_2" of a
bought IBM leg and a sold MSFT leg (857s). From the first registration on, both
accounts' blocks (586, then 556: the figures of the monitor's status bar and account rows) come
every BLOCK_SECONDS. The first registration also brings both accounts' positions (559): the login
account's are the ones its trading link reports, DEMO2's a day and overnight IBM position; the
MSFT fill then updates the MSFT position (560: what was held overnight and the day's 300). The registrations stay readable with 'monitored' (kdpeer_monitor.py).
"""
import os
import struct
import threading
import time

import kdpeer_market
import kdpeer_orders
import kdpeer_sent

OTHER_ACCOUNT = 'DEMO2'
STEP_SECONDS = 1.5
BLOCK_SECONDS, BLOCK_ROUNDS = 5, 60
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


# The MSFT order of the day: 300 bought at an average of 374.07.
DAY_MSFT, DAY_MSFT_PRICE = 300, 374.07


def positions(account):
    """The account's position records before its day: the login account's are the ones its
    trading link reports (kdpeer_market), so both links tell one story; DEMO2 holds IBM."""
    if account != OTHER_ACCOUNT:
        return kdpeer_market.overnight_positions(account)
    return [kdpeer_orders.position(account, 'IBM', 0, 1, 100, 162.0, 500, 158.0)]


def held(rec):
    """A position record's symbol, signed overnight and day quantities and their prices."""
    symbol = rec[10:30].split(b'\0', 1)[0].decode()
    night, day = struct.unpack_from('<ii', rec, 40)
    night_price, day_price = struct.unpack_from('<dd', rec, 64)
    sign = 1 if struct.unpack_from('<i', rec, 128)[0] == 1 else -1
    return symbol, sign * night, sign * day, night_price, day_price


def msft_update(account):
    """The MSFT position record once the day's order filled: what was held overnight, and the
    day's 300 (560, the position's update)."""
    night, night_price = 0, 0.0
    for rec in positions(account):
        symbol, n, _, p, _ = held(rec)
        if symbol == 'MSFT':
            night, night_price = n, p
    return kdpeer_orders.frame(560, kdpeer_orders.position(account, 'MSFT', 0, 1, DAY_MSFT, DAY_MSFT_PRICE,
                                                           night, night_price))


def position_frames(account):
    return [kdpeer_orders.frame(559, rec) for rec in positions(account)]


def block_frames(account, tick):
    """The account's second block (586: long and short shares 52 and 56, intraday shares 68 and
    72, M2M 96 and 104) and its details block (556: long and short value 136 and 144, the P&L
    parts 232 to 256) after its day (its positions and the MSFT bought), the open P&L moving by 5
    a tick."""
    long_shares = short_shares = day_shares = 0
    long_value = short_value = 0.0
    for rec in positions(account):
        _, night, day, night_price, day_price = held(rec)
        for n, p in ((night, night_price), (day, day_price)):
            if n > 0:
                long_shares, long_value = long_shares + n, long_value + n * p
            else:
                short_shares, short_value = short_shares - n, short_value - n * p
        day_shares += abs(day)
    long_shares += DAY_MSFT
    long_value += DAY_MSFT * DAY_MSFT_PRICE
    day_shares += DAY_MSFT
    m2m = 400.0 + 5 * tick
    totals = ['52:i=%d' % long_shares, '56:i=%d' % short_shares, '68:i=%d' % day_shares, '72:i=0',
              '96=%.2f' % m2m, '104=%.2f' % (m2m / 4)]
    details = ['136=%.2f' % long_value, '144=%.2f' % short_value, '232=25', '240=0', '248=%.2f' % m2m, '256=0']
    return [kdpeer_orders.frames(['values586', account] + totals),
            kdpeer_orders.frames(['values556', account] + details)]


def day_frames(account):
    """The account's order reports, in order, with its blocks before and after them."""
    steps = [
        (857, 'IBM', 1, BASE + ' action=1 shares=200 price=162.50 state=0 pending=200 time=09:31:00'),
        (857, 'MSFT', 2, BASE + ' action=1 shares=300 price=374.00 state=0 pending=300 time=09:31:05'),
        (853, 'MSFT', 2, BASE + ' action=1 shares=300 price=374.00 state=1 pending=200 executed=100 last=100 '
         'avg=374.00 lastpx=374.00 opened=100 opencost=37400 avgopen=374.00 time=09:31:10'),
        (853, 'MSFT', 2, BASE + ' action=1 shares=300 price=374.10 state=2 executed=300 last=200 avg=374.07 '
         'lastpx=374.10 opened=300 opencost=112220 avgopen=374.07 time=09:31:15'),
    ]
    # A working spread of two legs (its parent first, complex byte 0x30; the legs 0x10 naming it):
    # the legs' quotes from the demo market price its rows.
    spread = order_no(account, 3)
    steps += [
        (857, 'SPRD_2', 3, BASE + ' action=1 shares=10 price=1.00 state=0 pending=10 complex=0x30 parent=%s '
         'time=09:31:20' % spread),
        (857, 'IBM', 4, BASE + ' action=1 shares=10 price=162.00 state=0 pending=10 complex=0x10 parent=%s '
         'time=09:31:20' % spread),
        (857, 'MSFT', 5, BASE + ' action=2 shares=10 price=374.00 state=0 pending=10 complex=0x10 parent=%s '
         'time=09:31:20' % spread),
    ]
    out = []
    for mtype, symbol, n, fields in steps:
        pairs = ['user=trader1', 'domain=DEMO'] + fields.split()
        out.append(kdpeer_orders.report_frame(mtype, account, symbol, order_no(account, n), pairs))
        if mtype == 853 and 'state=2' in fields:
            out.append(msft_update(account))   # the filled order moves the position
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
        again = account in played
        played.add(account)
    if again:
        return
    print('accmon: %s registered' % account, flush=True)
    # The first registration (the login account's) brings the list and both accounts'
    # positions; every account's orders come when it is registered.
    out = list_frames(account) + position_frames(account) + position_frames(OTHER_ACCOUNT) if first else []
    play(conn, out + day_frames(account))
    if first:
        threading.Thread(target=send_blocks, args=(conn, account), daemon=True).start()


def send_blocks(conn, account):
    """Both accounts' blocks every BLOCK_SECONDS, as the server's figures move."""
    for tick in range(BLOCK_ROUNDS):
        time.sleep(BLOCK_SECONDS)
        try:
            for name in (account, OTHER_ACCOUNT):
                for f in block_frames(name, tick):
                    conn.send_plain(f)
        except OSError:
            return
