"""The news feed of the peer: a day's stories, their headlines (74) as they come, the answers
to a News window's requests (28 the latest headlines, 12 the headlines of a keyword: 75 carrying
the window's id; 13 a story: 73), and malformed messages on command.

Written from the message descriptions alone, apart from the client, so a shared mistake shows.
A news message body: a 64-byte header (day number, second, minute and hour at 5, 6, 7, the story
key at 8 (12 bytes), the symbol at 20 (16), the source code at 36, the three text lengths at 52,
56 and 60), then the headline, the keyword list and (73 only) the story text; a 75 carries the
requesting window's id after the keyword list. A request's body is the 128 bytes after the
request packet's 4-byte head: the keyword at 0 (12), the story's day, key and symbol at 0, 4
and 16 (13), the window's id at 120.

Control commands (peer command 'news NAME ...'):
  serve on|off                 answer the news requests of this client (the demo market always does)
  headline KEY                 send the story's headline as a 74
  all                          send every story's headline as a 74, the day's first story first
  bad short|negative|past|story
                               a malformed 74 (a body under 80; a negative length; lengths past
                               the body) or 73 (a story text running past its body)
  requests                     the requests received: TYPE:TEXT:WINDOW, oldest first
"""
import datetime
import struct

# The day's stories: key, symbol, source code, time, headline, keywords, text.
STORIES = [
    ('NW1001', 'IBM', 0x2000, (9, 31, 5), 'IBM beats fourth-quarter estimates on cloud sales',
     ['IBM', 'EARNINGS', 'TECH'],
     'NEW YORK (Demo Wire)\r\n\r\nIBM beats fourth-quarter estimates on cloud sales\r\nInternational Business\r\n'
     'Machines reported revenue above analysts\' forecasts \xe2\x80\x94 helped by its cloud unit.\r\n'
     'Shares rose in early trading.  The company raised its outlook.\r\n'),
    ('NW1002', 'MSFT', 0x2000, (9, 40, 12), 'Microsoft to buy back shares, raises dividend',
     ['MSFT', 'DIVIDEND', 'TECH'],
     'REDMOND (Demo Wire)\r\n\r\nMicrosoft to buy back shares, raises dividend\r\nThe board approved a new\r\n'
     'buyback programme and a higher quarterly dividend\xe2\x80\xa6\r\n'),
    ('NW1003', 'GE', 0x4000, (10, 2, 44), 'GE wins turbine order from European utility',
     ['GE', 'ENERGY'],
     'BOSTON (Demo Wire)\r\n\r\nGE wins turbine order from European utility\r\nThe order covers forty\r\n'
     'turbines for delivery next year.\r\n'),
    ('NW1004', 'AAPL', 0x2000, (10, 15, 0), 'Apple supplier warns on component shortages',
     ['AAPL', 'SUPPLY', 'TECH'],
     'TAIPEI (Demo Wire)\r\n\r\nApple supplier warns on component shortages\r\nA key supplier said orders\r\n'
     'would be filled later than planned.\r\n'),
    ('NW1005', 'IBM', 0x8000, (10, 48, 30), 'IBM and Microsoft extend partnership on hybrid cloud',
     ['IBM', 'MSFT', 'TECH'],
     'ARMONK (Demo Wire)\r\n\r\nIBM and Microsoft extend partnership on hybrid cloud\r\nThe companies will\r\n'
     'offer each other\'s services to their customers. See http://example.com/news for more.\r\n'),
    ('NW1006', 'XOM', 0x100, (11, 5, 9), 'Oil majors gain as crude climbs above recent range',
     ['XOM', 'ENERGY', 'OIL'],
     'HOUSTON (Demo Wire)\r\n\r\nOil majors gain as crude climbs above recent range\r\nEnergy shares led\r\n'
     'the market higher.\r\n'),
]

_DAYS_BEFORE = (0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334)


def day_number(d):
    """The feed's calendar day number: day 1 is 1 January of year 0 (Gregorian rules)."""
    y = d.year
    leap = y % 4 == 0 and (y % 400 == 0 or y % 100 != 0)
    n = 365 * y + (y - 1) // 4 - (y - 1) // 100 + (y - 1) // 400 + 1 + _DAYS_BEFORE[d.month - 1] + d.day
    return n + 1 if d.month > 2 and leap else n


def _find(key):
    return next((s for s in STORIES if s[0] == key), None)


