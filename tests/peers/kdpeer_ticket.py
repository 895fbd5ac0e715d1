"""The routes files the peer serves (tests/peers/files), read by the peer's own layout so that a
test can hold the client's route table against what was sent.

A routes file is blocks of lines "CODE,x,VALUE,VALUE..." ended by "~". What the Level II
ticket reads of a block, by code:

   3  route name, sub-route name             4  order type names
   5  default order type position            6  volume type names
   7  order-type mask per volume type        8  default volume type position
   9  time in force names                   10  order-type mask per time in force
  11  no-limit check box mask               12  reserve (display quantity) mask
  13  preferred market maker mask           14  peg difference mask
  15  discretion mask                       16  display mode names
  17  order-type mask per display mode      18  default display mode position
  19  default time in force position        20  random reserve mask
  21  option code text per order type ("3;7": groups by ";", codes by "|")
  22  flag word (byte 0: 0x01 option route, 0x02 algorithm route, 0x08 record type 17, 0x10
      record types 16, 19 and 28, 0x80 no sub-routes; byte 1: 0x01 more than four decimals,
      0x02 a repeated route name not listed on its own)
  23  sub-route caption, sub-route layout and parameter text
  24  selective route names                 27  last flag byte (0x01 trigger quantity)
  28  MAXTRIGGER and the trigger tag

A mask holds bit n for the order type at position n (position 0: bit 0).

Control command:

  ticket route FILE NAME [SUB]   the route's block: "OK code=value code=value..." in code
                                 order (a tab between fields, lists joined by ","), or ERR when
                                 the file has no such route
"""
import os

FILES = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'files')


def blocks(text):
    block = []
    for line in text.splitlines():
        line = line.strip()
        if line == '~':
            if block:
                yield block
            block = []
        elif line:
            block.append(line.split(','))
    if block:
        yield block


def find_route(name, path, sub=''):
    with open(os.path.join(FILES, os.path.basename(path)), encoding='latin-1') as f:
        text = f.read()
    for b in blocks(text):
        head = [f for f in b if f[0] == '3']
        if not head:
            continue
        h = head[0]
        if h[2] == name and (not sub or (len(h) > 3 and h[3] == sub)):
            return b
    return None


def command(w):
    """ticket ...: answers one line."""
    if len(w) >= 3 and w[0] == 'route':
        try:
            b = find_route(w[2], w[1], w[3] if len(w) > 3 else '')
        except OSError as e:
            return 'ERR %s' % e
        if b is None:
            return 'ERR no route %s' % w[2]
        fields = sorted(b, key=lambda f: int(f[0]))
        return 'OK ' + '\t'.join('%s=%s' % (f[0], ','.join(f[2:])) for f in fields)
    return 'ERR unknown ticket command'
