#!/usr/bin/env python3
"""Opens a page from the disk in headless Chromium and prints, as JSON, what a script made of it.

browser_page.py PAGE SCRIPT [--screenshot PNG] [--size WxH]

SCRIPT is a file holding one JavaScript expression; a promise is awaited. The browser is driven
through the DevTools protocol over a pipe (fd 3 and 4), so no port is opened.
"""
import argparse
import base64
import json
import os
import pathlib
import select
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60.0

SNAPSHOT = """JSON.stringify({visibility: document.visibilityState, focus: document.hasFocus(),
  scrollY: window.scrollY, height: innerHeight,
  videos: [...document.querySelectorAll('video')].map(v => ({src: v.getAttribute('src'),
    readyState: v.readyState, networkState: v.networkState, error: v.error && v.error.code}))})"""


class Browser:
    def __init__(self, profile, width, height):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--mute-audio",
             "--disable-dev-shm-usage",
             "--no-first-run", "--remote-debugging-pipe", f"--user-data-dir={profile}",
             f"--window-size={width},{height}", "about:blank"],
            pass_fds=(3, 4), preexec_fn=pipes,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self._deadline = time.monotonic() + TIMEOUT

    def call(self, method, params=None, session=None):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]

    def wait_for(self, event, session):
        while True:
            message = self._read()
            if message.get("method") == event and message.get("sessionId") == session:
                return message["params"]

    def _read(self):
        while b"\0" not in self._buffer:
            left = self._deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                raise TimeoutError("the browser did not answer in time")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def snapshot(self, session):
        """What the page looks like while a script hangs, so a failure says where it stopped."""
        self._deadline = time.monotonic() + 5.0
        try:
            return self.call("Runtime.evaluate", {"expression": SNAPSHOT, "returnByValue": True},
                             session=session)["result"].get("value")
        except Exception as error:
            return f"no answer ({error})"

    def close(self):
        try:
            os.write(self._to_browser, json.dumps({"id": 0, "method": "Browser.close"}).encode() + b"\0")
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("script")
    parser.add_argument("--screenshot")
    parser.add_argument("--size", default="1280x900")
    parser.add_argument("--warm", action="store_true",
                        help="open the page once before the time that counts, as in a running browser")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    expression = pathlib.Path(args.script).read_text(encoding="utf-8")
    profile = tempfile.mkdtemp(prefix="kavrin-browser-")
    browser = Browser(profile, width, height)
    try:
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.call("Target.attachToTarget",
                               {"targetId": target, "flatten": True})["sessionId"]
        browser.call("Page.enable", session=session)
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
                     session=session)
        for _ in range(2 if args.warm else 1):
            browser.call("Page.navigate", {"url": pathlib.Path(args.page).resolve().as_uri()},
                         session=session)
            browser.wait_for("Page.loadEventFired", session)
        try:
            result = browser.call("Runtime.evaluate",
                                  {"expression": expression, "awaitPromise": True,
                                   "returnByValue": True}, session=session)
        except TimeoutError:
            raise TimeoutError(f"the script did not finish in time; the page: "
                               f"{browser.snapshot(session)}") from None
        if "exceptionDetails" in result:
            raise RuntimeError(json.dumps(result["exceptionDetails"]))
        if args.screenshot:
            shot = browser.call("Page.captureScreenshot", {"format": "png"}, session=session)
            pathlib.Path(args.screenshot).write_bytes(base64.b64decode(shot["data"]))
        print(json.dumps(result["result"].get("value")))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # the test reads the reason from stderr and the exit code
        print(f"browser_page: {error}", file=sys.stderr)
        sys.exit(1)
