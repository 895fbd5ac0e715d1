"""An HTTP listener for the SOAP post: it records each request's bytes as they came, up to the
client's close, and answers with a status line unless told to keep quiet.

Control commands (through the peer's control port):
  http last           OK <hex of the newest whole request>
  http count          OK <requests recorded>
  http answer on|off  answer "HTTP/1.1 200 OK" (default) or send nothing
  http rfq [K]        OK the K-th newest request (1 the newest) read as a request for quote:
                      path=..;user=..;password=.. (the Basic header decoded);comment=..;
                      createdby=..;type=..;quantity=..;legs=N;legI=Option,SYMBOL,DATE,CallPut,
                      STRIKE,RATIO or Equity,SYMBOL,RATIO;bytes=<body length>; bad=.. when the
                      request or its document does not read (values: ';' and '%' as %3B, %25)

Run as a program, it writes a desk's files for the program's request for quote, and prints
what a running peer's listener decoded of every request it recorded, oldest first:
  kdpeer_http.py rfqfiles DIR HOST PORT PATH PASSWORD   (RFQ.cfg and RFQtemp.bin, scrambled)
  kdpeer_http.py rfqshow STATE_DIR
"""
import base64
import os
import socket
import sys
import threading
import time
import xml.etree.ElementTree as ET

_state = {'answer': True, 'requests': [], 'lock': threading.Lock(), 'port': 0}


def _head_done(data):
    """True once the headers and the counted body (and the line end after it) are in."""
    end = data.find(b'\r\n\r\n')
    if end < 0:
        return False
    length = 0
    for line in data[:end].split(b'\r\n'):
        if line.lower().startswith(b'content-length:'):
            length = int(line.split(b':', 1)[1].strip() or b'0')
    return len(data) >= end + 4 + length + 2


def _serve(s):
    data = b''
    s.settimeout(5.0)
    answered = False
    try:
        while True:
            if not answered and _head_done(data):
                answered = True
                if _state['answer']:
                    s.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n')
            x = s.recv(65536)
            if not x:
                break
            data += x
    except OSError:
        pass
    s.close()
    with _state['lock']:
        _state['requests'].append(data)


def start(port=0):
    srv = socket.socket()
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(('127.0.0.1', port))
    srv.listen(8)
    _state['port'] = srv.getsockname()[1]

    def loop():
        while True:
            c, _ = srv.accept()
            threading.Thread(target=_serve, args=(c,), daemon=True).start()
    threading.Thread(target=loop, daemon=True).start()
    return _state['port']


def _value(text):
    return (text or '').replace('%', '%25').replace(';', '%3B')


def decode_rfq(data):
    """The request for quote in one recorded request, as the 'http rfq' answer's items."""
    items = []
    end = data.find(b'\r\n\r\n')
    if end < 0:
        return [('bad', 'no header end')]
    head = data[:end].decode('latin-1').split('\r\n')
    parts = head[0].split(' ')
    if len(parts) != 3 or parts[0] != 'POST':
        return [('bad', 'not a POST: ' + head[0])]
    items.append(('path', parts[1]))
    length = -1
    for line in head[1:]:
        k, _, v = line.partition(':')
        v = v.strip()
        if k.lower() == 'content-length':
            length = int(v)
        elif k.lower() == 'authorization':
            kind, _, code = v.partition(' ')
            if kind != 'Basic':
                return items + [('bad', 'not basic authorization')]
            user, colon, password = base64.b64decode(code).decode('latin-1').partition(':')
            if not colon:
                return items + [('bad', 'no colon in the credentials')]
            items += [('user', user), ('password', password)]
    body = data[end + 4:end + 4 + length] if length >= 0 else b''
    items.append(('bytes', str(len(body))))
    try:
        root = ET.fromstring(body.decode('latin-1').rstrip(' '))
    except ET.ParseError as e:
        return items + [('bad', 'document: %s' % e)]
    if root.tag != 'CreateRfqRequest':
        return items + [('bad', 'root ' + root.tag)]
    for tag, key in (('Comment', 'comment'), ('CreatedBy', 'createdby'), ('ClientBuySellTwoWay', 'type'),
                     ('Quantity', 'quantity')):
        items.append((key, root.findtext(tag) or ''))
    legs = root.find('Legs')
    n = 0
    for leg in (legs if legs is not None else []):
        n += 1
        ratio = leg.findtext('Ratio') or ''
        opt, eq = leg.find('Option'), leg.find('Equity')
        if opt is not None:
            v = ','.join(['Option', opt.findtext('Symbol') or '', opt.findtext('MaturityDate') or '',
                          opt.findtext('CallPut') or '', opt.findtext('Strike') or '', ratio])
        elif eq is not None:
            v = ','.join(['Equity', eq.findtext('Symbol') or '', ratio])
        else:
            v = 'unknown'
        items.append(('leg%d' % n, v))
    items.append(('legs', str(n)))
    return items


def write_rfq_files(folder, host, port, path, password):
    """The desk's address and its password, scrambled as the program keeps it."""
    import kdpeer_login
    with open(os.path.join(folder, 'RFQ.cfg'), 'w') as f:
        f.write('%s\n%s\n%s\n' % (host, port, path))
    secret = password.encode('latin-1')
    with open(os.path.join(folder, 'RFQtemp.bin'), 'wb') as f:
        f.write(b'%d:' % len(secret) + kdpeer_login.scramble(secret) + b'\n')


def command(w):
    if len(w) > 1 and w[1] == 'rfq':
        k = int(w[2]) if len(w) > 2 else 1
        with _state['lock']:
            reqs = list(_state['requests'])
        if len(reqs) < k or k < 1:
            return 'OK bad=no request %d' % k
        return 'OK ' + ';'.join('%s=%s' % (a, _value(b)) for a, b in decode_rfq(reqs[-k]))
    if len(w) > 2 and w[1] == 'answer':
        _state['answer'] = w[2] == 'on'
        return 'OK'
    if len(w) > 1 and w[1] == 'count':
        with _state['lock']:
            return 'OK %d' % len(_state['requests'])
    if len(w) > 1 and w[1] == 'last':
        # A request is recorded when its client closes; give a closing client a moment.
        end = time.time() + 5
        while time.time() < end:
            with _state['lock']:
                if _state['requests']:
                    return 'OK ' + _state['requests'][-1].hex()
            time.sleep(0.05)
        return 'OK '
    return 'ERR http: answer on|off, count, last'


def show_rfq(state):
    ports = dict(line.strip().split('=', 1) for line in open(os.path.join(state, 'peer.ports')) if '=' in line)
    with socket.create_connection(('127.0.0.1', int(ports['control']))) as c:
        f = c.makefile('rwb', buffering=0)

        def ask(line):
            f.write((line + '\n').encode())
            return f.readline().decode().rstrip('\n')
        n = int(ask('http count').split()[1])
        for k in range(n, 0, -1):
            print('demo rfq ' + ask('http rfq %d' % k)[3:])


if __name__ == '__main__':
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    if len(sys.argv) == 7 and sys.argv[1] == 'rfqfiles':
        write_rfq_files(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == 'rfqshow':
        show_rfq(sys.argv[2])
