"""The frame's side of the server peer: builds the feed messages the frame handles (file
downloads, file requests, the clock, the logon block, text lines) and reads back what the frame
sends (the crash report upload 36 to 39, the logon's request 10 and message 20, 806, 517 and
1004). Written from the protocol, apart from the client code.

Commands (NAME is a listener, as in kdpeer.py):
  fclock NAME SEC MIN HOUR DAY MONTH YEAR        message 81 (bytes 5..11 of the message)
  fdownload NAME FILE HEXDATA [BLOCK]            message 20 (packed name), 23 blocks, 21
  fdelete NAME PATTERN / frequest NAME FILE      messages 112 / 113 (text and its zero)
  flogon NAME HEX                                message 60 with that body
  fline NAME NUM CHAR TEXT1 TEXT2                message 43 (72-byte line record)
  flogin NAME SID USER ACCOUNT DOMAIN MASK TB VTB VAB AB
                                                 login reply 550 (MASK and the flag bytes in hex)
  fclear NAME                                    forget the frames received so far
  bodies NAME TYPE                               every received body of a type, hex, comma-separated
  upload NAME                                    the file rebuilt from 37, 38 ..., 39: 'OK name hex'
  logon NAME                                     request 10's user, domain, kind, build and the
                                                 password's length (never its text), then 20's words

The symbol search (feed request 14: the text at body offset 0, 80 bytes, the market code at 80,
20 bytes, the kind at 100: 1 by company name, 2 by symbol) is answered at once from a small fixed
catalogue with one message 43 line per match: the match's number and its kind letter ('S' a
stock, 'O' an option), the symbol at 2 and the description at 24. Past SEARCH_LIMIT matches the
last line says "Result list's limit exceeded.Narrow your search", split over both texts.
"""
import struct


def frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def pack_name(name):
    """The download record: two text fields (20 and 12 bytes) packed bit by bit, most
    significant first: a set bit, the text and its zero; an empty field is one clear bit."""
    bits = [1]
    for b in name.encode()[:19] + b'\0':
        bits += [(b >> i) & 1 for i in range(7, -1, -1)]
    bits.append(0)
    out = bytearray((len(bits) + 7) // 8)
    for i, bit in enumerate(bits):
        if bit:
            out[i // 8] |= 0x80 >> (i % 8)
    return bytes(out)


def text(b, start, n):
    return b[start:start + n].split(b'\0', 1)[0].decode(errors='replace')


SEARCH_LIMIT = 6
CATALOGUE = [
    ('IBM', 'INTERNATIONAL BUSINESS MACHINES'), ('IBMAC', 'IBM JAN 2027 150.00 CALL OPRA'),
    ('IBMMC', 'IBM JAN 2027 150.00 PUT OPRA'), ('IDXX', 'IDEXX LABORATORIES'),
    ('ILMN', 'ILLUMINA INC'), ('INTC', 'INTEL CORP'), ('INTU', 'INTUIT INC'),
    ('ISRG', 'INTUITIVE SURGICAL INC'), ('MSFT', 'MICROSOFT CORP'), ('ORCL', 'ORACLE CORP'),
]


def text_line(number, kind, text1, text2):
    rec = bytearray(72)
    rec[0] = number & 0xFF
    rec[1] = ord(kind)
    t1, t2 = text1.encode()[:22], text2.encode()[:47]
    rec[2:2 + len(t1)] = t1
    rec[24:24 + len(t2)] = t2
    return frame(43, bytes(rec))


def search_lines(body):
    what, kind = text(body, 0, 80).upper(), struct.unpack_from('<i', body, 100)[0]
    if kind == 1:
        found = [(s, d) for s, d in CATALOGUE if what in d]
    else:
        found = [(s, d) for s, d in CATALOGUE if s.startswith(what)]
    out = b''.join(text_line(i + 1, 'O' if (' CALL ' in d or ' PUT ' in d) else 'S', s, d)
                   for i, (s, d) in enumerate(found[:SEARCH_LIMIT]))
    if len(found) > SEARCH_LIMIT:
        limit = "Result list's limit exceeded.Narrow your search"
        out += text_line(0, ' ', limit[:22], limit[22:])
    return out


def on_frame(conn, t, body):
    """Called by the peer for every frame a client sends."""
    if t == 14 and len(body) >= 104:
        lines = search_lines(body)
        if lines:
            conn.send_plain(lines)


def bodies(c, t):
    with c.lock:
        return [b for ft, b in c.frames if ft == t]


def command(c, w):
    """Answers a frame command, or None when the word is not one of these."""
    op = w[0]
    if op == 'fclock':
        sec, mi, hr, day, mon, year = (int(x) for x in w[2:8])
        body = bytes([0, sec, mi, hr, day, mon, year % 100, year // 100])
        c.send_plain(frame(81, body))
        return 'OK'
    if op == 'fdownload':
        data = bytes.fromhex(w[3]) if len(w) > 3 and w[3] != '-' else b''
        block = int(w[4]) if len(w) > 4 else 256
        out = frame(20, pack_name(w[2]))
        for i in range(0, len(data), block):
            out += frame(23, data[i:i + block])
        c.send_plain(out + frame(21, b''))
        return 'OK'
    if op in ('fdelete', 'frequest'):
        c.send_plain(frame(112 if op == 'fdelete' else 113, w[2].encode() + b'\0'))
        return 'OK'
    if op == 'flogon':
        c.send_plain(frame(60, bytes.fromhex(w[2])))
        return 'OK'
    if op == 'fline':
        rec = bytearray(72)
        rec[0] = int(w[2])
        rec[1] = ord(w[3][0])
        t1, t2 = w[4].encode()[:21], ' '.join(w[5:]).encode()[:47]
        rec[2:2 + len(t1)] = t1
        rec[24:24 + len(t2)] = t2
        c.send_plain(frame(43, bytes(rec)))
        return 'OK'
    if op == 'flogin':
        sid, mask = int(w[2]), int(w[6], 16)
        pad = lambda t: t.encode()[:16].ljust(16, b'\0')
        body = struct.pack('<II', sid, mask) + pad(w[3]) + pad(w[4]) + pad(w[5]) + \
            bytes(int(x, 16) for x in w[7:11])
        c.send_plain(frame(550, body))
        return 'OK'
    if op == 'fclear':         # forgets what was received so far on the connection
        with c.lock:
            c.frames = []
        return 'OK'
    if op == 'bodies':
        return 'OK ' + ','.join(b.hex() for b in bodies(c, int(w[2])))
    if op == 'upload':
        with c.lock:
            frames = list(c.frames)
        name, data, done = None, b'', False
        for t, b in frames:
            if t == 37:
                name, data, done = text(b, 0, 80), b'', False
            elif t == 38 and name is not None:
                if len(b) != 132:       # the request is 136 bytes on the wire: 132 after its header
                    return 'ERR 38 of %d bytes' % len(b)
                n = struct.unpack_from('<i', b, 112)[0]
                data += b[:n]
            elif t == 39 and name is not None:
                done = True
        if not done:
            return 'ERR no complete upload'
        return 'OK %s %s' % (name, data.hex())
    if op == 'logon':
        r10, m20 = bodies(c, 10), bodies(c, 20)
        if not r10 or not m20:
            return 'ERR no logon'
        b = r10[-1]
        user, dom, kind = text(b, 0, 16), text(b, 32, 16), b[48]
        pwlen = len(b[80:100].split(b'\0', 1)[0])
        build, zero = struct.unpack_from('<ii', b, 100)[0], struct.unpack_from('<i', b, 116)[0]
        m = m20[-1]
        return 'OK %s %s %d %d %d %d %d %d' % (user, dom, kind, pwlen, build, zero,
                                               struct.unpack_from('<H', m, 32)[0],
                                               struct.unpack_from('<H', m, 38)[0])
    return None
