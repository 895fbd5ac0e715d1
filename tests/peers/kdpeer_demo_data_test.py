#!/usr/bin/env python3
"""The demo peer's own data hold together, read back by the record layouts the client reads:

- the OMS book (oms_book.txt): each order's executed and reported status carries its fills
  (executed shares, average, leaves, status), a parent's its children's; each detail names its
  order's quantity and side, so a sell's fill is not counted as bought back;
- the work orders: every one leaves what is neither executed nor pending (101: 600 - 300 - 100);
- the allocations: a position's Allocated follows the rows saved for it;
- the chain: each option's previous close is worth the market's 30 % volatility at the
  underlying's previous close, as its live quote is at the live price;
- the market's symbols trade in US dollars (description market code 1);
- today's orders carry their own trading day (the record's session mark is the start of the
  order number), so the client types them as day orders, not overnight ones;
- the account monitor's day starts from the positions the login account's trading link reports,
  and its MSFT fill updates that position (held overnight 200, bought today 300), so Open
  Positions and the P&L tabs count the same shares.

  kdpeer_demo_data_test.py          (exit code 0 when every check holds)
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import datetime  # noqa: E402
import math  # noqa: E402
import random  # noqa: E402

import kdpeer_accmon  # noqa: E402
import kdpeer_alloc  # noqa: E402
import kdpeer_chain  # noqa: E402
import kdpeer_market  # noqa: E402
import kdpeer_orders  # noqa: E402
import kdpeer_oms  # noqa: E402
import kdpeer_workorders  # noqa: E402

FAILED = []


def check(what, got, want):
    if got != want:
        FAILED.append('%s: %r, want %r' % (what, got, want))


def status(rec, at):
    """An order status record: executed shares, average, status, leaves, quantity, open."""
    value, avg = struct.unpack_from('<dd', rec, at)
    executed = struct.unpack_from('<i', rec, at + 16)[0]
    leaves, qty, remaining, open_qty = struct.unpack_from('<iiii', rec, at + 24)
    return executed, round(avg, 4), chr(rec[at + 20]), leaves, qty, open_qty


def oms_book():
    with open(os.path.join(HERE, 'scenarios', 'oms_book.txt')) as f:
        play = kdpeer_oms.Play(f.read().splitlines())
    orders = {w[2]: w for w in play.steps if w[0] == 'order'}
    # The order records as 2224 carries them from its offset 12: executed status at 1748,
    # reported at 1788 (1760 and 1800 of the message).
    want = {'1001': ((100, 20.02, '1', 900, 1000, 200), (100, 20.02, '1', 900, 1000, 200)),
            '1002': ((100, 20.02, '1', 200, 300, 200), (100, 20.02, '1', 200, 300, 200)),
            '2001': ((0, 0.0, '0', 10, 10, 0), (0, 0.0, '0', 10, 10, 0))}
    for number, (executed, reported) in want.items():
        rec = kdpeer_oms._order_records(orders[number], fills=play.fills)
        check('order %s executed' % number, status(rec, 1748), executed)
        check('order %s reported' % number, status(rec, 1788), reported)
    # The held sell, released by its update: the server's executed status has its fill; the
    # reported one waits for the client to apply the released detail.
    rec = kdpeer_oms._order_records(orders['1003'][:9], 500, fills=play.fills)
    check('order 1003 executed', status(rec, 1748), (200, 45.1, '1', 300, 500, 0))
    check('order 1003 reported', status(rec, 1788), (0, 0.0, '0', 500, 500, 0))
    # The details (2225 from its offset 12): the message at 84; quantity at 164, side at 189,
    # status code at 100, the order's status copy at 104.
    for words, qty, side, code, copy in (
            (['detail', '1002', '1', '1', '8', '100', '20.02'], 300, '1', 1, (100, 20.02, '1', 200, 300, 200)),
            (['detail', '1003', '1', '1', '8', '200', '45.10', 'held'], 500, '2', 1, (200, 45.1, '1', 300, 500, 0))):
        rec = kdpeer_oms._detail_records(words, play.fills)
        m = 84
        check('detail %s quantity' % words[1], struct.unpack_from('<i', rec, m + 164)[0], qty)
        check('detail %s side' % words[1], chr(rec[m + 189]), side)
        check('detail %s status' % words[1], rec[m + 100], code)
        check('detail %s status copy' % words[1], status(rec, m + 104), copy)


def work_orders():
    frames = kdpeer_workorders.demo_frames()
    at = 0
    while at < len(frames):
        t, n = struct.unpack_from('<HH', frames, at)
        body = frames[at + 4:at + 4 + n]
        at += 4 + n
        if t != kdpeer_workorders.WORK_ORDER:
            continue
        w = body[16:]
        wid, volume, total = struct.unpack_from('<i', w, 0)[0], struct.unpack_from('<i', w, 128)[0], \
            struct.unpack_from('<i', w, 136)[0]
        pending, leaves, executed = (struct.unpack_from('<i', w, off)[0] for off in (148, 164, 176))
        check('work order %d leaves' % wid, leaves, max(volume - executed - pending, 0))
        check('work order %d total' % wid, total, volume)
        if wid == 101:
            check('work order 101 leaves', leaves, 200)


def allocations():
    kdpeer_alloc.SAVED.clear()
    ibm = kdpeer_alloc.POSITIONS[0]
    check('IBM allocated before a save', struct.unpack_from('<i', kdpeer_alloc.position_row(-2121, 'DEMO', 'DEMO1', ibm), 112)[0], 0)

    class Conn:
        def send_plain(self, b):
            pass
    for seq, (alloc, shares) in enumerate((('ALLOC1', 700), ('ALLOC2', 300)), 1):
        row = kdpeer_alloc.alloc_row(5, seq, 'DEMO', 'DEMO1', ibm, alloc, shares, status=0)
        kdpeer_alloc.on_frame(Conn(), kdpeer_alloc.ROW, bytes(row))
    check('IBM allocated after the save', struct.unpack_from('<i', kdpeer_alloc.position_row(-2121, 'DEMO', 'DEMO1', ibm), 112)[0], 1000)
    kdpeer_alloc.SAVED.clear()


def implied_vol(right, spot, strike, days, price):
    """Black-Scholes with the chain's rate, solved for the volatility by halving."""
    t = max(days, 1) / 365.0
    rate = kdpeer_chain.RATE

    def worth(v):
        d1 = (math.log(spot / strike) + (rate + v * v / 2) * t) / (v * math.sqrt(t))
        d2 = d1 - v * math.sqrt(t)
        n = kdpeer_chain._cnd
        call = spot * n(d1) - strike * math.exp(-rate * t) * n(d2)
        return call if right == 'C' else call - spot + strike * math.exp(-rate * t)
    lo, hi = 0.01, 3.0
    for _ in range(80):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if worth(mid) < price else (lo, mid)
    return (lo + hi) / 2


