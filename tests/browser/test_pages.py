"""The viewer and control pages in headless chromium, served by the program's
remote server over a scripted run: what is pushed is shown as text, colours
follow the phase, a lost link is marked and comes back by itself, the control
page's commands and their enabled rules, and the layout at a phone's and a
projector's size. Usage: test_pages.py path/to/hv_page_server [unittest args]."""
import datetime
import http.server
import sys
import threading
import unittest

import page_server
from browser import Browser, wait_until
from page_server import TOKEN, PageServer

PHONE = (360, 640)
SCREEN = (1920, 1080)

# A three-item rundown as the program serves it, with the figures of the state's "rundown".
THREE_ITEMS = [
    {"title": "开场致辞", "speaker": "王老师", "start": "09:00", "duration": 300, "mode": "down", "stage": 1,
     "note": "", "endAction": "start-next"},
    {"title": "<b>主题演讲</b>", "speaker": "<img src=x onerror=alert(1)>", "start": "", "duration": 2700,
     "mode": "down", "stage": 2, "note": "", "endAction": "none"},
    {"title": "问答", "speaker": "", "start": "", "duration": 600, "mode": "up", "stage": 1, "note": "",
     "endAction": "none"},
]
PLANNED_END = "2026-12-13T09:55:00.000Z"
PROJECTED_END = "2026-12-13T09:58:20.000Z"


def rundown(current=1, offset=200, items=THREE_ITEMS):
    return {"items": items, "current": current, "offset": offset, "plannedEnd": PLANNED_END,
            "projectedEnd": PROJECTED_END}


def time_of_day(iso):
    """The time as the page shows it: this machine's time of day, as the browser's."""
    return datetime.datetime.fromisoformat(iso.replace("Z", "+00:00")).astimezone().strftime("%H:%M")


class PageTest(unittest.TestCase):
    size = SCREEN

    def setUp(self):
        self.server = PageServer()
        self.browser = Browser(*self.size)
        self.addCleanup(self.browser.quit)
        self.addCleanup(lambda: self.server.close())

    def shot_on_failure(self, name):
        """Keeps a screenshot of the page when the test fails."""
        def keep():
            if not self._outcome.success:
                print("screenshot:", self.browser.shot(name), file=sys.stderr)
        self.addCleanup(keep)

    def open(self, path):
        self.browser.driver.get(self.server.url(path))
        self.assertTrue(wait_until(lambda: self.browser.text("display") == self.server.state["display"], 5),
                        "the page shows the first state")

    def style(self, element_id, prop):
        return self.browser.js("return getComputedStyle(document.getElementById(arguments[0]))[arguments[1]];",
                               element_id, prop)


