"""Browser steps against the real binary (started and restarted here, in the
directory given, under the display and accessibility bus the shell script
set up): usage real_binary.py DIR PORT TOKEN."""
import json
import os
import re
import signal
import subprocess
import sys
import unittest
import urllib.error
import urllib.request

from browser import Browser, wait_until

DIR, PORT, TOKEN = sys.argv[1], int(sys.argv[2]), sys.argv[3]
BASE = "http://127.0.0.1:%d" % PORT
NAMES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "a11y_names.py")
READ_OUT = re.compile(r"^\d+(:\d+)*$")


def desktop_labels():
    """The names of the timer window's labels, as a screen reader reads them."""
    out = subprocess.run(["/usr/bin/python3", NAMES], capture_output=True, text=True, timeout=20).stdout
    return [line.split("|", 1)[1] for line in out.splitlines() if line.startswith("label|")]


def desktop_read_out():
    found = [name for name in desktop_labels() if READ_OUT.match(name)]
    return found[0] if found else None


def seconds(text):
    total = 0
    for part in text.split(":"):
        total = total * 60 + int(part)
    return total


def api_state():
    with urllib.request.urlopen(BASE + "/api/state", timeout=2) as reply:
        return json.load(reply)


def api_post(path):
    """The status and the answer of a command."""
    request = urllib.request.Request(BASE + path, method="POST", data=b"",
                                     headers={"Authorization": "Bearer " + TOKEN})
    try:
        with urllib.request.urlopen(request, timeout=2) as reply:
            return reply.status, json.load(reply)
    except urllib.error.HTTPError as refused:
        return refused.code, json.load(refused)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=10).stdout.split()


def settings_dialog():
    return xdotool("search", "--onlyvisible", "--name", "^设置$")


def api_answers():
    try:
        with urllib.request.urlopen(BASE + "/api/state", timeout=2) as reply:
            return reply.status == 200
    except OSError:
        return False


class Program:
    def __init__(self):
        self.process = None

    def start(self):
        log = open(os.path.join(DIR, "app.log"), "ab")
        self.process = subprocess.Popen(["./horavox"], cwd=DIR, stdout=log, stderr=log)
        if not wait_until(api_answers, 30, 0.2):
            raise AssertionError("the program does not answer on port %d" % PORT)
        if not wait_until(desktop_read_out, 30, 0.2):
            raise AssertionError("no read-out on the desktop: %s" % desktop_labels())

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=20)


# The rundown as the script wrote it, none loaded: the program keeps the loaded
# item in rundown.json and loads it at its next start, so each test begins anew.
RUNDOWN = os.path.join(DIR, "rundown.json")
with open(RUNDOWN, "rb") as written:
    FRESH_RUNDOWN = written.read()


