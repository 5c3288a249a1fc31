"""A stand-in for the timer's HTTP/WebSocket API on loopback, for the browser
tests of the pages alone: it serves the page files listed in web.qrc, keeps a
state object the test sets, pushes it over /ws on every change and records the
commands it receives."""
import base64
import hashlib
import json
import os
import queue
import select
import socket
import struct
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

WEB_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "remote", "web")
TYPES = {".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8",
         ".js": "text/javascript; charset=utf-8"}
WS_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def qrc_files():
    with open(os.path.join(WEB_DIR, "web.qrc"), encoding="utf-8") as f:
        text = f.read()
    return {part.split("</file>")[0] for part in text.split("<file>")[1:]}


def initial_state():
    return {"state": "ready", "mode": "down", "display": "00:05:00", "h": 0, "m": 5, "s": 0,
            "overtime": False, "phase": "0", "stage": {"number": 1, "name": "开场"}, "note": "",
            "message": "", "titles": ["Velkaro工作室", "顶端标题第二行"],
            "colors": {"time": "#00ff00", "background": ["#000080", "#000000"]},
            "serverTime": "2026-01-01T12:00:00.000Z"}


# What each command does to the stand-in's state, and the states it is allowed in.
RULES = {"start": ({"ready"}, "running"), "stop": ({"running", "paused"}, "stopped"),
         "pause": ({"running"}, "paused"), "continue": ({"paused"}, "running"),
         "reset": ({"stopped"}, "ready")}