class ViewerTest(PageTest):
    def test_shows_each_pushed_state_as_text_in_the_phase_colours(self):
        self.shot_on_failure("viewer-state")
        self.open("/")
        self.server.set(state="running", display="00:04:59", titles=["<b>x</b>", "<img src=x onerror=alert(1)>"],
                        note="注意时间")
        self.assertTrue(wait_until(lambda: self.browser.text("display") == "00:04:59", 1))
        self.assertEqual(self.browser.text("title1"), "<b>x</b>")
        self.assertEqual(self.browser.text("title2"), "<img src=x onerror=alert(1)>")
        self.assertEqual(self.browser.js("return document.querySelectorAll('#panel b, #panel img').length;"), 0)
        self.assertEqual(self.browser.text("note"), "注意时间")
        self.assertEqual(self.browser.text("stage"), "开场")
        self.assertEqual(self.style("display", "color"), "rgb(0, 255, 0)")

        self.server.set(phase="1", colors={"time": "#ffff00", "background": ["#ff0000", "#800000"]})
        self.assertTrue(wait_until(lambda: self.style("display", "color") == "rgb(255, 255, 0)", 1))
        self.assertIn("rgb(255, 0, 0)", self.style("panel", "backgroundImage"))
        self.assertIn("rgb(128, 0, 0)", self.style("panel", "backgroundImage"))

        self.server.set(message="请加快")
        self.assertTrue(wait_until(lambda: self.browser.text("note") == "请加快", 1), "a message replaces the note")
        self.server.set(message="")
        self.assertTrue(wait_until(lambda: self.browser.text("note") == "注意时间", 1))

    def test_the_separator_blinks_only_while_running(self):
        self.open("/")
        blank = "return document.getElementById('display').classList.contains('blank');"
        self.server.set(state="running", display="00:04:58")
        self.assertTrue(wait_until(lambda: self.browser.js(blank), 1.5), "blank half a second after a change")
        self.server.set(display="00:04:57")
        self.assertTrue(wait_until(lambda: not self.browser.js(blank), 1), "shown again with the next second")
        self.server.set(state="paused")
        self.assertTrue(wait_until(lambda: not self.browser.js(blank), 1))
        self.assertIsNone(wait_until(lambda: self.browser.js(blank), 1), "no blinking while paused")

    def test_the_message_blinks_while_the_stage_blinks_it(self):
        self.shot_on_failure("viewer-message-blink")
        self.open("/")
        self.browser.js("""window.blinks = [];
            new MutationObserver(() => blinks.push(Date.now()))
                .observe(document.getElementById('note'), {attributes: true, attributeFilter: ['class']});""")
        hidden = "return getComputedStyle(document.getElementById('note')).visibility === 'hidden';"
        self.server.set(message="请加快", messageBlink=True)
        self.assertTrue(wait_until(lambda: self.browser.js("return blinks.length >= 5;"), 4), "it blinks")
        times = self.browser.js("return blinks;")[:5]
        steps = [b - a for a, b in zip(times, times[1:])]
        self.assertTrue(all(300 <= step <= 900 for step in steps), "every half second: %s" % steps)
        self.assertEqual(self.browser.text("note"), "请加快", "the text stays; only its line blinks")
        self.assertEqual(self.browser.js("return getComputedStyle(document.getElementById('display')).visibility;"),
                         "visible")

        self.server.set(messageBlink=False)
        self.assertTrue(wait_until(lambda: not self.browser.js(hidden), 1), "off: the message stays")
        self.assertIsNone(wait_until(lambda: self.browser.js(hidden), 1.2))
        self.server.set(messageBlink=True, message="", note="注意时间")
        self.assertTrue(wait_until(lambda: self.browser.text("note") == "注意时间", 1))
        self.assertIsNone(wait_until(lambda: self.browser.js(hidden), 1.2), "the phase's note never blinks")
        self.server.set(message="请加快")
        self.assertTrue(wait_until(lambda: self.browser.js(hidden), 1.5), "a new message blinks at once")

    def test_a_lost_link_is_marked_and_comes_back_without_a_reload(self):
        self.shot_on_failure("viewer-link")
        self.open("/")
        self.browser.js("window.sameDocument = true;")
        port = self.server.port
        self.assertFalse(self.browser.visible("link"))
        self.server.close()
        self.assertTrue(wait_until(lambda: self.browser.visible("link"), 2), "连接中断 within 2 s")
        self.assertEqual(self.browser.text("link"), "连接中断")

        self.server = PageServer(port=port)
        self.server.set(display="00:03:00")
        self.assertTrue(wait_until(lambda: not self.browser.visible("link"), 4), "back within 1-2 s")
        self.assertTrue(wait_until(lambda: self.browser.text("display") == "00:03:00", 1), self.browser.text("display"))
        self.assertTrue(self.browser.js("return window.sameDocument === true;"), "the page was not reloaded")

    def test_minimal_shows_the_read_out_alone_and_clock_adds_the_time_of_day(self):
        self.open("/?minimal=1&clock=1")
        for hidden in ("title1", "title2", "note", "stage"):
            self.assertFalse(self.browser.visible(hidden), hidden)
        self.assertTrue(wait_until(lambda: self.browser.visible("clock"), 1))
        self.assertRegex(self.browser.text("clock"), r"^\d\d:\d\d:\d\d$")

    def test_asks_for_the_token_when_the_viewer_needs_one(self):
        self.server.close()
        self.server = PageServer(viewer_needs_token=True)
        self.browser.driver.get(self.server.url("/"))
        self.assertTrue(wait_until(lambda: self.browser.visible("tokenForm"), 5))
        self.browser.driver.get(self.server.url("/?token=" + TOKEN))
        self.assertTrue(wait_until(lambda: self.browser.text("display") == "00:05:00", 5))
        self.assertNotIn("token", self.browser.driver.current_url, "the token leaves the address bar")


