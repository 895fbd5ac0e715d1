#!/usr/bin/env python3
"""Kalderon test and demo server peer.

Listens on 127.0.0.1 with one port per transport and speaks the server link protocol:
frames {uint16 type, uint16 body length, body} (little-endian), carried plain, in compressed
blocks {uint32 n, zlib stream of at most 15206 plain bytes}, in triple-DES (EEE, 64-bit CFB)
compressed blocks, inside TLS, or compressed inside TLS. It answers heartbeats (16) and latency
probes (998), records what each client sends, and plays scenario scripts to the client.

A control port takes one command per line and answers one line ("OK ..." or "ERR ...").
Written from the protocol description alone, apart from the client, so a shared mistake shows.

  kdpeer.py --state-dir DIR [--daemon] [--port-base N] [--market demo]
                                          start; DIR/peer.ports lists "name=port" lines;
                                          --market demo serves the demo market (kdpeer_market)
  kdpeer.py --stop DIR                    stop a running peer
"""
import argparse
import datetime
import ipaddress
import os
import socket
import ssl
import struct
import sys
import threading
import time
import warnings
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kdpeer_http  # noqa: E402  the SOAP post's HTTP listener
import kdpeer_login  # noqa: E402  the directory and login side
import kdpeer_orders  # noqa: E402  the order server's messages
import kdpeer_frame  # noqa: E402  the frame's feed messages
import kdpeer_market  # noqa: E402  the demo market (off unless asked for)
import kdpeer_chain  # noqa: E402  its option chain
import kdpeer_level2  # noqa: E402  Level 2 books (off unless asked for)
import kdpeer_history  # noqa: E402  the history server's packed forms
import kdpeer_ordermsg  # noqa: E402  structured order texts and the cancels
import kdpeer_pairs  # noqa: E402  the pair order 2012
import kdpeer_tml  # noqa: E402  the spread-trade TML text 1200
import kdpeer_robust  # noqa: E402  mutated frames
import kdpeer_ticket  # noqa: E402  the routes files read by the peer's own layout
import kdpeer_cxlrep  # noqa: E402  a replace as the order server reads it
import kdpeer_monitor  # noqa: E402  the account monitor's registrations
import kdpeer_accmon  # noqa: E402  the account monitor's demo day
import kdpeer_stockloan  # noqa: E402  locate requests and their answers
import kdpeer_workorders  # noqa: E402  the work-order store's messages on the OMS link
import kdpeer_alloc  # noqa: E402  the allocation server's messages
import kdpeer_portfolio  # noqa: E402  the Portfolio window's trade export request
import kdpeer_news  # noqa: E402  headlines, stories and the News window's requests
import kdpeer_cmdlink  # noqa: E402  a client of the program's command link
import kdpeer_tsales  # noqa: E402  Time and Sales answers (message 120)
import kdpeer_details  # noqa: E402  the answer to an account details request (506)
import kdpeer_oms  # noqa: E402  the OMS link's session and book (OMS mode 2)
import kdpeer_batch  # noqa: E402  the batch orders and their cancel

BLOCK_PLAIN_MAX = 15206

try:  # newer cryptography keeps the DES family apart
    from cryptography.hazmat.decrepit.ciphers.algorithms import TripleDES
except ImportError:  # pragma: no cover - Debian's older package
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        from cryptography.hazmat.primitives.ciphers.algorithms import TripleDES
from cryptography.hazmat.primitives.ciphers import Cipher, modes

warnings.simplefilter("ignore")


# ---------------------------------------------------------------- triple-DES EEE, CFB-64
class Des3Stream:
    """One direction. Each call runs CFB-64 over its bytes: keystream = E3(E2(E1(feedback)));
    the cipher bytes of a full step become the feedback, a short step shifts its bytes in."""

    def __init__(self, key24, feedback8):
        # Single DES is triple-DES (EDE) with three equal keys.
        self.enc = [Cipher(TripleDES(key24[i:i + 8] * 3), modes.ECB()).encryptor()
                    for i in (0, 8, 16)]
        self.fb = bytes(feedback8)

    def _eee(self, block):
        for e in self.enc:
            block = e.update(block)
        return block

    def run(self, data, encode):
        out = bytearray()
        for i in range(0, len(data), 8):
            chunk = data[i:i + 8]
            ks = self._eee(self.fb)
            res = bytes(a ^ b for a, b in zip(chunk, ks))
            cipher = res if encode else chunk
            self.fb = cipher if len(chunk) == 8 else (self.fb + cipher)[-8:]
            out += res
        return bytes(out)