class StandIn:
    def __init__(self, port=0, token="t0ken", viewer_needs_token=False):
        self.token = token
        self.viewer_needs_token = viewer_needs_token
        self.state = initial_state()
        self.commands = []
        self.clients = []
        self.lock = threading.Lock()
        self.files = qrc_files()
        standin = self

        class Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_GET(self):
                standin.get(self)

            def do_POST(self):
                standin.post(self)

        self.server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path="/"):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        with self.lock:
            for client in self.clients:
                client.put(None)

    def set(self, **changes):
        with self.lock:
            self.state.update(changes)
            self.push_locked()

    def push_locked(self):
        data = json.dumps(self.state, ensure_ascii=False)
        for client in self.clients:
            client.put(data)

    def authorized(self, handler, query_token=None):
        given = query_token
        header = handler.headers.get("Authorization", "")
        if header.startswith("Bearer "):
            given = header[7:]
        return given == self.token

    def reply(self, handler, code, body, content_type="application/json; charset=utf-8"):
        data = body if isinstance(body, bytes) else json.dumps(body, ensure_ascii=False).encode()
        handler.send_response(code)
        handler.send_header("Content-Type", content_type)
        handler.send_header("Content-Length", str(len(data)))
        handler.end_headers()
        handler.wfile.write(data)

    def get(self, handler):
        path, _, query = handler.path.partition("?")
        token = dict(p.split("=", 1) for p in query.split("&") if "=" in p).get("token")
        names = {"/": "viewer.html", "/control": "control.html"}
        name = names.get(path) or (path[5:] if path.startswith("/web/") else None)
        if name in self.files:
            with open(os.path.join(WEB_DIR, name), "rb") as f:
                self.reply(handler, 200, f.read(), TYPES[os.path.splitext(name)[1]])
        elif path == "/api/state":
            if self.viewer_needs_token and not self.authorized(handler, token):
                self.reply(handler, 401, {"error": "token"})
            else:
                with self.lock:
                    self.reply(handler, 200, self.state)
        elif path == "/ws":
            if self.viewer_needs_token and not self.authorized(handler, token):
                self.reply(handler, 401, {"error": "token"})
                return
            self.websocket(handler)
        else:
            self.reply(handler, 404, {"error": "not found"})

    def post(self, handler):
        length = int(handler.headers.get("Content-Length") or 0)
        raw = handler.rfile.read(length) if length else b""
        if not self.authorized(handler):
            self.reply(handler, 401, {"error": "wrong or missing token"})
            return
        body = json.loads(raw) if raw else {}
        name = handler.path[len("/api/"):]
        code, answer = self.run(name, body)
        self.reply(handler, code, answer)

    def run(self, name, body):
        with self.lock:
            self.commands.append((name, body))
            s = self.state
            if name in RULES:
                allowed, after = RULES[name]
                if s["state"] not in allowed:
                    return 409, {"error": "not now"}
                s["state"] = after
            elif name.startswith("stage/"):
                s["stage"] = {"number": int(name[6:]), "name": "阶段%s" % name[6:]}
            elif name == "adjust":
                s["m"] += body["seconds"] // 60
                s["display"] = "%02d:%02d:%02d" % (s["h"], s["m"], s["s"])
            elif name == "message":
                s["message"] = body["text"]
            else:
                return 404, {"error": "unknown"}
            self.push_locked()
            return 200, dict(s)

    def websocket(self, handler):
        key = handler.headers["Sec-WebSocket-Key"]
        accept = base64.b64encode(hashlib.sha1((key + WS_GUID).encode()).digest()).decode()
        handler.send_response(101)
        handler.send_header("Upgrade", "websocket")
        handler.send_header("Connection", "Upgrade")
        handler.send_header("Sec-WebSocket-Accept", accept)
        handler.end_headers()
        handler.wfile.flush()
        sock = handler.connection
        outbox = queue.Queue()
        with self.lock:
            self.clients.append(outbox)
            outbox.put(json.dumps(self.state, ensure_ascii=False))
        try:
            self.serve_socket(sock, outbox)
        finally:
            with self.lock:
                self.clients.remove(outbox)
            handler.close_connection = True

    def serve_socket(self, sock, outbox):
        buffer = b""
        while True:
            try:
                while True:
                    item = outbox.get_nowait()
                    if item is None:
                        sock.shutdown(socket.SHUT_RDWR)
                        return
                    sock.sendall(frame(item.encode()))
            except queue.Empty:
                pass
            readable, _, _ = select.select([sock], [], [], 0.05)
            if not readable:
                continue
            chunk = sock.recv(65536)
            if not chunk:
                return
            buffer += chunk
            while True:
                parsed = unframe(buffer)
                if parsed is None:
                    break
                opcode, payload, buffer = parsed
                if opcode == 8:
                    return
                if opcode == 1:
                    message = json.loads(payload)
                    answer = {"ok": False, "error": "unknown command"}
                    if "id" in message:
                        answer["id"] = message["id"]
                    sock.sendall(frame(json.dumps(answer).encode()))


def frame(payload):
    n = len(payload)
    if n < 126:
        header = struct.pack("!BB", 0x81, n)
    elif n < 65536:
        header = struct.pack("!BBH", 0x81, 126, n)
    else:
        header = struct.pack("!BBQ", 0x81, 127, n)
    return header + payload


def unframe(buffer):
    if len(buffer) < 2:
        return None
    opcode = buffer[0] & 0x0F
    n = buffer[1] & 0x7F
    offset = 2
    if n == 126:
        if len(buffer) < 4:
            return None
        n = struct.unpack("!H", buffer[2:4])[0]
        offset = 4
    elif n == 127:
        if len(buffer) < 10:
            return None
        n = struct.unpack("!Q", buffer[2:10])[0]
        offset = 10
    masked = buffer[1] & 0x80
    mask = buffer[offset:offset + 4] if masked else b"\0\0\0\0"
    offset += 4 if masked else 0
    if len(buffer) < offset + n:
        return None
    payload = bytes(b ^ mask[i % 4] for i, b in enumerate(buffer[offset:offset + n]))
    return opcode, payload, buffer[offset + n:]


if __name__ == "__main__":
    import sys
    import time
    s = StandIn(port=int(sys.argv[1]) if len(sys.argv) > 1 else 8765)
    print(s.url(), flush=True)
    while True:
        time.sleep(1)