class ControlPageTest(PageTest):
    size = PHONE

    def open_with_token(self):
        self.browser.driver.get(self.server.url("/control"))
        self.browser.js("localStorage.setItem('horavox.token', '%s');" % TOKEN)
        self.open("/control")

    def enabled(self):
        return self.browser.js("return [...document.querySelectorAll('button:not(:disabled)')]"
                               ".filter(b => b.offsetParent && b.closest('.buttons')).map(b => b.textContent);")

    def click(self, element_id):
        self.browser.driver.find_element("id", element_id).click()


class ControlTest(ControlPageTest):

    def test_asks_for_the_token_once_and_keeps_it(self):
        self.browser.driver.get(self.server.url("/control"))
        self.assertTrue(wait_until(lambda: self.browser.visible("tokenForm"), 5))
        self.browser.driver.find_element("id", "tokenInput").send_keys("wrong\n")
        self.assertTrue(wait_until(lambda: not self.browser.visible("btnStart") or
                                   self.browser.js("return !document.getElementById('btnStart').disabled;"), 5))
        self.click("btnStart")
        self.assertTrue(wait_until(lambda: self.browser.visible("tokenForm"), 2), "a wrong token is asked again")
        self.browser.driver.find_element("id", "tokenInput").send_keys(TOKEN + "\n")
        self.browser.driver.refresh()
        self.assertTrue(wait_until(lambda: self.browser.text("display") == "00:05:00", 5))
        self.assertFalse(self.browser.visible("tokenForm"), "kept across a reload")
        self.click("btnStart")
        self.assertTrue(wait_until(lambda: ("start", {}) in self.server.commands, 2), self.server.commands)

    def test_commands_reach_the_program_and_buttons_follow_the_state(self):
        self.shot_on_failure("control-commands")
        self.open_with_token()
        stages = ["1 开场", "2 立论"]  # the stages without a name are not offered, as in the desktop menu
        self.assertTrue(wait_until(lambda: self.enabled() == ["开始"] + stages, 2), self.enabled())
        self.click("btnStart")
        self.assertTrue(wait_until(lambda: "暂停" in self.enabled(), 2), self.enabled())
        self.assertEqual(self.enabled(), ["停止", "暂停", "−1 分钟", "+1 分钟"])
        self.click("btnPlus")
        self.assertTrue(wait_until(lambda: self.browser.text("display") == "00:06:00", 2))
        field = self.browser.driver.find_element("id", "messageText")
        field.send_keys("<b>请加快</b>")
        self.click("btnSend")
        self.assertTrue(wait_until(lambda: self.browser.text("note") == "<b>请加快</b>", 2))
        self.click("btnClear")
        self.assertTrue(wait_until(lambda: self.browser.text("note") == "", 2))
        self.click("btnPause")
        self.assertTrue(wait_until(lambda: "继续" in self.enabled(), 2))
        self.assertEqual(self.enabled(), ["停止", "继续", "−1 分钟", "+1 分钟"], "a paused run keeps its stage")
        self.click("btnStop")
        self.assertTrue(wait_until(lambda: self.enabled()[:1] == ["清零"], 2), self.enabled())
        self.browser.driver.find_element("css selector", "[data-stage='2']").click()
        self.assertTrue(wait_until(lambda: self.browser.text("stage") == "阶段2", 2))
        self.assertEqual([c[0] for c in self.server.commands],
                         ["start", "adjust", "message", "message", "pause", "stop", "stage/2"])
        self.assertEqual(self.server.commands[1][1], {"seconds": 60})

    def test_a_refused_command_is_told(self):
        self.open_with_token()
        # A page that has not yet heard that the run moved on still offers 暂停.
        self.browser.js("document.getElementById('btnPause').disabled = false;")
        self.click("btnPause")
        self.assertTrue(wait_until(lambda: self.browser.text("status"), 2), "the refusal is shown")
        self.assertEqual(self.server.commands, [])


