"""A headless Chromium driven through its DevTools protocol, with a phone's landscape screen and
touch, and the game page's automation entry on top (one command line in, one JSON line out)."""
import asyncio
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websockets

# A phone held sideways: 844 x 390 CSS pixels at three device pixels each (a 19.5:9 screen, so
# the game's 16:9 picture is letterboxed at the sides).
PHONE = {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True}


class Browser:
    """One Chromium process with a profile of its own (its IndexedDB is the game's store)."""

    def __init__(self, profile=None, flags=()):
        self.profile = profile or tempfile.mkdtemp(prefix="daybrew-chromium-")
        self.flags = list(flags)  # more of Chromium's command line
        self.focus_emulated = False
        self.own_profile = profile is None
        self.process = None
        self.socket = None
        self.next_id = 0
        self.waiting = {}
        self.events = []
        self.reader = None

    async def start(self):
        binary = shutil.which("chromium") or "/usr/bin/chromium"
        self.process = subprocess.Popen(
            [binary, "--headless=new", "--remote-debugging-port=0",
             "--user-data-dir=" + self.profile, "--no-first-run", "--no-default-browser-check",
             "--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
             "--autoplay-policy=user-gesture-required", "--no-sandbox",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--disable-backgrounding-occluded-windows", *self.flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not open its DevTools port")
            await asyncio.sleep(0.05)
        self.port = open(port_file).read().split()[0]
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as reply:
            page = next(t for t in json.load(reply) if t["type"] == "page")
        await self._attach(page["webSocketDebuggerUrl"])

    async def _attach(self, url):
        self.socket = await websockets.connect(url, max_size=None)
        self.reader = asyncio.get_running_loop().create_task(self._read())
        await self.send("Page.enable")
        await self.send("Runtime.enable")
        await self.send("Emulation.setDeviceMetricsOverride", PHONE)
        await self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    async def _read(self):
        async for text in self.socket:
            message = json.loads(text)
            if "id" in message and message["id"] in self.waiting:
                self.waiting.pop(message["id"]).set_result(message)
            elif "method" in message:
                self.events.append(message)

    async def send(self, method, params=None):
        self.next_id += 1
        reply = asyncio.get_running_loop().create_future()
        self.waiting[self.next_id] = reply
        await self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                           "params": params or {}}))
        message = await asyncio.wait_for(reply, 120)
        if "error" in message:
            raise RuntimeError(f"{method}: {message['error']}")
        return message.get("result", {})

    async def evaluate(self, expression, wait=True):
        result = await self.send("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": wait})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    async def navigate(self, url):
        self.events.clear()
        await self.send("Page.navigate", {"url": url})

    async def wait_for(self, expression, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if await self.evaluate(expression):
                return True
            await asyncio.sleep(0.05)
        raise AssertionError(f"timed out waiting for {expression}")

    async def set_clipboard_reading(self, origin, allowed):
        """Whether pages of `origin` may read the clipboard themselves (a player's answer to the
        browser's question)."""
        await self.send("Browser.setPermission", {"permission": {"name": "clipboard-read"},
                                                  "setting": "granted" if allowed else "denied",
                                                  "origin": origin})

    async def copy(self, text):
        """Puts `text` on the browser's clipboard as another app's copy would: selected in a
        scratch field of the page and copied by a gesture (which works on any page, secure or
        not). The page's focus is emulated, as a copy and a paste need a focused page."""
        await self.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.focus_emulated = True
        copied = await self.send("Runtime.evaluate", {
            "expression": "(() => { const t = document.createElement('textarea');"
                          " t.value = %s; document.body.appendChild(t); t.select();"
                          " const ok = document.execCommand('copy'); t.remove(); return ok; })()"
                          % json.dumps(text),
            "userGesture": True, "returnByValue": True})
        if not copied["result"].get("value"):
            raise RuntimeError("the browser refused the copy")

    async def paste_keys(self):
        """The editor's own paste into the focused field: what a phone's long press and Paste
        does, played as the keyboard's."""
        key = {"key": "v", "code": "KeyV", "modifiers": 2, "windowsVirtualKeyCode": 86}
        await self.send("Input.dispatchKeyEvent", {"type": "keyDown", "commands": ["paste"], **key})
        await self.send("Input.dispatchKeyEvent", {"type": "keyUp", **key})

    async def away(self, while_away=None):
        """The phone's home button and back: another page comes to the front, so this one is
        hidden (`while_away` runs then), and goes away again. A page's emulated focus would keep
        it shown, so it is let go for the while."""
        await self.send("Emulation.setFocusEmulationEnabled", {"enabled": False})
        other = await self.send("Target.createTarget", {"url": "about:blank"})
        await self.send("Target.activateTarget", {"targetId": other["targetId"]})
        await self.wait_for("document.visibilityState === 'hidden'", 10)
        if while_away:
            await while_away()
        await self.send("Target.closeTarget", {"targetId": other["targetId"]})
        await self.wait_for("document.visibilityState === 'visible'", 10)
        if self.focus_emulated:
            await self.send("Emulation.setFocusEmulationEnabled", {"enabled": True})

    async def screenshot(self, path):
        shot = await self.send("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    async def tab(self, url):
        """Another tab of the same browser (the same profile), opened on `url`; close() closes
        the tab alone."""
        target = await self.send("Target.createTarget", {"url": url})
        tab = Browser(profile=self.profile)
        tab.own_profile = False
        tab.target = target["targetId"]
        tab.opener = self
        await tab._attach(f"ws://127.0.0.1:{self.port}/devtools/page/{tab.target}")
        return tab

    def console(self):
        return [" ".join(str(a.get("value", "")) for a in e["params"]["args"])
                for e in self.events if e["method"] == "Runtime.consoleAPICalled"]

    async def close(self):
        if getattr(self, "opener", None):
            await self.socket.close()
            self.reader.cancel()
            await self.opener.send("Target.closeTarget", {"targetId": self.target})
            return
        if self.socket:
            await self.socket.close()
        if self.reader:
            self.reader.cancel()
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