def chain():
    under = kdpeer_market.Quote('IBM', 16330, random.Random(7))
    quotes = kdpeer_chain.option_quotes(under.last, under.prev)
    today = datetime.date.today()
    for name, q in quotes.items():
        if q.prev < 50:                  # a few cents: the cent rounding says little
            continue
        days = (q.exp - today).days
        vol = implied_vol(q.right, under.prev / 100.0, q.strike, days + 1, q.prev / 100.0)
        check('%s volatility of the previous close' % name, abs(vol - 0.30) < 0.01, True)
        live = implied_vol(q.right, under.last / 100.0, q.strike, days, q.last / 100.0)
        check('%s volatility of the live mid' % name, abs(live - 0.30) < 0.01, True)


def currency_and_day():
    body = kdpeer_market.description('IBM')[4:]
    check('IBM market code (1: USD)', body[22], 1)
    rec = kdpeer_orders.trade_rec('DEMO1', 'IBM', '0000700101')
    check('day order session mark', rec[392:400], b'00007001')
    rec = kdpeer_orders.trade_rec('DEMO1', 'IBM', '20261231-700002')
    check('batch order session mark', rec[392:400], b'20261231')


def account_monitor_day():
    trading = [kdpeer_accmon.held(r) for r in kdpeer_market.overnight_positions('DEMO1')]
    monitor = [kdpeer_accmon.held(r) for r in kdpeer_accmon.positions('DEMO1')]
    check('the monitor link\'s positions are the trading link\'s', monitor, trading)
    update = kdpeer_accmon.held(kdpeer_accmon.msft_update('DEMO1')[4:])
    check('MSFT after the fill (symbol, overnight, day)', update[:3], ('MSFT', 200, 300))
    check('MSFT the trading link holds overnight', [t[1] for t in trading if t[0] == 'MSFT'], [200])


def main():
    oms_book()
    work_orders()
    allocations()
    chain()
    currency_and_day()
    account_monitor_day()
    for f in FAILED:
        print('FAILED ' + f)
    print('%d failed' % len(FAILED))
    return 1 if FAILED else 0


if __name__ == '__main__':
    sys.exit(main())
