"""The pair order (message 2012 on the monitor slot, root group "PairOrder"), as the order server
reads it, written from the message description alone (never from the client's code).

  PairOrder[Strategy="N",FormulaOffset=...,Direction=...,Limit=...,StartTime=...,EndTime=...,
            RebalThresh=...,Leg1[ClipQty=...,MinQty=...,PercentOfVol=...,LimitPrice=...,
            Coefficient=...,BigTradeRec<1,800,BYTES>],Leg2[...]]

The frame's length is the text's byte count: the records hold zero bytes, so a text cut at its
first zero, or carrying a terminator, is refused ('bad=...').

Each leg's 800-byte order record (little-endian, texts NUL-padded):
  user 0/16, account 16/16, domain 32/16, exchange id 48 (byte), symbol 50/20, route 72/8,
  order number 88/20, shares 112, price 124 (float), action 153, order type 154, 163 and 172
  (zero with cham codes), route again 225/8, pending shares 244, code flags 391 (0x02 cham codes),
  account flags 402 (0x04 short sales allowed, 0x08 cover), cham codes 579 (six of code byte,
  16-bit value), price whole 792 and 7-digit fraction 796.

With the order entry demo the server answers a pair order as it works it: each leg becomes a
working order (an 853 whose record is numbered, confirmed, marked a pair leg at 604 and names the
other leg's order number at 511), its algorithm text (537) before it: the pair's settings and the
leg's own, "KEY=VALUE|" each.

Control commands:
  pairs decode HEX          the text decoded: 'name=value' items joined by ';', or ERR
  pairsent NAME [INDEX]     the INDEXth 2012 received from the client (default -1), decoded
  pairsdemo NAME rights on|off
                            the pairs right (bit 31) of the account logged in on the listener's
                            trading link given back or withdrawn: its login reply (550) again,
                            answered once the client has read it
  pairsdemo NAME route lmt|nolmt
                            the pair route served with or without its LMT order type at the
                            logins from now on
  pairsdemo NAME quote SYMBOL BID ASK | free SYMBOL
                            the symbol's bid and ask set (whole cents) and sent to the feeds
                            that quote it; the market leaves it there until freed

The pairs demo (KDPEER_DEMO_PAIRS=1, a demo script's "# peer: pairs"): the login account's
reply brings a second account of the same login, DEMO2 (its account list entry 653 and its own
login reply 550), whose routes list "DEMO2.lst" (asked for with 1005) holds the pair route and a
pair route of its own (PAIRS2): a pair's legs may trade for the two accounts, on the routes both
share.
"""
import os
import struct
import time

import kdpeer_ordermsg

# What a test turns in the demo market: the accounts whose pairs right is withdrawn, and whether
# the pair route offers LMT.
WITHDRAWN = set()
ROUTE = {'lmt': True}
# The symbols a test holds at a quote of its own (the market does not move them).
HELD = set()

SECOND_ACCOUNT = 'DEMO2'
SECOND_ACCOUNT_ROUTES = (b'3,x,PAIRS\n4,x,LMT,MKT\n9,x,DAY\n10,x,-1\n21,x,7;9,\n22,x,512\n~\n'
                         b'3,x,PAIRS2\n4,x,LMT\n9,x,DAY\n10,x,-1\n22,x,512\n~\n')


def pairs_demo():
    return os.environ.get('KDPEER_DEMO_PAIRS') == '1'


def on_registration(conn, body, logged_in):
    """In the pairs demo, once the login account's link registers it (525 with the add byte
    255): on that link the second account listed (trading allowed), its login reply, its code
    records and its routes list (a download of kind 1005, as the answer to the client's request
    would bring it). The client asks for an account's list only for an account viewed in its
    Account Monitor, which the demo's DEMO2 is not: the list comes with the login reply."""
    import kdpeer_market
    import kdpeer_orders
    if not pairs_demo() or len(body) < 73 or body[72] != 255 or getattr(conn, 'pairs_second', False):
        return
    domain, user, account = _text(body, 0, 16), _text(body, 16, 16), _text(body, 48, 16)
    if account.upper() not in (a.upper() for a in logged_in):
        return
    conn.pairs_second = True
    user = user or 'trader1'
    conn.send_plain(kdpeer_orders.frames(['account', user, SECOND_ACCOUNT, domain or 'DEMO', '05', '00', '00', '04']) +
                    kdpeer_orders.frames(['login', user, SECOND_ACCOUNT, domain, kdpeer_market.account_mask(SECOND_ACCOUNT)]) +
                    kdpeer_market.pairs_codes(SECOND_ACCOUNT) +
                    kdpeer_orders.file_frames(1005, 6300, SECOND_ACCOUNT + '.lst', SECOND_ACCOUNT_ROUTES))
    print('pairs demo: second account %s and its routes list sent' % SECOND_ACCOUNT, flush=True)


