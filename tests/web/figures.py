"""The browser game's figures beside the desktop build's, measured in the same run:
  - what the page transfers (gzip), part by part, against its budget of 12 MB;
  - the first drawn title frame after navigation over loopback (budget 2 s), software rendering;
  - the idle title's CPU (budget 15 % of a core);
  - memory after a first day played by touch with the same gesture scripts on both builds.
Exits non-zero when a budget is missed.

Usage: python3 tests/web/figures.py WEB_FOLDER DESKTOP_PROGRAM"""
import asyncio
import gzip
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
from game import Game  # noqa: E402
from player import Player  # noqa: E402
import server  # noqa: E402
import test_web  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MB = 1024 * 1024
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
IDLE_SECONDS = 10


def gz(data):
    return len(gzip.compress(data, 9))


def transfer(folder):
    """Raw and gzip bytes of each file the page loads, and of the data package's parts."""
    files = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        files[name] = (len(data), gz(data))
    # The package's parts, from its own table of contents.
    with open(os.path.join(folder, "daybrew.data.js"), encoding="utf-8") as f:
        listing = json.loads(re.search(r'loadPackage\((\{"files".*?\})\)', f.read()).group(1))
    with open(os.path.join(folder, "daybrew.data"), "rb") as f:
        package = f.read()
    parts = {}
    for entry in listing["files"]:
        path = entry["filename"]
        part = ("fonts (CJK subset)" if path.startswith("/fonts/") else
                "ICU data (break rules)" if path.startswith("/icu/") else
                "sounds (WAV)" if "/sound/" in path else "pictures and documents")
        raw, packed = parts.get(part, (0, 0))
        chunk = package[entry["start"]:entry["end"]]
        parts[part] = (raw + len(chunk), packed + gz(chunk))
    return files, parts


def desktop_size(program):
    """The desktop program and the assets it reads (its fonts are the system's)."""
    total = [0, 0]
    paths = [program]
    for folder in (os.path.join(os.path.dirname(program), "assets"), os.path.join(ROOT, "assets")):
        for base, _, names in os.walk(folder):
            paths += [os.path.join(base, n) for n in names if n != ".stamp"]
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        total[0] += len(data)
        total[1] += gz(data)
    return total


def tree_cpu(pid):
    """CPU seconds used so far by `pid` and every process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                continue
    total, todo = 0.0, [pid]
    while todo:
        p = todo.pop()
        try:
            with open(f"/proc/{p}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
        except OSError:
            pass
        todo += children.get(p, [])
    return total


def rss_mb(pid, renderer_only=False):
    """Resident memory of `pid` (with renderer_only: of Chromium's renderer processes under it)."""
    pids = [pid]
    if renderer_only:
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    cmd = f.read()
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            if b"--type=renderer" in cmd and parent_of_tree(int(entry), pid):
                pids.append(int(entry))
    total = 0
    for p in pids:
        with open(f"/proc/{p}/status") as f:
            total += int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))
    return total / 1024


def parent_of_tree(pid, root):
    while pid > 1:
        if pid == root:
            return True
        try:
            with open(f"/proc/{pid}/stat") as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            return False
    return False


class DesktopGame(Game):
    """The desktop program's driver on standard input: the same gesture lines, the pointer
    verbs played by its driver."""

    def __init__(self, process):
        super().__init__(None)
        self.p = process

    async def command(self, line):
        self.p.stdin.write((line + "\n").encode())
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer.get("ok"):
            raise AssertionError(f"{line}: {answer.get('error')}")
        return answer

    async def shown(self, name):
        self.p.stdin.write((f"get {name}\n").encode())
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        return bool(answer.get("ok") and answer.get("shown"))

    async def run(self, line):
        return await self.command(line)

    async def tap(self, name):
        await self.command(f"tap {name}")


