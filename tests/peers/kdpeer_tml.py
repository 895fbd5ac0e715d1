"""The spread-trade TML text (message 1200) as the order server reads it: parts framed as
"BeginString=TML.4.2" SOH "BodyLength=n" SOH body "CheckSum=ddd" SOH, the body's length and the
byte sum checked by the peer's own reading; the tags of every part in order."""

SOH = b'\x01'
BEGIN = b'BeginString=TML.4.2' + SOH


def parts(text):
    """The framed parts of a text: a list of (tags as [(key, value)], error or '')."""
    out, i = [], 0
    while i < len(text):
        if not text.startswith(BEGIN, i):
            out.append(([], 'no begin string at %d' % i))
            break
        j = i + len(BEGIN)
        if not text.startswith(b'BodyLength=', j):
            out.append(([], 'no body length at %d' % j))
            break
        k = text.find(SOH, j)
        digits = text[j + len(b'BodyLength='):k] if k >= 0 else b''
        if not digits.isdigit():
            out.append(([], 'no length at %d' % j))
            break
        n = int(digits)
        body = text[k + 1:k + 1 + n]
        m = k + 1 + n
        # The framing adds a separator after a body that does not end with one.
        if not body.endswith(SOH):
            if text[m:m + 1] != SOH:
                out.append(([], 'no separator after the body at %d' % m))
                break
            m += 1
        if not text.startswith(b'CheckSum=', m):
            out.append(([], 'no checksum at %d' % m))
            break
        want = sum(text[i:m]) % 256
        got = text[m + len(b'CheckSum='):m + len(b'CheckSum=') + 3]
        err = '' if got == b'%03d' % want else 'checksum %s, summed %03d' % (got.decode('latin-1'), want)
        tags = [tuple((f.decode('latin-1') + '=').split('=', 2)[:2]) for f in body.split(SOH) if f]
        out.append((tags, err))
        i = m + len(b'CheckSum=') + 3 + 1
    return out


def decode(text):
    """Items for a test: parts=N, one item per part "pK=tag=value,tag=value", bad=... ."""
    items, bad = [], []
    ps = parts(text)
    items.append('parts=%d' % len(ps))
    for n, (tags, err) in enumerate(ps):
        if err:
            bad.append('part %d: %s' % (n, err))
        items.append('p%d=%s' % (n, ','.join('%s=%s' % t for t in tags)))
    if bad:
        items.append('bad=' + ' / '.join(bad))
    return items


def command(w):
    """tml decode HEX"""
    if w and w[0] == 'decode':
        return 'OK ' + ';'.join(decode(bytes.fromhex(w[1] if len(w) > 1 else '')))
    return 'ERR tml decode HEX'


def sent_command(c, w):
    """tmlsent NAME [INDEX]: a 1200 the client sent, decoded, with the frames that came after it
    ("after=533,..." the types up to the next 1200)."""
    index = int(w[2]) if len(w) > 2 else -1
    with c.lock:
        frames = list(c.frames)
    at = [n for n, (t, _) in enumerate(frames) if t == 1200]
    try:
        n = at[index]
    except IndexError:
        return 'ERR none'
    after = []
    for t, _ in frames[n + 1:]:
        if t == 1200:
            break
        after.append(str(t))
    return 'OK ' + ';'.join(decode(frames[n][1]) + ['after=' + ','.join(after)])


def log_line(body):
    """A 1200 received, for the demo peer's log: each part's message type and its symbols."""
    out = []
    for tags, err in parts(body):
        d = dict(tags)
        out.append('%s%s%s' % (d.get('MsgType', '?'), (' ' + d['Symbol']) if 'Symbol' in d else '',
                               (' ' + err) if err else ''))
    return 'TML ' + d.get('ComplexID', '') + ' ' + ' | '.join(out) if out else 'TML empty'