def on_file_request(conn, t, body):
    """The second account's routes list (826 for "DEMO2.lst", kind 1005) in the pairs demo."""
    import kdpeer_orders
    if t != 826 or not pairs_demo() or len(body) < 112:
        return
    code, seq, _sub = struct.unpack_from('<iii', body)
    name = body[28:112].split(b'\0', 1)[0].decode(errors='replace')
    if code == 1005 and name.upper() == SECOND_ACCOUNT + '.LST':
        conn.send_plain(kdpeer_orders.file_frames(code, 5000 + seq, name, SECOND_ACCOUNT_ROUTES))
        print('pairs demo: routes list %s sent' % name, flush=True)

ROOT_MEMBERS = ('Strategy', 'FormulaOffset', 'Direction', 'Limit', 'StartTime', 'EndTime', 'RebalThresh')
LEG_MEMBERS = ('ClipQty', 'MinQty', 'PercentOfVol', 'LimitPrice', 'Coefficient', 'BigTradeRec')


def _text(b, at, n):
    return b[at:at + n].split(b'\0', 1)[0].decode('latin-1')


def decode_record(rec, prefix):
    """The named fields of one leg's record; 'others=N' counts non-zero bytes no field covers."""
    named = set()

    def cover(at, n):
        named.update(range(at, at + n))

    items = []
    for name, at, n in (('user', 0, 16), ('account', 16, 16), ('domain', 32, 16), ('symbol', 50, 20),
                        ('route', 72, 8), ('orderno', 88, 20), ('route225', 225, 8)):
        cover(at, n)
        items.append('%s%s=%s' % (prefix, name, _text(rec, at, n)))
    for name, at in (('exch', 48), ('action', 153), ('kind', 154), ('b163', 163), ('b172', 172),
                     ('flags391', 391), ('flags402', 402)):
        cover(at, 1)
        items.append('%s%s=%d' % (prefix, name, rec[at]))
    for name, at, fmt in (('shares', 112, '<I'), ('pending', 244, '<I'), ('whole', 792, '<i'),
                          ('fraction', 796, '<i')):
        cover(at, 4)
        items.append('%s%s=%d' % (prefix, name, struct.unpack_from(fmt, rec, at)[0]))
    cover(124, 4)
    items.append('%sprice=%g' % (prefix, struct.unpack_from('<f', rec, 124)[0]))
    cham = []
    for i in range(8):
        at = 579 + 3 * i
        cover(at, 3)
        code, value = rec[at], struct.unpack_from('<H', rec, at + 1)[0]
        if code or value:
            cham.append('%d:%d' % (code, value))
    items.append('%scham=%s' % (prefix, ','.join(cham)))
    items.append('%sothers=%d' % (prefix, sum(1 for i, b in enumerate(rec) if b and i not in named)))
    return items


def decode(body):
    """A 2012 body read as a pair order: its members in order, each leg's record by its layout."""
    items = ['len=%d' % len(body)]
    if b'\0' in body[-1:]:
        return items + ['bad=terminator']
    try:
        tree = kdpeer_ordermsg.read(body)
    except (kdpeer_ordermsg.ParseError, ValueError, IndexError) as e:
        return items + ['bad=%s' % e]
    if kdpeer_ordermsg.write(tree) != body:
        return items + ['bad=length: the text does not end where the frame does']
    if tree.kind != 'list' or tree.name != 'PairOrder':
        return items + ['bad=root %s/%s' % (tree.name, tree.kind)]
    items.append('members=' + ','.join(c.name for c in tree.children))
    for c in tree.children:
        if c.kind == 'text':
            items.append('%s=%s' % (c.name, c.value))
        elif c.kind == 'list' and c.name in ('Leg1', 'Leg2'):
            items.append('%s.members=%s' % (c.name, ','.join(m.name for m in c.children)))
            for m in c.children:
                if m.kind == 'text':
                    items.append('%s.%s=%s' % (c.name, m.name, m.value))
                elif m.kind == 'blob' and m.name == 'BigTradeRec':
                    if m.count != 1 or len(m.value) != 800:
                        items.append('%s.bad=record <%d,%d>' % (c.name, m.count, len(m.value)))
                    else:
                        items += decode_record(m.value, c.name + '.')
                else:
                    items.append('%s.bad=member %s/%s' % (c.name, m.name, m.kind))
        else:
            items.append('bad=member %s/%s' % (c.name, c.kind))
    return items


def command(w):
    """pairs decode HEX."""
    if len(w) >= 2 and w[0] == 'decode':
        try:
            return 'OK ' + ';'.join(decode(bytes.fromhex(w[1])))
        except ValueError as e:
            return 'ERR %s' % e
    return 'ERR unknown pairs command'


def sent_command(c, w):
    """pairsent NAME [INDEX]: a 2012 the client sent, decoded."""
    index = int(w[2]) if len(w) > 2 else -1
    with c.lock:
        bodies = [b for t, b in c.frames if t == 2012]
    try:
        return 'OK ' + ';'.join(decode(bodies[index]))
    except IndexError:
        return 'ERR none'


def log_line(body):
    """A pair order received, for the demo peer's log: its members and each leg's fields."""
    return ' '.join(i for i in decode(body) if not i.endswith('=') and '.others=' not in i)


