"""Debian's chromium, headless, driven through chromium-driver: a fresh
profile for every browser, nothing reaching outside the machine."""
import os
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SHOTS = os.environ.get("HV_BROWSER_SHOTS", "/tmp/horavox-browser")


class Browser:
    def __init__(self, width, height, lang="zh-CN"):
        self.profile = tempfile.mkdtemp(prefix="hv-chromium-")
        options = webdriver.ChromeOptions()
        # The language the pages are asked in (Accept-Language).
        options.add_experimental_option("prefs", {"intl.accept_languages": lang})
        options.binary_location = "/usr/bin/chromium"
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                    "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
                    "--force-device-scale-factor=1", "--hide-scrollbars", "--lang=" + lang):
            options.add_argument(arg)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_page_load_timeout(20)
        # The viewport the page sees, whatever the window's frame takes.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def text(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]); return e ? e.textContent : null;", element_id)

    def visible(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]);"
                       "return !!e && !e.hidden && e.getClientRects().length > 0;", element_id)

    def shot(self, name):
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, name + ".png")
        self.driver.save_screenshot(path)
        return path


def wait_until(condition, timeout, interval=0.05):
    """The condition's first true value, or None after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(interval)
