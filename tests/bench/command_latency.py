#!/usr/bin/python3
"""Time from a command to its effect on the X server, on loopback only.

  command_latency.py DISPLAY PORT TOKEN SAMPLES [KIND...]

KIND is hotkey (F11 to stop, F5 to start, sent through XTEST), doubleclick
(on the background, through XTEST), http (POST /api/stop or /api/start on a
new connection) or websocket ({"cmd":"stop"} or {"cmd":"start"} on an open
connection); all by default. Each is timed for two commands:

- stop: each sample starts a run over HTTP and lets it count for 0.2-0.8 s
  (any phase of its ticks); the effect is the read-out showing the stopped
  run (a tick's repaint is told apart by the pixels);
- start: each sample starts from ready; the effect is the first change the
  start shows at once (the stage's start note; the read-out itself first
  changes at the run's first tick, half a second later).

The time runs from just before the command is sent to the arrival of the X
server's damage event after which the area shows the effect. Prints one line
per command and kind: samples, p50, p95, max in milliseconds.
Needs python3-xlib (Debian)."""
import random
import select
import socket
import sys
import threading
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

HOST = "127.0.0.1"
QUIET_S = 0.3
TIMEOUT_S = 3.0


def http(port, token, path):
    """One request on its own connection; returns the status line."""
    s = socket.create_connection((HOST, port), timeout=5)
    try:
        s.sendall(("POST %s HTTP/1.1\r\nHost: %s:%d\r\nAuthorization: Bearer %s\r\nContent-Length: 0\r\n"
                   "Connection: close\r\n\r\n" % (path, HOST, port, token)).encode())
        return s.recv(4096).split(b"\r\n")[0]
    finally:
        s.close()


class WebSocket:
    """A client connection whose pushed states are read and dropped by a thread."""

    def __init__(self, port):
        self.s = socket.create_connection((HOST, port), timeout=5)
        self.s.sendall(("GET /ws HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"
                        % (HOST, port)).encode())
        head = self.s.recv(4096)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError("upgrade refused: %r" % head[:60])
        self.open = True
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        self.s.settimeout(0.5)
        while self.open:
            try:
                if not self.s.recv(65536):
                    return
            except socket.timeout:
                continue
            except OSError:
                return

    def send(self, text):
        payload = text.encode()
        mask = b"\x12\x34\x56\x78"
        body = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        assert len(payload) < 126
        self.s.sendall(bytes([0x81, 0x80 | len(payload)]) + mask + body)

    def close(self):
        self.open = False
        self.s.close()


def find_window(d):
    """The program's shown top-level window (Qt's hidden helper windows share its name)."""
    for w in d.screen().root.query_tree().children:
        name = w.get_wm_name() or ""
        if name.startswith("Horavox") and w.get_attributes().map_state == X.IsViewable:
            return w
    raise RuntimeError("no Horavox window")


def first_difference(a, b, lo, hi, step):
    """The first index in [lo, hi) (a multiple of step) where a and b differ, by halving."""
    while hi - lo > step:
        mid = lo + (hi - lo) // step // 2 * step
        if a[lo:mid] != b[lo:mid]:
            hi = mid
        else:
            lo = mid
    return lo


def changed_box(before, after, width, height):
    """Bounding box (x, y, w, h) of the pixels that differ between two 32-bit pictures."""
    stride = width * 4
    box = None
    for y in range(height):
        ra, rb = before[y * stride:(y + 1) * stride], after[y * stride:(y + 1) * stride]
        if ra == rb:
            continue
        first = first_difference(ra, rb, 0, stride, 4) // 4
        last = width - 1 - first_difference(ra[::-1], rb[::-1], 0, stride, 4) // 4
        if box is None:
            box = [first, y, last, y]
        else:
            box = [min(box[0], first), box[1], max(box[2], last), y]
    if box is None:
        return None
    return box[0], box[1], box[2] - box[0] + 1, box[3] - box[1] + 1


class Damage:
    def __init__(self, d, window):
        self.d = d
        self.handle = window.damage_create(damage.DamageReportRawRectangles)
        d.flush()

    def next(self, deadline):
        """The next damaged rectangle (x, y, w, h) before the deadline, or None."""
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == self.d.extension_event.DamageNotify:
                    a = e.area
                    return a.x, a.y, a.width, a.height
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.d.fileno()], [], [], left)[0]:
                if not self.d.pending_events():
                    return None

    def wait_quiet(self):
        """Until nothing has been drawn for QUIET_S seconds (at most 10 s)."""
        end = time.monotonic() + 10
        while time.monotonic() < end:
            if self.next(time.monotonic() + QUIET_S) is None:
                return
        raise RuntimeError("the window never went quiet")


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100.0 * (len(s) - 1))))]