class RundownViewTest(PageTest):
    """The rundown's lines on the viewer (?schedule=1, ?next=1) and the paused state on both pages."""

    def lines(self):
        return self.browser.js("""
            const $ = (id) => document.getElementById(id);
            const shown = (id) => !$(id).hidden && $(id).getClientRects().length > 0;
            return {schedule: shown('schedule'), next: shown('next'), titles: shown('title1'),
                    offset: $('offset').textContent, kind: $('offset').className, ends: $('ends').textContent,
                    nextTitle: $('nextTitle').textContent, markup: document.querySelectorAll('#panel b, #panel img').length};""")

    def test_schedule_and_next_show_the_pushed_figures_as_asked(self):
        self.shot_on_failure("viewer-rundown")
        ends = "计划结束 %s · 预计结束 %s" % (time_of_day(PLANNED_END), time_of_day(PROJECTED_END))
        for path, schedule, next_item, titles in (("/?schedule=1", True, False, True),
                                                   ("/?next=1", False, True, True),
                                                   ("/?schedule=1&next=1&minimal=1&clock=1", True, True, False),
                                                   ("/", False, False, True)):
            with self.subTest(path=path):
                self.server.set(rundown=rundown(current=1, offset=200))
                self.open(path)
                self.assertTrue(wait_until(lambda: self.lines()["nextTitle"] == "<b>主题演讲</b>", 2), self.lines())
                lines = self.lines()
                self.assertEqual((lines["schedule"], lines["next"], lines["titles"]), (schedule, next_item, titles))
                if schedule:
                    self.assertEqual((lines["offset"], lines["ends"]), ("+3:20 落后", ends))
                    self.assertIn("behind", lines["kind"])
                self.assertEqual(lines["markup"], 0)

        self.open("/?schedule=1&next=1")
        for offset, text, kind in ((-65, "−1:05 提前", "ahead"), (0, "0:00 准时", "on-time"),
                                   (3725, "+1:02:05 落后", "behind")):
            self.server.set(rundown=rundown(current=2, offset=offset))
            self.assertTrue(wait_until(lambda: self.lines()["offset"] == text, 2), (text, self.lines()))
            self.assertIn(kind, self.lines()["kind"])
        self.assertEqual(self.lines()["nextTitle"], "问答")
        self.server.set(rundown=rundown(current=3))
        self.assertTrue(wait_until(lambda: not self.lines()["next"], 2), "no next item after the last")
        self.assertTrue(self.lines()["schedule"])
        self.server.set(rundown={"items": [], "current": 0})
        self.assertTrue(wait_until(lambda: not self.lines()["schedule"], 2), "no rundown, no figures")

    def test_both_pages_show_a_paused_run_in_words_and_colour(self):
        self.shot_on_failure("paused")
        for path in ("/", "/?minimal=1", "/control"):
            with self.subTest(path=path):
                self.server.set(state="running", display="00:04:10")
                self.browser.driver.get(self.server.url(path))
                self.assertTrue(wait_until(lambda: self.browser.text("display") == "00:04:10", 5))
                self.assertFalse(self.browser.visible("paused"))
                frame = self.style("panel", "boxShadow")
                self.server.set(state="paused")
                self.assertTrue(wait_until(lambda: self.browser.visible("paused"), 2))
                self.assertEqual(self.browser.text("paused"), "已暂停")
                self.assertIn("rgb(240, 160, 0)", self.style("panel", "boxShadow"))
                self.server.set(state="running")
                self.assertTrue(wait_until(lambda: not self.browser.visible("paused"), 2))
                self.assertEqual(self.style("panel", "boxShadow"), frame)