def read_key_file(path):
    vals = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith('#') and '=' in line:
                k, v = line.split('=', 1)
                vals[k.strip()] = bytes.fromhex(v.strip())
    return vals['key'], vals['sendiv'], vals['recviv']


# ---------------------------------------------------------------- transports
class Codec:
    """Plain bytes of the frame stream <-> wire bytes of one connection."""

    def __init__(self, compressed, des3=None):
        self.compressed = compressed
        self.inbuf = b''
        self.blocks = []          # plain size of every block received
        self.tx = self.rx = None
        if des3:
            key, client_send_iv, client_recv_iv = des3
            self.tx = Des3Stream(key, client_recv_iv)   # what the client receives
            self.rx = Des3Stream(key, client_send_iv)   # what the client sends

    def block(self, plain):
        z = zlib.compress(plain)
        if self.tx:
            z = self.tx.run(z, True)
        return struct.pack('<I', len(z)) + z

    def encode(self, plain):
        if not self.compressed:
            return plain
        return b''.join(self.block(plain[i:i + BLOCK_PLAIN_MAX])
                        for i in range(0, len(plain), BLOCK_PLAIN_MAX))

    def decode(self, wire):
        if not self.compressed:
            return wire
        self.inbuf += wire
        out = b''
        while len(self.inbuf) >= 4:
            n = struct.unpack_from('<I', self.inbuf)[0]
            if len(self.inbuf) < 4 + n:
                break
            z = self.inbuf[4:4 + n]
            self.inbuf = self.inbuf[4 + n:]
            if self.rx:
                z = self.rx.run(z, False)
            plain = zlib.decompress(z)
            self.blocks.append(len(plain))
            out += plain
        return out


def frame(mtype, body):
    return struct.pack('<HH', mtype & 0xFFFF, len(body)) + body


def pattern(n, seed):
    return bytes((seed + i * 7) & 0xFF for i in range(n))


# ---------------------------------------------------------------- connections
class Conn:
    def __init__(self, listener, sock):
        self.listener = listener
        self.sock = sock
        self.codec = Codec(listener.compressed, listener.des3)
        self.plain = b''
        self.frames = []          # (type, body) received
        self.lock = threading.Lock()
        self.wlock = threading.Lock()
        self.open = True
        self.hack = 1000

    def write_wire(self, data):
        with self.wlock:
            self.sock.sendall(data)

    def send_plain(self, plain):
        self.write_wire(self.codec.encode(plain))

    def serve(self):
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                plain = self.codec.decode(data)
                self.plain += plain
                while len(self.plain) >= 4:
                    t, n = struct.unpack_from('<HH', self.plain)
                    if len(self.plain) < 4 + n:
                        break
                    body = self.plain[4:4 + n]
                    self.plain = self.plain[4 + n:]
                    self.on_frame(t & 0x7FFF, body)
        except (OSError, ssl.SSLError, zlib.error):
            pass
        self.open = False
        try:
            self.sock.close()
        except OSError:
            pass

    def on_frame(self, t, body):
        with self.lock:
            self.frames.append((t, body))
        kdpeer_orders.on_frame(self, t, body)
        kdpeer_login.on_frame(self, t, body)
        kdpeer_market.on_frame(self, t, body)
        kdpeer_level2.on_frame(self, t, body)
        kdpeer_frame.on_frame(self, t, body)
        kdpeer_stockloan.on_frame(self, t, body)
        kdpeer_workorders.on_frame(self, t, body)
        kdpeer_alloc.on_frame(self, t, body)
        kdpeer_news.on_frame(self, t, body, always=kdpeer_market.MARKET is not None)
        kdpeer_accmon.on_frame(self, t, body)
        kdpeer_tsales.on_frame(self, t, body)
        kdpeer_details.on_frame(self, t, body, demo=kdpeer_market.MARKET is not None)
        kdpeer_oms.on_frame(self, t, body)
        if not self.listener.answer:
            return
        if t == 16:      # heartbeat: answer with one carrying the time hack
            self.hack += 1
            hb = getattr(self, 'hb', None)   # a trading link's state and time (kdpeer_sent)
            head = struct.pack('<ii', *hb) if hb else struct.pack('<i', self.hack) + bytes(4)
            self.send_plain(frame(16, head + bytes(120)))
        elif t == 998:   # latency probe: echo the body
            self.send_plain(frame(998, body))


