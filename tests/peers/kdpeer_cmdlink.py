"""A client of the program's command link, as an outside program drives a trading window: it
dials the link's text listener on 127.0.0.1, sends command lines ending CR LF ("SETSIZE:<window>,
500") and keeps every line the link sends back (the window list, the replies, heartbeats).
Written from the line format alone.

  cmdlink NAME connect PORT      dial the link; NAME names the client from then on
  cmdlink NAME send TEXT         send TEXT and CR LF; TEXT is percent-encoded (%20 a space, %25 a
                                 percent sign), so that spaces and a trailing blank go as they are
  cmdlink NAME next PREFIX [MS]  the first line not yet taken that begins with PREFIX (taken now),
                                 percent-encoded; waits up to MS milliseconds (5000); 'ERR none'
  cmdlink NAME lines             how many lines arrived
  cmdlink NAME close             hang up
"""
import socket
import threading
import time
import urllib.parse

CLIENTS = {}
LOCK = threading.Lock()


class Client:
    def __init__(self, port):
        self.sock = socket.create_connection(('127.0.0.1', port), timeout=10)
        self.sock.settimeout(None)
        self.lines = []
        self.taken = []
        self.cond = threading.Condition()
        self.buf = b''
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                data = self.sock.recv(4096)
            except OSError:
                data = b''
            if not data:
                return
            with self.cond:
                self.buf += data
                while b'\r\n' in self.buf:
                    line, self.buf = self.buf.split(b'\r\n', 1)
                    self.lines.append(line.decode(errors='replace'))
                    self.taken.append(False)
                self.cond.notify_all()

    def send(self, text):
        self.sock.sendall(text.encode('latin-1') + b'\r\n')

    def next(self, prefix, ms):
        end = time.monotonic() + ms / 1000.0
        with self.cond:
            while True:
                for i, line in enumerate(self.lines):
                    if not self.taken[i] and line.startswith(prefix):
                        self.taken[i] = True
                        return line
                left = end - time.monotonic()
                if left <= 0:
                    return None
                self.cond.wait(left)

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


def command(w):
    """w: NAME OP ARGS..."""
    name, op = w[0], w[1]
    if op == 'connect':
        c = Client(int(w[2]))
        with LOCK:
            old = CLIENTS.pop(name, None)
            CLIENTS[name] = c
        if old:
            old.close()
        return 'OK'
    with LOCK:
        c = CLIENTS.get(name)
    if c is None:
        return 'ERR no client %s' % name
    if op == 'send':
        c.send(urllib.parse.unquote(' '.join(w[2:]), encoding='latin-1'))
        return 'OK'
    if op == 'next':
        prefix = urllib.parse.unquote(w[2], encoding='latin-1') if len(w) > 2 else ''
        line = c.next(prefix, int(w[3]) if len(w) > 3 else 5000)
        return 'ERR none' if line is None else 'OK ' + urllib.parse.quote(line, safe=':,;=<>[]()/.-_')
    if op == 'lines':
        with c.cond:
            return 'OK %d' % len(c.lines)
    if op == 'close':
        with LOCK:
            CLIENTS.pop(name, None)
        c.close()
        return 'OK'
    return 'ERR unknown cmdlink %s' % op