class RundownControlTest(ControlPageTest):
    """The control page's rundown: the list as text, the loaded item marked, and its buttons as the program allows."""

    def rows(self):
        return self.browser.js("""
            return [...document.querySelectorAll('#rundownItems li')].map(li => ({
                number: li.querySelector('.number').textContent, title: li.querySelector('.item-title').textContent,
                speaker: (li.querySelector('.item-speaker') || {}).textContent || '',
                start: li.querySelector('.when').textContent, length: li.querySelector('.length').textContent,
                current: li.classList.contains('current'), load: !li.querySelector('button').disabled}));""")

    def steps(self):
        return [not self.browser.js("return document.getElementById(arguments[0]).disabled;", b)
                for b in ("btnPrevious", "btnNext")]

    def test_lists_the_rundown_and_loads_an_item(self):
        self.shot_on_failure("control-rundown")
        self.server.set(rundown=rundown(current=1))
        self.open_with_token()
        self.assertTrue(wait_until(lambda: len(self.rows()) == 3, 3), self.rows())
        self.assertEqual(self.rows()[:2], [
            {"number": "1", "title": "开场致辞", "speaker": "王老师", "start": "09:00", "length": "5:00",
             "current": True, "load": True},
            {"number": "2", "title": "<b>主题演讲</b>", "speaker": "<img src=x onerror=alert(1)>", "start": "",
             "length": "45:00", "current": False, "load": True}])
        self.assertEqual(self.browser.js("return document.querySelectorAll('#rundown b, #rundown img').length;"), 0)
        self.assertEqual(self.browser.text("offset"), "+3:20 落后")
        self.assertEqual(self.steps(), [False, True], "no previous item before the first")

        self.browser.driver.find_element("css selector", "[data-load='2']").click()
        self.assertTrue(wait_until(lambda: ("load/2", {}) in self.server.commands, 2), self.server.commands)
        self.assertTrue(wait_until(lambda: [r["current"] for r in self.rows()] == [False, True, False], 2))
        self.assertEqual(self.steps(), [True, True])

        self.click("btnStart")
        self.assertTrue(wait_until(lambda: not any(r["load"] for r in self.rows()), 2), "no load while it runs")
        self.assertEqual(self.steps(), [False, False])
        self.click("btnStop")
        self.assertTrue(wait_until(lambda: all(r["load"] for r in self.rows()), 2), "loadable again once stopped")
        self.click("btnNext")
        self.assertTrue(wait_until(lambda: self.rows()[2]["current"], 2))
        self.assertEqual(self.steps(), [True, False], "no next item after the last")
        self.assertEqual([c[0] for c in self.server.commands], ["load/2", "start", "stop", "next"])

        # An edit the index does not tell: the list is fetched again.
        renamed = [dict(THREE_ITEMS[0], title="开场（改）")] + THREE_ITEMS[1:]
        self.server.set(rundown=rundown(current=3, items=renamed))
        self.assertTrue(wait_until(lambda: self.rows() and self.rows()[0]["title"] == "开场（改）", 2), self.rows())

    def test_a_refused_load_is_told(self):
        self.server.set(rundown=rundown(current=1))
        self.open_with_token()
        self.assertTrue(wait_until(lambda: len(self.rows()) == 3, 3))
        self.server.set(state="running")
        self.assertTrue(wait_until(lambda: not self.rows()[1]["load"], 2))
        # A page that has not yet heard of the start still offers 载入.
        self.browser.js("document.querySelector(\"[data-load='2']\").disabled = false;")
        self.browser.driver.find_element("css selector", "[data-load='2']").click()
        self.assertTrue(wait_until(lambda: self.browser.text("status"), 2))
        self.assertIn("between runs", self.browser.text("status"))
        self.assertEqual(self.server.commands, [])

    def commands_offered(self):
        """Every command button the page offers now (the token's buttons are no commands)."""
        return self.browser.js("""
            return [...document.querySelectorAll('main button:not(:disabled)')]
                .filter(b => b.offsetParent && !b.closest('#tokenForm') && b.id !== 'btnToken')
                .map(b => b.id || (b.dataset.stage ? 'stage/' + b.dataset.stage : 'load/' + b.dataset.load));""")

    def test_every_command_waits_while_the_settings_dialog_is_open(self):
        self.shot_on_failure("control-locked")
        self.server.set(rundown=rundown(current=1))
        self.open_with_token()
        offered = ["btnStart", "stage/1", "stage/2", "btnSend", "btnClear", "btnNext", "load/1", "load/2", "load/3"]
        self.assertTrue(wait_until(lambda: self.commands_offered() == offered, 3), self.commands_offered())
        self.assertFalse(self.browser.visible("locked"))

        self.server.set(locked=True, lockReason="settings")
        self.assertTrue(wait_until(lambda: self.browser.visible("locked"), 2), "the reason is shown")
        self.assertEqual(self.browser.text("locked"), "设置窗口已打开")
        self.assertEqual(self.commands_offered(), [])
        # The Enter key in the message field sends nothing either.
        self.browser.driver.find_element("id", "messageText").send_keys("请加快\n")
        self.assertIsNone(wait_until(lambda: self.server.commands, 0.3))

        self.server.set(locked=False, lockReason="")
        self.assertTrue(wait_until(lambda: self.commands_offered() == offered, 2), self.commands_offered())
        self.assertFalse(self.browser.visible("locked"))
        self.click("btnStart")
        self.assertTrue(wait_until(lambda: ("start", {}) in self.server.commands, 2), self.server.commands)

    def test_without_items_there_is_no_rundown_section(self):
        self.open_with_token()
        self.assertFalse(self.browser.visible("rundown"))
        self.server.set(rundown=rundown())
        self.assertTrue(wait_until(lambda: self.browser.visible("rundown"), 2))