class Listener:
    def __init__(self, name, compressed=False, des3=None, tls=None, port=0):
        self.name = name
        self.compressed = compressed
        self.des3 = des3
        self.tls = tls
        self.answer = True
        self.conns = []
        self.accepted = 0
        self.sock = socket.socket()
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind(('127.0.0.1', port))
        self.sock.listen(16)
        self.port = self.sock.getsockname()[1]
        self.cv = threading.Condition()
        threading.Thread(target=self.accept_loop, daemon=True).start()

    def accept_loop(self):
        while True:
            s, _ = self.sock.accept()
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            if self.tls:
                try:
                    s.settimeout(20)
                    s = self.tls.wrap_socket(s, server_side=True)
                    s.settimeout(None)
                except (OSError, ssl.SSLError):
                    s.close()
                    with self.cv:
                        self.accepted += 1
                        self.cv.notify_all()
                    continue
            c = Conn(self, s)
            with self.cv:
                self.conns.append(c)
                self.accepted += 1
                self.cv.notify_all()
            threading.Thread(target=c.serve, daemon=True).start()

    def current(self, timeout=10.0):
        end = time.time() + timeout
        with self.cv:
            while not (self.conns and self.conns[-1].open):
                left = end - time.time()
                if left <= 0:
                    return None
                self.cv.wait(left)
            return self.conns[-1]


class SocksProxy:
    """A SOCKS5 proxy with no authentication that relays to the address asked for; in refuse
    mode it answers the connect request with reply code 5 (connection refused)."""

    def __init__(self, port=0):
        self.refuse = False
        self.requests = 0
        self.sock = socket.socket()
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind(('127.0.0.1', port))
        self.sock.listen(8)
        self.port = self.sock.getsockname()[1]
        threading.Thread(target=self.accept_loop, daemon=True).start()

    def accept_loop(self):
        while True:
            s, _ = self.sock.accept()
            threading.Thread(target=self.serve, args=(s,), daemon=True).start()

    @staticmethod
    def read_exact(s, n):
        b = b''
        while len(b) < n:
            x = s.recv(n - len(b))
            if not x:
                raise OSError('closed')
            b += x
        return b

    def serve(self, s):
        try:
            ver, nmeth = self.read_exact(s, 2)
            methods = self.read_exact(s, nmeth)
            s.sendall(bytes([5, 0 if 0 in methods else 0xFF]))
            req = self.read_exact(s, 10)  # version, connect, 0, IPv4, address, port
            self.requests += 1
            if ver != 5 or req[1] != 1 or req[3] != 1 or self.refuse:
                s.sendall(bytes([5, 5, 0, 1]) + bytes(6))
                time.sleep(1)
                s.close()
                return
            host = socket.inet_ntoa(req[4:8])
            port = struct.unpack('>H', req[8:10])[0]
            up = socket.create_connection((host, port))
            s.sendall(bytes([5, 0, 0, 1]) + req[4:10])
        except OSError:
            s.close()
            return

        def pipe(a, b):
            try:
                while True:
                    x = a.recv(65536)
                    if not x:
                        break
                    b.sendall(x)
            except OSError:
                pass
            for z in (a, b):
                try:
                    z.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
        threading.Thread(target=pipe, args=(s, up), daemon=True).start()
        threading.Thread(target=pipe, args=(up, s), daemon=True).start()