async def web_figures(folder, base):
    figures = {}
    # First drawn title frame, and the idle title's CPU, as a player opens the page.
    browser = Browser()
    await browser.start()
    try:
        await browser.navigate(f"{base}/index.html")
        await browser.wait_for("window.daybrewFirstFrame > 0", 30)
        figures["first_frame_s"] = await browser.evaluate("window.daybrewFirstFrame") / 1000
        await asyncio.sleep(3)  # the catalog arrives, the title settles
        before, started = tree_cpu(browser.process.pid), time.monotonic()
        await asyncio.sleep(IDLE_SECONDS)
        figures["idle_cpu"] = (tree_cpu(browser.process.pid) - before) / (time.monotonic() - started)
    finally:
        await browser.close()
    # A first day by touch, then the page's memory.
    browser = Browser()
    await browser.start()
    try:
        game = await test_web.open_game(browser, base)
        assert await test_web.wait_for_title(game), "the title did not show"
        grades = await test_web.play_first_day(game)
        figures["day_grades"] = grades
        figures["renderer_rss_mb"] = rss_mb(browser.process.pid, renderer_only=True)
        figures["wasm_heap_mb"] = await browser.evaluate("HEAP8.length") / MB
        heap = await browser.send("Runtime.getHeapUsage")
        figures["js_heap_mb"] = heap["usedSize"] / MB
    finally:
        await browser.close()
    return figures


async def desktop_figures(program):
    figures = {}
    data = tempfile.mkdtemp(prefix="daybrew-figures-")
    # First frame and idle CPU in a window (on the display tools/with-display.sh gives).
    started = time.monotonic()
    window = subprocess.Popen([program, "--windowed", "--data-dir", data, "--seed", "7"],
                              stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
    try:
        for line in window.stderr:
            if b"first frame shown" in line:
                figures["first_frame_s"] = time.monotonic() - started
                break
        os.set_blocking(window.stderr.fileno(), False)
        await asyncio.sleep(3)
        before, t0 = tree_cpu(window.pid), time.monotonic()
        await asyncio.sleep(IDLE_SECONDS)
        figures["idle_cpu"] = (tree_cpu(window.pid) - before) / (time.monotonic() - t0)
    finally:
        window.terminate()
        window.wait(10)
    # The same first day through its driver, then its memory.
    driven = subprocess.Popen([program, "--headless", "--automation", "--data-dir",
                               tempfile.mkdtemp(prefix="daybrew-figures-"), "--seed", "7"],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
    try:
        game = DesktopGame(driven)
        for _ in range(400):
            if await game.shown("Btn_Start"):
                break
            await game.step(0.05)
            time.sleep(0.01)
        figures["day_grades"] = await test_web.play_first_day(game)
        figures["rss_mb"] = rss_mb(driven.pid)
        await game.command("quit")
    finally:
        driven.kill()
        driven.wait(10)
    return figures


def main(argv):
    folder, program = os.path.abspath(argv[0]), os.path.abspath(argv[1])
    files, parts = transfer(folder)
    site = server.serve(folder)
    base = f"http://127.0.0.1:{site.server_address[1]}"
    web = asyncio.run(web_figures(folder, base))
    site.shutdown()
    desktop = asyncio.run(desktop_figures(program))
    desk_raw, desk_gz = desktop_size(program)

    total_gz = sum(g for _, g in files.values())
    print("Transfer of the page (gzip -9), by file:")
    for name, (raw, packed) in files.items():
        print(f"  {name:18} {raw / MB:7.2f} MB raw  {packed / MB:6.2f} MB gzip")
    print("  the data package's parts:")
    for name, (raw, packed) in sorted(parts.items()):
        print(f"    {name:24} {raw / MB:7.2f} MB raw  {packed / MB:6.2f} MB gzip")
    print(f"  total {total_gz / MB:.2f} MB gzip (budget 12 MB); desktop program and assets "
          f"{desk_raw / MB:.2f} MB raw, {desk_gz / MB:.2f} MB gzip (plus the system's CJK fonts)")
    print(f"First drawn title frame: web {web['first_frame_s']:.2f} s from navigation "
          f"(budget 2 s); desktop {desktop['first_frame_s']:.2f} s from launch")
    print(f"Idle title CPU: web {web['idle_cpu'] * 100:.1f} % of a core, the whole browser "
          f"(budget 15 %); desktop {desktop['idle_cpu'] * 100:.1f} %")
    print(f"Memory after a first day by touch ({web['day_grades']}): web renderer "
          f"{web['renderer_rss_mb']:.0f} MB resident, WebAssembly heap {web['wasm_heap_mb']:.0f} MB, "
          f"script heap {web['js_heap_mb']:.1f} MB; desktop ({desktop['day_grades']}) "
          f"{desktop['rss_mb']:.0f} MB resident")
    missed = []
    if total_gz > 12 * MB:
        missed.append("transfer size")
    if web["first_frame_s"] > 2:
        missed.append("first frame")
    if web["idle_cpu"] > 0.15:
        missed.append("idle CPU")
    if missed:
        print("over budget: " + ", ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