def _frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def leg_algo_text(tree, leg):
    """A leg's algorithm text: the pair's members, then the leg's, then the formula's offset and
    limit, each "KEY=VALUE|"."""
    root = [(c.name, c.value) for c in tree.children if c.kind == 'text']
    own = [(m.name, m.value) for m in leg.children if m.kind == 'text']
    first = [(k, v) for k, v in root if k not in ('FormulaOffset', 'Limit')]
    last = [(k, v) for k, v in root if k in ('FormulaOffset', 'Limit')]
    return ''.join('%s=%s|' % kv for kv in first + own + last)


def answer(conn, body, first_seq=800):
    """The two leg orders of a pair order received, as frames: for each leg its 537 then its
    853. Nothing for a body that is not a whole pair order."""
    try:
        tree = kdpeer_ordermsg.read(body)
    except (kdpeer_ordermsg.ParseError, ValueError, IndexError):
        return b''
    if tree.kind != 'list' or tree.name != 'PairOrder' or kdpeer_ordermsg.write(tree) != body:
        return b''
    legs = [c for c in tree.children if c.kind == 'list' and c.name in ('Leg1', 'Leg2')]
    recs = [m.value for leg in legs for m in leg.children if m.kind == 'blob' and m.name == 'BigTradeRec']
    if len(legs) != 2 or len(recs) != 2 or any(len(r) != 800 for r in recs):
        return b''
    conn.pair_seq = getattr(conn, 'pair_seq', first_seq)
    numbers = []
    for rec in recs:
        given = _text(rec, 88, 20)
        if not given:
            conn.pair_seq += 1
            given = '%010d' % (700000 + conn.pair_seq)
        numbers.append(given)
    out = b''
    for i, (leg, rec) in enumerate(zip(legs, recs)):
        r = bytearray(rec)
        no = numbers[i].encode()
        r[88:108] = no + bytes(20 - len(no))
        partner = numbers[1 - i].encode()
        r[511:535] = partner + bytes(24 - len(partner))
        r[604] |= 0x01
        r[157] = 0
        import kdpeer_orders  # noqa: E402 (it imports this module)
        r[392:400] = kdpeer_orders.session_of(numbers[i]).ljust(8, b'\0')   # placed today
        txt = leg_algo_text(tree, leg).encode()
        m = bytearray(116)
        m[24:40] = rec[16:32]
        m[56:80] = no + bytes(24 - len(no))
        struct.pack_into('<i', m, 108, len(txt))
        out += _frame(537, bytes(m) + txt + b'\0') + _frame(853, bytes(16) + bytes(r))
    return out


def _cstr(b, at, n):
    return b[at:at + n].split(b'\0', 1)[0].decode('latin-1')


def demo_command(listener, w):
    """pairsdemo NAME rights on|off | route lmt|nolmt: the login reply again on the newest open
    link of the listener that logged an account in (its 501); the pair route of the logins."""
    import kdpeer_market  # the demo market builds both (it imports this module)
    import kdpeer_orders
    if len(w) == 6 and w[2] == 'quote':
        return kdpeer_market.hold_quote(w[3].upper(), int(w[4]), int(w[5]))
    if len(w) == 4 and w[2] == 'free':
        HELD.discard(w[3].upper())
        return 'OK'
    if len(w) == 4 and w[2] == 'route' and w[3] in ('lmt', 'nolmt'):
        # The routes the logins bring from now on (the client keeps an account's first routes).
        ROUTE['lmt'] = w[3] == 'lmt'
        return 'OK'
    links = [c for c in listener.conns if c.open and getattr(c, 'market_account', '')]
    if not links:
        return 'ERR no account link'
    conn = links[-1]
    with conn.lock:
        logins = [b for t, b in conn.frames if t == 501 and len(b) >= 72]
    if len(w) < 4 or not logins:
        return 'ERR usage: pairsdemo NAME rights on|off | route lmt|nolmt'
    user, account, domain = _cstr(logins[-1], 8, 16), _cstr(logins[-1], 40, 16), _cstr(logins[-1], 56, 16)
    if w[2] == 'rights' and w[3] in ('on', 'off'):
        # Answered once the client has read the reply: an identity query (937) sent after it
        # is answered (669) only then, the link's frames being read in order.
        def answers():
            with conn.lock:
                return sum(1 for t, _ in conn.frames if t == 669)
        before = answers()
        (WITHDRAWN.discard if w[3] == 'on' else WITHDRAWN.add)(account.upper())
        mask = kdpeer_market.account_mask(account)
        conn.send_plain(kdpeer_orders.frames(['login', user, account, domain, mask]) + _frame(937, bytes(532)))
        end = time.time() + 600
        while answers() == before and conn.open and time.time() < end:
            time.sleep(0.05)
        return 'OK ' + mask if answers() > before else 'ERR the client did not answer'
    return 'ERR usage: pairsdemo NAME rights on|off | route lmt|nolmt'