def _header(story, l1, l2, l3):
    key, symbol, source, (hh, mm, ss) = story[0], story[1], story[2], story[3]
    h = bytearray(64)
    struct.pack_into('<I', h, 0, day_number(datetime.date.today()))
    h[5], h[6], h[7] = ss, mm, hh
    k = key.encode()[:11]
    h[8:8 + len(k)] = k
    s = symbol.encode()[:15]
    h[20:20 + len(s)] = s
    struct.pack_into('<I', h, 36, source)
    struct.pack_into('<iii', h, 52, l1, l2, l3)
    return bytes(h)


def headline_body(story, window=None):
    """A 74 (window None) or a 75 for that window id."""
    text = story[4].encode() + b'\0'
    keywords = (''.join(k + ',' for k in story[5])).encode() + b'\0'
    body = _header(story, len(text), len(keywords), 0) + text + keywords
    return body if window is None else body + struct.pack('<I', window)


def story_body(story):
    """A 73: the keyword list's items between zero bytes."""
    text = story[4].encode() + b'\0'
    keywords = b''.join(k.encode() + b'\0' for k in story[5])
    body = story[6].encode('latin-1') + b'\0'
    return _header(story, len(text), len(keywords), len(body)) + text + keywords + body


def _frame(t, body):
    return struct.pack('<HH', t, len(body)) + body


def _cstr(b, off, n):
    return b[off:off + n].split(b'\0', 1)[0].decode('latin-1')


def _matches(keyword, story):
    terms = [t.strip() for t in keyword.replace(',', '+').split('+')]
    return any(t in story[5] for t in terms if t)


def answers(t, body):
    """The frames that answer a news request of type t, or None when it is not one."""
    if t not in (12, 13, 28) or len(body) < 128:
        return None
    window = struct.unpack_from('<I', body, 120)[0]
    if t == 28:
        return b''.join(_frame(75, headline_body(s, window)) for s in reversed(STORIES))
    if t == 12:
        keyword = _cstr(body, 0, 32)
        return b''.join(_frame(75, headline_body(s, window)) for s in reversed(STORIES) if _matches(keyword, s))
    story = _find(_cstr(body, 4, 12))
    return _frame(73, story_body(story)) if story else b''


def on_frame(conn, t, body, always=False):
    """Called for every frame a client sends: news requests are recorded and, where served, answered."""
    if t not in (12, 13, 28) or len(body) < 128:
        return
    window = struct.unpack_from('<I', body, 120)[0]
    text = _cstr(body, 0, 32) if t == 12 else _cstr(body, 4, 12) if t == 13 else ''
    reqs = getattr(conn, 'news_requests', None)
    if reqs is None:
        reqs = conn.news_requests = []
    reqs.append('%d:%s:%d' % (t, text, window))
    if always or getattr(conn, 'news_serve', False):
        data = answers(t, body)
        if data:
            conn.send_plain(data)


def demo_headline(step):
    """The demo market's headline of a step: one story every 25 steps, in turn."""
    if step % 25:
        return b''
    return _frame(74, headline_body(STORIES[(step // 25 - 1) % len(STORIES)]))


def command(conn, w):
    op = w[0] if w else ''
    if op == 'serve':
        conn.news_serve = len(w) > 1 and w[1] == 'on'
        return 'OK'
    if op == 'headline' and len(w) > 1:
        story = _find(w[1])
        if not story:
            return 'ERR no story %s' % w[1]
        conn.send_plain(_frame(74, headline_body(story)))
        return 'OK'
    if op == 'all':
        conn.send_plain(b''.join(_frame(74, headline_body(s)) for s in STORIES))
        return 'OK %d' % len(STORIES)
    if op == 'bad' and len(w) > 1:
        s = STORIES[0]
        good = headline_body(s)
        if w[1] == 'short':
            body = good[:79]
        elif w[1] == 'negative':
            body = good[:52] + struct.pack('<i', -4) + good[56:]
        elif w[1] == 'past':
            body = good[:56] + struct.pack('<i', 4000) + good[60:]
        elif w[1] == 'story':
            b = story_body(s)
            body = b[:60] + struct.pack('<i', 90000) + b[64:]
            conn.send_plain(_frame(73, body))
            return 'OK'
        else:
            return 'ERR bad kind'
        conn.send_plain(_frame(74, body))
        return 'OK'
    if op == 'requests':
        return 'OK ' + ','.join(getattr(conn, 'news_requests', []))
    return 'ERR unknown news command'