# ---------------------------------------------------------------- scenarios
def play(conn, path):
    """Runs a scenario script on one connection. Plain bytes gather until 'write' (one wire
    write), 'cut N' (N writes a little apart) or the end; see scenarios/*.txt."""
    pending = b''
    with open(path) as f:
        lines = f.read().splitlines()
    for line in lines:
        words = line.split('#', 1)[0].split()
        if not words:
            continue
        op, args = words[0], words[1:]
        if op == 'frame':
            pending += frame(int(args[0]), bytes.fromhex(''.join(args[1:])))
        elif op == 'text':       # a type 31 style text frame: type, text (NUL added)
            pending += frame(int(args[0]), ' '.join(args[1:]).encode() + b'\0')
        elif op == 'frames':     # type, body length, count: pattern bodies
            t, n, count = int(args[0]), int(args[1]), int(args[2])
            pending += b''.join(frame(t, pattern(n, k)) for k in range(count))
        elif op == 'write':
            conn.send_plain(pending)
            pending = b''
        elif op == 'cut':        # the pending plain bytes in N wire writes
            wire = conn.codec.encode(pending)
            pending = b''
            parts = int(args[0])
            step = max(1, (len(wire) + parts - 1) // parts)
            for i in range(0, len(wire), step):
                conn.write_wire(wire[i:i + step])
                time.sleep(0.15)
        elif op == 'plainbytes':  # bytes of the frame stream that are not a whole frame
            pending += bytes.fromhex(''.join(args))
        elif op == 'raw':        # wire bytes as they are, past the transport
            if pending:
                conn.send_plain(pending)
                pending = b''
            conn.write_wire(bytes.fromhex(''.join(args)))
        elif op == 'corrupt':    # the pending frames' blocks and, in the same write, a bad block
            wire = conn.codec.encode(pending) + struct.pack('<I', 8) + bytes.fromhex('deadbeef00112233')
            pending = b''
            conn.write_wire(wire)
        elif op == 'order':      # an order-server message (see kdpeer_orders.py)
            pending += kdpeer_orders.frames(args)
        elif op == 'pause':
            time.sleep(int(args[0]) / 1000.0)
        elif op == 'close':
            if pending:
                conn.send_plain(pending)
                pending = b''
            time.sleep(0.2)
            try:
                conn.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            conn.sock.close()
            return
        else:
            raise ValueError('unknown scenario line: ' + line)
    if pending:
        conn.send_plain(pending)


# ---------------------------------------------------------------- certificates
def make_certs(state):
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    now = datetime.datetime.now(datetime.timezone.utc)

    def name(cn):
        return x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, cn)])

    def cert(subject, key, issuer, issuer_key, ca, names=()):
        b = (x509.CertificateBuilder().subject_name(name(subject)).issuer_name(name(issuer))
             .public_key(key.public_key()).serial_number(x509.random_serial_number())
             .not_valid_before(now - datetime.timedelta(days=1))
             .not_valid_after(now + datetime.timedelta(days=30))
             .add_extension(x509.BasicConstraints(ca=ca, path_length=None), critical=True))
        if names:   # who the server is: addresses and host names a client checks
            b = b.add_extension(x509.SubjectAlternativeName(
                [x509.IPAddress(ipaddress.ip_address(n)) if n[0].isdigit() else x509.DNSName(n)
                 for n in names]), critical=False)
        return b.sign(issuer_key, hashes.SHA256())

    def pem_key(k):
        return k.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                               serialization.NoEncryption())

    out = {}
    cas = {}
    # 'name': signed by the test CA, but for another server (what a client must refuse).
    for tag, ca_tag, cn, names in (('test', 'test', '127.0.0.1', ('127.0.0.1', 'localhost')),
                                   ('other', 'other', '127.0.0.1', ('127.0.0.1', 'localhost')),
                                   ('name', 'test', 'other.example', ('10.9.9.9', 'other.example'))):
        if ca_tag not in cas:
            ca_key = ec.generate_private_key(ec.SECP256R1())  # quick to make, even emulated
            ca = cert('Kalderon %s CA' % ca_tag, ca_key, 'Kalderon %s CA' % ca_tag, ca_key, True)
            cas[ca_tag] = (ca, ca_key)
            with open(os.path.join(state, '%s-ca.pem' % ca_tag), 'wb') as f:
                f.write(ca.public_bytes(serialization.Encoding.PEM))
        ca, ca_key = cas[ca_tag]
        srv_key = ec.generate_private_key(ec.SECP256R1())
        srv = cert(cn, srv_key, 'Kalderon %s CA' % ca_tag, ca_key, False, names)
        srv_path = os.path.join(state, '%s-server.pem' % tag)
        with open(srv_path, 'wb') as f:
            f.write(srv.public_bytes(serialization.Encoding.PEM) + pem_key(srv_key))
        out[tag] = srv_path
    return out


