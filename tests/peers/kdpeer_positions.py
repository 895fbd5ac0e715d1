"""The demo's closed positions (with the day of orders, KDPEER_DEMO_BLOTTER=1): once the day of
orders (kdpeer_blotter.py) has played, the login account's order link receives the position values
of its filled orders (opened and closed quantities at 260 and 268, open and close costs at 296 and
328, average prices at 312 and 344, realised profit at 376, the not-against-the-box quantity and
flag at 264 and 308) as trade lists of one record (558), and one closed trade (564) of the MSFT
sale, every field the position pages read; then the account's details block (556) with the values
of the Buying Power, Profit/Loss and Account Statistics pages, and its second block (586) with the
trade counters of the status line. Built from the layouts of
kdpeer_orders (REPORT_FIELDS, CLOSED_FIELDS, values556), never from the client's.
"""
import kdpeer_blotter
import kdpeer_orders

# (symbol, order, fields): re-reports of the blotter's filled orders with their position values.
POSITION_STEPS = [
    ('MSFT', 3, 'kind=1 stop=-1 format=0x400 action=2 shares=300 state=2 executed=300 avg=374.05 last=300 '
     'time=09:31:06 opened=300 avgopen=369.00 opencost=110700 closed=300 avgclose=374.05 closecost=112215 '
     'profit=1515'),
    ('IBM', 1, 'kind=2 stop=-1 format=0x400 action=1 shares=500 price=163.10 state=2 executed=500 avg=163.08 '
     'last=300 time=09:31:12 opened=500 avgopen=163.08 opencost=81540 closed=200 avgclose=165.00 '
     'closecost=33000 profit=384 nab=100 nabflag=1'),
]
CLOSED_TRADE = ('MSFT', 'openorder=20261218-000870 closeorder=20261219-000903 side=1 lot=1 shares=300 '
                'openprice=369.00 opencost=110700 closeprice=374.05 closecost=112215 profit=1515 format=0x400')

# The account's details block after the day: doubles at their offsets (cash positions 104, cash
# 112, day-trading buying power 128, long and short positions 136 and 144, margin debt and equity
# 152 and 160, market value 168, percent equity 176, buying power 184 to 208, closed and open P&L
# 232 to 256, total exposure 264).
ACCOUNT_VALUES = ('104=25000 112=12000 128=200000 136=220000 144=57000 152=15000 160=150000 168=163000 '
                  '176=68.5 184=100000 192=50000 200=90000 208=40000 232=250 240=1899 248=1200 256=340 '
                  '264=277000')

# Its second block (586): the day's trade counters (ints: trades 60 and 64, shares 68, options 72)
# and totals (the leading two, starting and current equity, 80 and 88; unrealised 96, realised
# 104).
ACCOUNT_TOTALS = '60:i=9 64:i=0 68:i=3700 72:i=0 80=250000 88=253689 96=1540 104=2149'


def frames(account, user='', domain=''):
    out = []
    for symbol, n, fields in POSITION_STEPS:
        pairs = ['user=' + user, 'domain=' + domain] + fields.split()
        out.append(kdpeer_orders.report_frame(kdpeer_blotter.LIST_TYPE, account, symbol,
                                              kdpeer_blotter.order_no(n), pairs))
    symbol, fields = CLOSED_TRADE
    out.append(kdpeer_orders.frames(['closed564', account, symbol] + fields.split()))
    out.append(kdpeer_orders.frames(['values556', account] + ACCOUNT_VALUES.split()))
    out.append(kdpeer_orders.frames(['values586', account] + ACCOUNT_TOTALS.split()))
    return out


def start(conn, user, account, domain):
    """Plays the position values after the day of orders (nothing unless it is asked for)."""
    if not kdpeer_blotter.enabled():
        return
    wait = kdpeer_blotter.START_SECONDS + (len(kdpeer_blotter.STEPS) + 1) * kdpeer_blotter.STEP_SECONDS
    kdpeer_blotter.play_later(conn, frames(account, user, domain), wait)