def union(a, b):
    if a is None or b is None:
        return a or b
    x, y = min(a[0], b[0]), min(a[1], b[1])
    return x, y, max(a[0] + a[2], b[0] + b[2]) - x, max(a[1] + a[3], b[1] + b[3]) - y


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    d = display.Display(sys.argv[1])
    port, token, samples = int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
    kinds = sys.argv[5:] or ["hotkey", "doubleclick", "http", "websocket"]
    if not d.has_extension("DAMAGE") or not d.has_extension("XTEST"):
        sys.exit("the X server lacks DAMAGE or XTEST")
    d.damage_query_version()
    window = find_window(d)
    geometry = window.get_geometry()
    width, height = geometry.width, geometry.height
    dmg = Damage(d, window)

    def picture(area=(0, 0, width, height)):
        return window.get_image(area[0], area[1], area[2], area[3], X.ZPixmap, 0xFFFFFFFF).data

    def run_briefly():
        """A run started from ready and counting for a moment (under a second: a stop shows 00:00:00)."""
        http(port, token, "/api/stop")
        http(port, token, "/api/reset")
        http(port, token, "/api/start")
        time.sleep(random.uniform(0.2, 0.8))

    # The read-out: what changes on the window while a run counts and when it stops.
    http(port, token, "/api/stop")
    http(port, token, "/api/reset")
    dmg.wait_quiet()
    ready = picture()
    http(port, token, "/api/start")
    time.sleep(1.6)
    running = picture()
    http(port, token, "/api/stop")
    dmg.wait_quiet()
    readout = union(changed_box(ready, running, width, height), changed_box(ready, picture(), width, height))
    if readout is None:
        sys.exit("a run changed nothing on the window")
    run_briefly()
    http(port, token, "/api/stop")
    dmg.wait_quiet()
    stopped = picture(readout)

    ws = WebSocket(port) if "websocket" in kinds else None
    f11 = d.keysym_to_keycode(XK.string_to_keysym("F11"))
    origin = window.translate_coords(d.screen().root, 0, 0)
    click_at = (-origin.x + 30, -origin.y + 30)  # the background, away from the read-out

    def send(kind):
        if kind == "hotkey":
            xtest.fake_input(d, X.KeyPress, f11)
            xtest.fake_input(d, X.KeyRelease, f11)
            d.flush()
        elif kind == "doubleclick":
            for event in (X.ButtonPress, X.ButtonRelease, X.ButtonPress, X.ButtonRelease):
                xtest.fake_input(d, event, 1)
            d.flush()
        elif kind == "http":
            http(port, token, "/api/stop")
        elif kind == "websocket":
            ws.send('{"cmd":"stop","token":"%s"}' % token)

    # What a start shows at once: the window a moment after it, before the first tick.
    http(port, token, "/api/stop")
    http(port, token, "/api/reset")
    dmg.wait_quiet()
    ready = picture()
    http(port, token, "/api/start")
    time.sleep(0.25)
    started_area = changed_box(ready, picture(), width, height)
    if started_area is None:
        print("a start shows nothing before its first tick: timing the read-out's first change instead")
        started_area = readout

    def ready_briefly():
        http(port, token, "/api/stop")
        http(port, token, "/api/reset")
        dmg.wait_quiet()

    ready_briefly()
    ready_started_area = picture(started_area)

    f5 = d.keysym_to_keycode(XK.string_to_keysym("F5"))

    def send_start(kind):
        if kind == "hotkey":
            xtest.fake_input(d, X.KeyPress, f5)
            xtest.fake_input(d, X.KeyRelease, f5)
            d.flush()
        elif kind == "websocket":
            ws.send('{"cmd":"start","token":"%s"}' % token)
        elif kind == "http":
            http(port, token, "/api/start")
        else:
            send(kind)  # a double-click on the background starts from ready as it stops a run

    print("read-out at %d,%d %dx%d of %dx%d" % (readout + (width, height)))
    print("a start shows at %d,%d %dx%d" % started_area)
    commands = (("stop", run_briefly, send, readout, lambda now: now == stopped),
                ("start", ready_briefly, send_start, started_area, lambda now: now != ready_started_area))
    for command, prepare, give, area_of_effect, shows_effect in commands:
        for kind in kinds:
            if kind == "doubleclick":
                xtest.fake_input(d, X.MotionNotify, x=click_at[0], y=click_at[1])
                d.flush()
            times, missed = [], 0
            for _ in range(samples):
                prepare()
                while dmg.next(time.monotonic()) is not None:  # what was drawn before the command
                    pass
                start = time.monotonic()
                give(kind)
                deadline = start + TIMEOUT_S
                while True:
                    area = dmg.next(deadline)
                    if area is None:
                        missed += 1
                        break
                    seen = time.monotonic()
                    # A tick's repaint also reaches the read-out: only the expected picture counts.
                    if overlaps(area, area_of_effect) and shows_effect(picture(area_of_effect)):
                        times.append((seen - start) * 1000)
                        break
            name = "%s %s" % (command, kind)
            if times:
                print("%-17s %3d samples  p50 %6.1f ms  p95 %6.1f ms  max %6.1f ms%s"
                      % (name, len(times), percentile(times, 50), percentile(times, 95), max(times),
                         "  (%d without a change)" % missed if missed else ""))
            else:
                print("%-17s no change seen in %d samples" % (name, missed))
    http(port, token, "/api/stop")
    if ws:
        ws.close()


if __name__ == "__main__":
    main()