def tls_context(pem):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(pem)
    return ctx


# ---------------------------------------------------------------- control
def control(listeners, state, stop):
    srv = socket.socket()
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(('127.0.0.1', 0))
    srv.listen(8)
    port = srv.getsockname()[1]

    def handle(c):
        f = c.makefile('rwb', buffering=0)
        for raw in f:
            words = raw.decode().split()
            if not words:
                continue
            try:
                reply = command(listeners, state, stop, words)
            except Exception as e:  # the test sees what went wrong
                reply = 'ERR %s' % e
            f.write((reply + '\n').encode())
            if words[0] == 'quit':
                break
        c.close()

    def loop():
        while not stop.is_set():
            c, _ = srv.accept()
            threading.Thread(target=handle, args=(c,), daemon=True).start()

    threading.Thread(target=loop, daemon=True).start()
    return port


# ---------------------------------------------------------------- option analytics data
def option_data(c, w):
    """optdata NAME KIND PARTS TEXT: answers the newest request 450 (KIND 2 or 3: a symbol's
    block) or 452 (KIND g: the global block) with the text in PARTS messages 451 or 453, as the
    feed reads them: the request's word at 0 given back at 0, byte 8 is 2 on the last message,
    a 451 names the symbol (19 characters) at 9 and its chunks from 28 are {32-bit length of the
    text alone, kind byte, text}; a 453's chunks from 16 are {32-bit length, text}."""
    kind, parts, text = w[2], int(w[3]), ' '.join(w[4:]).encode()
    want = 452 if kind == 'g' else 450
    with c.lock:
        bodies = [b for ft, b in c.frames if ft == want]
    if not bodies:
        return 'ERR no request %d' % want
    req = bodies[-1]
    step = max(1, (len(text) + parts - 1) // parts)
    pieces = [text[i:i + step] for i in range(0, len(text), step)] or [b'']
    out = b''
    for i, piece in enumerate(pieces):
        last = 2 if i == len(pieces) - 1 else 1
        if kind == 'g':
            body = req[0:4] + bytes(4) + bytes([last]) + bytes(7) + struct.pack('<I', len(piece)) + piece
            out += frame(453, body)
        else:
            head = req[0:4] + bytes(4) + bytes([last]) + req[8:27].ljust(19, b'\0')
            body = head + struct.pack('<I', len(piece)) + bytes([int(kind)]) + piece
            out += frame(451, body)
    c.send_plain(out)
    return 'OK %d' % len(pieces)


def command(listeners, state, stop, w):
    op = w[0]
    if op == 'quit':
        stop.set()
        return 'OK'
    if op == 'socks':           # socks ok|refuse: how the proxy answers connect requests
        state['socks'].refuse = w[1] == 'refuse'
        return 'OK %d' % state['socks'].requests
    if op == 'login':
        return kdpeer_login.command(w)
    if op == 'http':            # http ...: the SOAP post's listener (kdpeer_http)
        return kdpeer_http.command(w)
    if op == 'ordermsg':        # ordermsg ...: structured order texts (kdpeer_ordermsg)
        return kdpeer_ordermsg.command(w[1:])
    if op == 'pairs':           # pairs decode HEX: a pair order read (kdpeer_pairs)
        return kdpeer_pairs.command(w[1:])
    if op == 'tml':             # tml decode HEX: a spread-trade TML text read (kdpeer_tml)
        return kdpeer_tml.command(w[1:])
    if op == 'ticket':          # ticket ...: the routes files by the peer's layout (kdpeer_ticket)
        return kdpeer_ticket.command(w[1:])
    if op == 'tlsdial':         # tlsdial PORT TEXT: in the background, a TLS client (no
        port, text = int(w[1]), ' '.join(w[2:])   # verification) that sends one line

        def run():
            try:
                ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
                ctx.check_hostname = False
                ctx.verify_mode = ssl.CERT_NONE
                s = ctx.wrap_socket(socket.create_connection(('127.0.0.1', port), timeout=30))
                s.sendall((text + '\r\n').encode())
                time.sleep(5)
                s.close()
            except (OSError, ssl.SSLError):
                pass
        threading.Thread(target=run, daemon=True).start()
        return 'OK'
    if op == 'cmdlink':         # cmdlink NAME ...: a client of the program's command link
        return kdpeer_cmdlink.command(w[1:])      # (kdpeer_cmdlink)
    if op in ('vfmpack', 'vfmunpack', 'barpack'):   # the history server's packed forms
        return kdpeer_history.command(w)
    if op == 'oms':             # oms ...: the OMS link's session and book (kdpeer_oms)
        return kdpeer_oms.command(lambda name: listeners[name].current(10.0), w)
    if op == 'chain':           # chain tick [OPTION]: the demo chain's quotes (kdpeer_chain)
        return kdpeer_chain.command(kdpeer_market.MARKET, w[1:])
    lst = listeners[w[1]]
    if op == 'wait':            # wait NAME [timeout ms]: a client is connected
        c = lst.current(int(w[2]) / 1000.0 if len(w) > 2 else 10.0)
        return 'OK' if c else 'ERR no client'
    if op == 'accepted':        # clients accepted so far (handshakes that failed count too)
        return 'OK %d' % lst.accepted
    if op == 'level2':          # level2 NAME MAKERS RATE: Level 2 books (kdpeer_level2)
        return kdpeer_level2.command(lst, lst.current(0.5), w)
    if op == 'answer':          # answer NAME on|off
        lst.answer = w[2] == 'on'
        return 'OK'
    if op == 'pairsdemo':       # pairsdemo NAME rights on|off | route lmt|nolmt (kdpeer_pairs)
        return kdpeer_pairs.demo_command(lst, w)
    c = lst.current(10.0)
    if c is None:
        return 'ERR no client'
    if op == 'order':           # order NAME ...: the order server's messages (kdpeer_orders)
        return kdpeer_orders.command(c, w[2:])
    if op == 'mutate':          # mutate NAME SEED COUNT [GROUP] (kdpeer_robust)
        return kdpeer_robust.mutate_command(c, w[2:])
    if op == 'stockloan':       # stockloan NAME ...: locates (kdpeer_stockloan)
        return kdpeer_stockloan.command(c, w[2:])
    if op == 'workorders':      # workorders NAME ...: work orders and their orders (kdpeer_workorders)
        return kdpeer_workorders.command(c, w[2:])
    if op == 'alloc':           # alloc NAME sent|clear: the allocation messages received (kdpeer_alloc)
        return kdpeer_alloc.command(c, w[2:])
    if op == 'tradeexport':     # tradeexport NAME ...: the 865 requests (kdpeer_portfolio)
        return kdpeer_portfolio.command(c, w[2:])
    if op == 'details506':      # details506 NAME ...: the 506 requests and answers (kdpeer_details)
        return kdpeer_details.command(c, w[2:])
    if op == 'news':            # news NAME ...: headlines, stories and requests (kdpeer_news)
        return kdpeer_news.command(c, w[2:])
    if op == 'cxlrep':          # cxlrep NAME: the newest 533 read as a replace (kdpeer_cxlrep)
        return kdpeer_cxlrep.command(c, w)
    if op == 'monitored':       # monitored NAME: the accounts of the 525s (kdpeer_monitor)
        return kdpeer_monitor.command(c, w)
    if op == 'pairsent':        # pairsent NAME [INDEX]: a 2012 received, as a pair (kdpeer_pairs)
        return kdpeer_pairs.sent_command(c, w)
    if op == 'tmlsent':         # tmlsent NAME [INDEX]: a 1200 received and what followed (kdpeer_tml)
        return kdpeer_tml.sent_command(c, w)
    if op == 'batchsent':       # batchsent NAME: the batch orders received (kdpeer_batch)
        return kdpeer_batch.sent_command(c, w)
    if op == 'cancel':          # cancel NAME TYPE: the newest 504, 519 or 590, decoded
        return kdpeer_ordermsg.cancel_command(c, w)
    if op == 'optdata':         # optdata NAME KIND PARTS TEXT (option_data above)
        return option_data(c, w)
    if op == 'play':            # play NAME SCRIPT (a file under scenarios/ or a path)
        path = w[2]
        if not os.path.isabs(path):
            path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'scenarios', path)
        play(c, path)
        return 'OK'
    if op == 'send':            # send NAME TYPE HEX
        c.send_plain(frame(int(w[2]), bytes.fromhex(w[3] if len(w) > 3 else '')))
        return 'OK'
    if op == 'sendn':           # sendn NAME TYPE LEN COUNT [PER_WRITE]: pattern bodies
        t, n, count = int(w[2]), int(w[3]), int(w[4])
        per = int(w[5]) if len(w) > 5 else count
        for start in range(0, count, per):
            c.send_plain(b''.join(frame(t, pattern(n, k))
                                  for k in range(start, min(count, start + per))))
        return 'OK'
    if op == 'prepare':         # prepare NAME TYPE LEN COUNT PER_WRITE: build the wire bytes of
        t, n, count, per = int(w[2]), int(w[3]), int(w[4]), int(w[5])   # pattern frames now,
        c.prepared = [c.codec.encode(b''.join(frame(t, pattern(n, k))   # send them on 'go'
                                              for k in range(s0, min(count, s0 + per))))
                      for s0 in range(0, count, per)]
        return 'OK %d' % sum(len(x) for x in c.prepared)
    if op == 'go':              # go NAME: write the prepared bytes in the background

        def run(chunks):
            for x in chunks:
                c.write_wire(x)
        threading.Thread(target=run, args=(getattr(c, 'prepared', []),), daemon=True).start()
        c.prepared = []
        return 'OK'
    if op == 'stamped':         # stamped NAME TYPE LEN COUNT GAP_MS: bodies begin with the
        t, n, count, gap = int(w[2]), int(w[3]), int(w[4]), int(w[5])   # send time (double)

        def run():
            for _ in range(count):
                c.send_plain(frame(t, struct.pack('<d', time.time()) + bytes(max(0, n - 8))))
                time.sleep(gap / 1000.0)
        threading.Thread(target=run, daemon=True).start()
        return 'OK'
    if op == 'count':           # count NAME TYPE [timeout ms] [at least]: frames of a type
        t = int(w[2])
        end = time.time() + (int(w[3]) / 1000.0 if len(w) > 3 else 0)
        want = int(w[4]) if len(w) > 4 else 1
        while True:
            with c.lock:
                n = sum(1 for ft, _ in c.frames if ft == t)
            if n >= want or time.time() >= end:
                return 'OK %d' % n
            time.sleep(0.02)
    if op == 'last':            # last NAME TYPE: body of the newest frame of a type, in hex
        with c.lock:
            bodies = [b for ft, b in c.frames if ft == int(w[2])]
        return 'OK ' + (bodies[-1].hex() if bodies else '')
    if op == 'types':           # types NAME: every received type in order
        with c.lock:
            return 'OK ' + ','.join(str(t) for t, _ in c.frames)
    if op == 'blocks':          # blocks NAME: plain sizes of the compressed blocks received
        return 'OK ' + ','.join(str(n) for n in c.codec.blocks)
    if op == 'isopen':
        return 'OK %d' % (1 if c.open else 0)
    reply = kdpeer_frame.command(c, w)   # the frame's messages
    reply = reply if reply is not None else kdpeer_history.client_command(c, w)
    return reply if reply is not None else 'ERR unknown command'


