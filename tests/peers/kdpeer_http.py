"""An HTTP listener for the SOAP post: it records each request's bytes as they came, up to the
client's close, and answers with a status line unless told to keep quiet.

Control commands (through the peer's control port):
  http last           OK <hex of the newest whole request>
  http count          OK <requests recorded>
  http answer on|off  answer "HTTP/1.1 200 OK" (default) or send nothing
"""
import socket
import threading
import time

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


def command(w):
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