class LanguageTest(unittest.TestCase):
    """The pages speak the language the browser asks for; what the program
    pushes (titles, notes, stage names) stays as it is."""

    def texts(self, lang):
        server = PageServer()
        browser = Browser(*PHONE, lang=lang)
        try:
            browser.driver.get(server.url("/control"))
            self.assertTrue(wait_until(lambda: browser.text("display") == server.state["display"], 5))
            return browser.js("""
                const $ = (id) => document.getElementById(id);
                return {lang: document.documentElement.lang, title: document.title, start: $('btnStart').textContent,
                        plus: $('btnPlus').textContent, link: $('link').textContent, prompt: $('tokenPrompt').textContent,
                        placeholder: $('messageText').placeholder, label: $('stages').getAttribute('aria-label'),
                        stage: $('stage').textContent, paused: $('paused').textContent,
                        steps: [$('btnPrevious').textContent, $('btnNext').textContent]};""")
        finally:
            browser.quit()
            server.close()

    def test_english_for_an_english_browser(self):
        self.assertEqual(self.texts("en-US"), {
            "lang": "en", "title": "Horavox control", "start": "Start", "plus": "+1 minute",
            "link": "Connection lost", "prompt": "Please enter the token (in the timer's Settings → Remote)",
            "placeholder": "Message to the speaker", "label": "Stages", "stage": "开场", "paused": "Paused",
            "steps": ["Previous", "Next"]})

    def test_chinese_for_a_chinese_browser(self):
        self.assertEqual(self.texts("zh-CN,en;q=0.5"), {
            "lang": "zh-CN", "title": "Horavox 控制", "start": "开始", "plus": "+1 分钟", "link": "连接中断",
            "prompt": "请输入令牌（在计时器的 设置 → 远程 中）", "placeholder": "给讲者的消息", "label": "阶段选择",
            "stage": "开场", "paused": "已暂停", "steps": ["上一项", "下一项"]})