class RealBinaryTest(unittest.TestCase):
    def setUp(self):
        with open(RUNDOWN, "wb") as fresh:
            fresh.write(FRESH_RUNDOWN)
        self.program = Program()
        self.program.start()
        self.addCleanup(lambda: self.program.process.poll() is None and self.program.stop())
        self.viewer = Browser(1280, 720)
        self.addCleanup(self.viewer.quit)
        self.control = Browser(360, 640)
        self.addCleanup(self.control.quit)
        self.addCleanup(self.shots_on_failure)
        self.viewer.driver.get(BASE + "/")
        self.control.driver.get(BASE + "/control#token=" + TOKEN)
        for page in (self.viewer, self.control):
            self.assertTrue(wait_until(lambda: READ_OUT.match(page.text("display") or ""), 5))

    def shots_on_failure(self):
        if not self._outcome.success:
            print("screenshots:", self.viewer.shot("real-viewer"), self.control.shot("real-control"), file=sys.stderr)
            subprocess.run(["import", "-window", "root", "/tmp/horavox-browser/real-desktop.png"])

    def viewer_follows_desktop(self):
        """The viewer shows each desktop read-out within a second of the time it was read
        (reading the desktop through AT-SPI itself takes a while on a loaded machine)."""
        self.viewer.js("""if (!window.shownLog) {
            const d = document.getElementById('display');
            window.shownLog = [[Date.now(), d.textContent]];
            new MutationObserver(() => shownLog.push([Date.now(), d.textContent]))
                .observe(d, {childList: true, subtree: true, characterData: true});
        }""")
        for _ in range(3):
            before = self.viewer.js("return Date.now();")
            desktop = desktop_read_out()
            after = self.viewer.js("return Date.now();")
            shown = "return shownLog.some(([t, text], i) => text === arguments[0] && t <= arguments[2] + 1000 &&" \
                    " (i + 1 === shownLog.length || shownLog[i + 1][0] >= arguments[1] - 1000));"
            self.assertTrue(wait_until(lambda: self.viewer.js(shown, desktop, before, after), 1.5),
                            "desktop %s, viewer %s" % (desktop, self.viewer.js("return shownLog.slice(-4);")))
            wait_until(lambda: desktop_read_out() != desktop, 2)

    def display_color(self):
        return self.viewer.js("return getComputedStyle(document.getElementById('display')).color;")

    def test_the_pages_follow_and_drive_the_desktop(self):
        self.assertEqual(self.viewer.text("title1"), "<b>x</b>", "a title is shown as text")
        self.assertEqual(self.viewer.js("return document.querySelectorAll('#panel b').length;"), 0)
        self.assertEqual(desktop_read_out(), "00:00:30")
        self.assertEqual(self.display_color(), "rgb(0, 255, 0)")

        # 开始 on the control page starts the desktop's run.
        self.control.driver.find_element("id", "btnStart").click()
        self.assertTrue(wait_until(lambda: desktop_read_out() != "00:00:30", 3), "the desktop run started")
        self.viewer_follows_desktop()

        # Alarm 1 three seconds in: the viewer turns red with the desktop.
        self.assertTrue(wait_until(lambda: self.display_color() == "rgb(255, 0, 0)", 4), self.display_color())
        self.assertLessEqual(seconds(desktop_read_out()), 27)

        # +1 分钟 adds a minute to the desktop's count down.
        before = seconds(desktop_read_out())
        self.control.driver.find_element("id", "btnPlus").click()
        self.assertTrue(wait_until(lambda: seconds(desktop_read_out()) >= before + 55, 3), desktop_read_out())
        self.viewer_follows_desktop()

        # A message typed on the control page reaches the desktop's note line and the viewer.
        self.control.driver.find_element("id", "messageText").send_keys("请加快")
        self.control.driver.find_element("id", "btnSend").click()
        self.assertTrue(wait_until(lambda: "请加快" in desktop_labels(), 3), desktop_labels())
        self.assertTrue(wait_until(lambda: self.viewer.text("note") == "请加快", 1))

        # The program ends: the mark within 2 s; it comes back: the page follows without a reload.
        self.viewer.js("window.sameDocument = true;")
        self.program.stop()
        self.assertTrue(wait_until(lambda: self.viewer.visible("link"), 2), "连接中断 within 2 s")
        self.program.start()
        self.assertTrue(wait_until(lambda: not self.viewer.visible("link"), 3), "the link came back")
        self.assertTrue(wait_until(lambda: self.viewer.text("display") == desktop_read_out(), 2))
        self.assertTrue(self.viewer.js("return window.sameDocument === true;"), "the page was not reloaded")

    def test_the_control_page_loads_an_item_and_the_viewer_shows_next_and_paused(self):
        self.viewer.driver.get(BASE + "/?next=1&schedule=1")
        rows = "return [...document.querySelectorAll('#rundownItems .item-title')].map(e => e.textContent);"
        self.assertTrue(wait_until(lambda: self.control.js(rows) == ["开场", "主讲", "问答"], 5),
                        self.control.js(rows))
        self.assertTrue(wait_until(lambda: self.viewer.text("nextTitle") == "开场", 5), "before any: the first")

        self.control.driver.find_element("css selector", "[data-load='2']").click()
        self.assertTrue(wait_until(lambda: desktop_read_out() == "00:02:00", 3), desktop_read_out())
        self.assertTrue(wait_until(lambda: self.viewer.text("nextTitle") == "问答", 2))
        current = "return document.querySelector('#rundownItems li.current .item-title').textContent;"
        self.assertEqual(self.control.js(current), "主讲")
        self.assertRegex(self.viewer.text("offset"), r"^(\+|\u2212)?\d+:\d\d ")

        self.control.driver.find_element("id", "btnStart").click()
        self.assertTrue(wait_until(lambda: self.control.js(
            "return document.getElementById('btnPause').disabled === false;"), 3))
        self.assertTrue(self.control.js("return document.querySelector(\"[data-load='3']\").disabled;"),
                        "no load while the item runs")
        self.control.driver.find_element("id", "btnPause").click()
        self.assertTrue(wait_until(lambda: self.viewer.visible("paused"), 3), "the viewer shows the pause")
        self.assertEqual(self.viewer.text("paused"), "已暂停")
        self.assertTrue(self.control.visible("paused"))

    def test_the_control_page_waits_while_the_settings_dialog_is_open(self):
        offered = "return !document.getElementById('btnStart').disabled;"
        self.assertTrue(wait_until(lambda: self.control.js(offered), 3))
        self.assertFalse(api_state()["locked"])

        timer = xdotool("search", "--onlyvisible", "--name", "^Horavox")[0]
        xdotool("windowfocus", "--sync", timer)
        xdotool("key", "ctrl+s")
        self.assertTrue(wait_until(settings_dialog, 10), "设置 opened")
        self.assertTrue(wait_until(lambda: api_state()["locked"], 2), "the state tells the lock")
        self.assertEqual(api_state()["lockReason"], "settings")
        self.assertEqual(api_post("/api/start"), (409, {"error": "settings dialog is open"}))
        self.assertTrue(wait_until(lambda: self.control.visible("locked"), 2), "pushed to the page at once")
        self.assertEqual(self.control.text("locked"), "设置窗口已打开")
        self.assertFalse(self.control.js(offered))

        xdotool("windowfocus", "--sync", settings_dialog()[0])
        xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not settings_dialog(), 10), "设置 closed")
        self.assertTrue(wait_until(lambda: not self.control.visible("locked"), 2), "the page takes commands again")
        self.assertTrue(self.control.js(offered))
        self.assertFalse(api_state()["locked"])
        self.control.driver.find_element("id", "btnStart").click()
        self.assertTrue(wait_until(lambda: api_state()["state"] == "running", 3), "the start was taken")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