# ---------------------------------------------------------------- start and stop
def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--state-dir', required=False)
    ap.add_argument('--des3-key', default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                       'des3test.key'))
    ap.add_argument('--daemon', action='store_true')
    ap.add_argument('--port-base', type=int, default=0,
                    help='fixed ports for the demo: plain, zlib, des3, tls, tlszlib, tlsother, '
                         'socks from this number on (0: any free ports)')
    ap.add_argument('--market', choices=['demo'],
                    help='serve the demo market: quotes, trades, orders and positions')
    ap.add_argument('--stop')
    a = ap.parse_args()
    if a.stop:
        try:
            with open(os.path.join(a.stop, 'peer.ports')) as f:
                ports = dict(l.strip().split('=') for l in f if '=' in l)
            s = socket.create_connection(('127.0.0.1', int(ports['control'])), timeout=5)
            s.sendall(b'quit\n')
            s.recv(64)
            s.close()
        except (OSError, KeyError, ValueError):
            pass
        return 0
    state = os.path.abspath(a.state_dir)
    os.makedirs(state, exist_ok=True)
    ports_file = os.path.join(state, 'peer.ports')
    if os.path.exists(ports_file):
        os.remove(ports_file)
    if a.daemon and os.fork() > 0:
        # The parent returns once the peer is listening, so whatever follows can dial it.
        for _ in range(1100):
            if os.path.exists(ports_file):
                return 0
            time.sleep(0.1)
        return 1
    if a.daemon:
        os.setsid()
        if os.fork() > 0:
            os._exit(0)
        log = open(os.path.join(state, 'peer.log'), 'ab', buffering=0)
        null = open(os.devnull, 'rb')
        os.dup2(null.fileno(), 0)
        os.dup2(log.fileno(), 1)
        os.dup2(log.fileno(), 2)
    certs = make_certs(state)
    des3 = read_key_file(a.des3_key)
    def port(i):
        return a.port_base + i if a.port_base else 0
    listeners = {
        'plain': Listener('plain', port=port(0)),
        'zlib': Listener('zlib', compressed=True, port=port(1)),
        'des3': Listener('des3', compressed=True, des3=des3, port=port(2)),
        'tls': Listener('tls', tls=tls_context(certs['test']), port=port(3)),
        'tlszlib': Listener('tlszlib', compressed=True, tls=tls_context(certs['test']), port=port(4)),
        'tlsother': Listener('tlsother', tls=tls_context(certs['other']), port=port(5)),
        'tlsname': Listener('tlsname', tls=tls_context(certs['name'])),
    }
    socks = SocksProxy(port(6))
    http_port = kdpeer_http.start()
    kdpeer_login.setup(listeners)
    if a.market == 'demo':
        kdpeer_market.start()
    stop = threading.Event()
    cport = control(listeners, {'dir': state, 'socks': socks}, stop)
    tmp = ports_file + '.tmp'
    with open(tmp, 'w') as f:
        f.write('control=%d\n' % cport)
        for name, l in listeners.items():
            f.write('%s=%d\n' % (name, l.port))
        f.write('socks=%d\n' % socks.port)
        f.write('http=%d\n' % http_port)
    os.replace(tmp, ports_file)
    # A peer left behind by a crashed run ends by itself (KDPEER_LIFETIME seconds: a person's
    # desk of tools/run lasts as long as the program).
    stop.wait(float(os.environ.get('KDPEER_LIFETIME') or 1800))
    try:
        os.remove(ports_file)
    except OSError:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