class LayoutTest(unittest.TestCase):
    """Both pages at a phone's and a projector's size: no sideways scrolling,
    finger-sized controls, the read-out inside the window."""

    def check(self, path, size, smallest_read_out, lang="zh-CN", **state):
        name = "layout-%s-%dx%d-%s" % (path.strip("/") or "viewer", *size, lang)
        server = PageServer()
        browser = Browser(*size, lang=lang)
        try:
            browser.driver.get(server.url(path))
            browser.js("localStorage.setItem('horavox.token', '%s');" % TOKEN)
            browser.driver.get(server.url(path))
            server.set(state="running", display="00:04:59", titles=["Velkaro工作室", "顶端标题第二行"],
                       note="请在最后一分钟内结束发言并回答提问", message="")
            server.set(**state)
            self.assertTrue(wait_until(lambda: browser.text("display") == server.state["display"], 5))
            wait_until(lambda: False, 0.3)
            problems = browser.js("""
                const w = window.innerWidth, h = window.innerHeight, out = [];
                if (document.documentElement.scrollWidth > w) out.push('scrolls sideways: ' + document.documentElement.scrollWidth);
                const d = document.getElementById('display').getBoundingClientRect();
                if (d.left < 0 || d.right > w) out.push('read-out outside: ' + d.left + '..' + d.right);
                if (d.height < arguments[0]) out.push('read-out small: ' + d.height);
                for (const e of document.querySelectorAll('button, input')) {
                  if (!e.offsetParent) continue;
                  const r = e.getBoundingClientRect();
                  if (r.width < 44 || r.height < 44) out.push((e.id || e.textContent) + ' ' + r.width + 'x' + r.height);
                  if (r.right > w) out.push((e.id || e.textContent) + ' past the edge');
                  if (e.scrollWidth > e.clientWidth + 1) out.push((e.id || e.textContent) + ' text cut');
                }
                for (const e of document.querySelectorAll('#rundownItems, #rundownInfo')) {
                  if (!e.offsetParent) continue;
                  if (e.scrollWidth > e.clientWidth + 1) out.push(e.id + ' scrolls sideways');
                  const r = e.getBoundingClientRect();
                  if (r.left < 0 || r.right > w) out.push(e.id + ' outside: ' + r.left + '..' + r.right);
                }
                return out;""", smallest_read_out)
            if problems:
                print("screenshot:", browser.shot(name), file=sys.stderr)
            self.assertEqual(problems, [])
        finally:
            browser.quit()
            server.close()

    def test_viewer_phone(self):
        self.check("/", PHONE, 80)

    def test_viewer_screen(self):
        self.check("/", SCREEN, 400)

    def test_control_phone(self):
        self.check("/control", PHONE, 48)

    def test_control_phone_in_english(self):
        self.check("/control", PHONE, 48, lang="en")

    def test_control_screen(self):
        self.check("/control", SCREEN, 96)

    def test_viewer_with_the_rundown_and_paused(self):
        long_title = dict(THREE_ITEMS[1], title="关于城市更新与社区治理的若干思考：从规划到实施的十个案例" * 2)
        for size, smallest in ((PHONE, 60), (SCREEN, 300)):
            with self.subTest(size=size):
                self.check("/?schedule=1&next=1", size, smallest, state="paused",
                           rundown=rundown(offset=200, items=[THREE_ITEMS[0], long_title, THREE_ITEMS[2]]))

    def test_control_with_the_rundown(self):
        items = THREE_ITEMS + [dict(THREE_ITEMS[2], title="茶歇 %d" % n, duration=900 + n) for n in range(20)]
        for size, lang in ((PHONE, "zh-CN"), (PHONE, "en"), (SCREEN, "zh-CN")):
            with self.subTest(size=size, lang=lang):
                self.check("/control", size, 48, lang=lang, state="paused", rundown=rundown(current=2, items=items))


class HostilePageTest(PageTest):
    """A page from another origin in the operator's browser: it may neither
    read the state over the WebSocket nor run a command, even holding the token."""

    def serve_hostile_page(self):
        target = self.server.port
        page = ("<!doctype html><meta charset=utf-8><script>"
                "window.seen = {opened: false, messages: 0, closed: false, commands: []};"
                "const ws = new WebSocket('ws://127.0.0.1:%d/ws');"
                "ws.onopen = () => { window.seen.opened = true; };"
                "ws.onmessage = () => { window.seen.messages++; };"
                "ws.onclose = () => { window.seen.closed = true; };"
                "for (const path of ['/api/start?token=%s', '/api/message?token=%s'])"
                "  fetch('http://127.0.0.1:%d' + path, {method: 'POST', mode: 'no-cors', body: JSON.stringify({text: 'x'})})"
                "    .then(() => window.seen.commands.push('sent'), () => window.seen.commands.push('failed'));"
                "</script>" % (target, TOKEN, TOKEN, target)).encode()

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)

            def log_message(self, *args):
                pass

        hostile = http.server.HTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=hostile.serve_forever, daemon=True).start()
        self.addCleanup(hostile.server_close)
        self.addCleanup(hostile.shutdown)
        return "http://127.0.0.1:%d/" % hostile.server_address[1]

    def test_another_origin_can_neither_watch_nor_command(self):
        self.browser.driver.get(self.serve_hostile_page())
        self.assertTrue(wait_until(lambda: self.browser.js("return window.seen.closed && "
                                                           "window.seen.commands.length == 2;"), 5))
        seen = self.browser.js("return window.seen;")
        self.assertFalse(seen["opened"], "the WebSocket was refused")
        self.assertEqual(seen["messages"], 0)
        wait_until(lambda: False, 0.3)
        self.assertEqual(self.server.commands, [], "no command ran")


if __name__ == "__main__":
    page_server.BINARY = sys.argv[1]
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
