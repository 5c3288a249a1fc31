#!/usr/bin/env python3
"""A hostile client of the remote server, on loopback only, every loop bounded
by time and size. Usage:
  hostile_remote.py pingflood PORT PID SECONDS   RSS of PID while pings go unread
  hostile_remote.py guess PORT SECONDS           wrong tokens answered per second
  hostile_remote.py slowloris PORT SECONDS       operator answers while 300 clients trickle
Each prints one line of figures."""
import os
import socket
import sys
import threading
import time

HOST = "127.0.0.1"
KEY = b"dGhlIHNhbXBsZSBub25jZQ=="


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def connect(source=None, timeout=5):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if source:
        s.bind((source, 0))
    s.settimeout(timeout)
    s.connect((HOST, PORT))
    return s


def ping_frame(payload=b"p" * 125):
    mask = b"\x12\x34\x56\x78"
    body = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
    return bytes([0x89, 0x80 | len(payload)]) + mask + body


def pingflood(pid, seconds):
    s = connect()
    s.sendall(b"GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              b"Sec-WebSocket-Key: " + KEY + b"\r\nSec-WebSocket-Version: 13\r\n\r\n")
    head = s.recv(4096)
    if b" 101 " not in head.split(b"\r\n")[0]:
        print("pingflood: upgrade refused:", head[:40])
        return
    burst = ping_frame() * 4000
    before = peak = rss_kb(pid)
    sent, cut = 0, False
    s.settimeout(0.2)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and sent < 512 * 1024 ** 2:
        try:
            sent += s.send(burst)
        except socket.timeout:
            pass
        except OSError:
            cut = True
            break
        peak = max(peak, rss_kb(pid))
    time.sleep(1)
    after = rss_kb(pid)
    s.close()
    print("pingflood: %.0f MB of pings sent unread in %s; RSS %d kB before, peak %d kB (+%d), %d kB after; "
          "client %s" % (sent / 1e6, "%d s" % seconds, before, peak, peak - before, after,
                         "cut off by the server" if cut else "still connected"))


def answer_of(s):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = s.recv(4096)
        if not chunk:
            return None, data
        data += chunk
    head, _, rest = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    while len(rest) < length:
        chunk = s.recv(4096)
        if not chunk:
            break
        rest += chunk
    return int(head.split(b" ")[1]), head


def guess(seconds, connections=16):
    request = b"POST /api/start HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer wrong-guess-0000\r\n\r\n"
    counts = {}
    lock = threading.Lock()
    deadline = time.monotonic() + seconds

    def worker():
        s = None
        while time.monotonic() < deadline:
            try:
                if s is None:
                    s = connect(timeout=max(0.1, deadline - time.monotonic() + 0.5))
                s.sendall(request)
                status, _ = answer_of(s)
                if status is None:
                    s.close()
                    s = None
                    continue
                if time.monotonic() <= deadline:
                    with lock:
                        counts[status] = counts.get(status, 0) + 1
            except OSError:
                if s:
                    s.close()
                s = None
        if s:
            s.close()

    threads = [threading.Thread(target=worker) for _ in range(connections)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    total = sum(counts.values())
    print("guess: %d wrong tokens answered in %d s over %d connections (%.1f/s); statuses %s"
          % (total, seconds, connections, total / seconds, dict(sorted(counts.items()))))


def slowloris(seconds, slow=300, asked=52):
    held = []
    stop = time.monotonic() + seconds

    def trickle():
        # Opens and keeps slow connections, a header byte now and then, reopening what the server cuts.
        while time.monotonic() < stop:
            while len(held) < slow and time.monotonic() < stop:
                try:
                    s = connect(timeout=1)
                    s.sendall(b"GET /api/state HTTP/1.1\r\n")
                    held.append(s)
                except OSError:
                    time.sleep(0.01)
            for s in list(held):
                try:
                    s.send(b"X")
                except OSError:
                    held.remove(s)
                    s.close()
            time.sleep(0.5)

    t = threading.Thread(target=trickle)
    t.start()
    time.sleep(min(2, seconds / 3))
    answered = 0
    gap = max(0.05, (stop - time.monotonic() - 1) / asked)
    for source in ("127.0.0.1",) * (asked // 2) + ("127.0.0.2",) * (asked - asked // 2):
        try:
            s = connect(source=source, timeout=3)
            s.sendall(b"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
            status, _ = answer_of(s)
            answered += status == 200
            s.close()
        except OSError:
            pass
        time.sleep(gap)
    t.join()
    for s in held:
        s.close()
    print("slowloris: operator answered %d of %d (half from the attackers' own address) with %d slow "
          "connections held open" % (answered, asked, slow))


if __name__ == "__main__":
    mode, PORT = sys.argv[1], int(sys.argv[2])
    if mode == "pingflood":
        pingflood(int(sys.argv[3]), int(sys.argv[4]))
    elif mode == "guess":
        guess(int(sys.argv[3]))
    elif mode == "slowloris":
        slowloris(int(sys.argv[3]))
    else:
        sys.exit(__doc__)
