"""The browser game in a real browser: headless Chromium with a phone's landscape screen and
touch, against the page tools/web.sh built. Exits non-zero when a check fails.

Usage: python3 tests/web/test_web.py [BUILD_FOLDER] [-k NAME]"""
import asyncio
import json
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import PHONE, Browser  # noqa: E402
import canvas  # noqa: E402
from game import Game  # noqa: E402
from player import Player  # noqa: E402
import server  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ARTIFACTS = os.path.join(ROOT, "build", "web-test")


def check(condition, what):
    if not condition:
        raise AssertionError(what)


async def open_game(browser, base, query="automation&seed=7"):
    await browser.navigate(f"{base}/index.html?{query}")
    await browser.wait_for("window.daybrewStarted === true || window.daybrewBusy === true", 60)
    return Game(browser)


async def wait_for_title(game, seconds=15):
    # The catalog arrives through the browser's own fetch in real time, however fast game time
    # runs: step a little and let the page breathe.
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if await game.shown("Btn_Start"):
            return True
        await game.step(0.05)
        await asyncio.sleep(0.02)
    return False


async def play_first_day(game):
    """From the title, by touch: four orders, each made to its recipe; their grades."""
    await game.tap("Btn_Start")
    check((await game.state())["scene"] == "Game", "a tap on the start button opens the game")
    player = Player(game)
    grades = []
    for n in range(1, 5):
        check(await game.step_until_shown("Btn_OK", 20), f"customer {n} orders")
        await game.tap("Btn_OK")
        units = await player.ordered_units()
        await player.make_and_serve(units)
        served = await game.state()
        grades.append(served.get("grade"))
        if served.get("grade") != "S":
            print(f"  order {n}: {served.get('order')} units {units} cup {served.get('cup')}")
    check(await game.step_until_shown("Btn_NextDay", 20), "the day ends in the settlement")
    return grades


async def test_a_day_by_touch_and_a_reload_keeps_it(browser, base):
    game = await open_game(browser, base)
    check(await wait_for_title(game), "the title shows its start button")
    await browser.screenshot(os.path.join(ARTIFACTS, "title.png"))
    grades = await play_first_day(game)
    await browser.screenshot(os.path.join(ARTIFACTS, "settlement.png"))
    check(grades == ["S"] * 4, f"every drink made to its recipe is graded S: {grades}")
    saved = (await game.command("settings"))["settings"]
    check(saved.get("data"), "the day's progress is in the store")

    # The page goes away once the store is copied out; a new page reads it back.
    await browser.wait_for("window.daybrewStoreIdle()", 10)
    game = await open_game(browser, base)
    check(await wait_for_title(game), "the title shows again after the reload")
    again = (await game.command("settings"))["settings"]
    check(again.get("data") == saved.get("data"), "the reloaded page has the same progress")
    label = " ".join((await game.get("Btn_Start"))["texts"])
    check("2" in label, f"the start button names the next day: {label!r}")


async def test_a_failed_catalog_read_offers_retry(browser, base):
    server.Handler.catalog = (500, "{}")
    game = await open_game(browser, base, f"automation&seed=7&db-url={base}/catalog")
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and not await game.shown("Btn_Retry"):
        await game.step(0.05)
        await asyncio.sleep(0.02)
    check(await game.shown("Btn_Retry"), "a failed read offers Retry")
    texts = (await game.get("Alert_Title"))["texts"]
    check("Data not Loaded!!" in texts, f"the title says the data was not loaded: {texts}")
    await browser.screenshot(os.path.join(ARTIFACTS, "catalog-failed.png"))

    # The endpoint answers now: Retry reads it and the title goes on.
    with open(os.path.join(ROOT, "assets", "data.json"), encoding="utf-8") as f:
        server.Handler.catalog = (200, f.read())
    await game.tap("Btn_Retry")
    check(await wait_for_title(game), "after Retry the title shows its start button")
    server.Handler.catalog = None


async def test_a_hidden_page_pauses_the_order(browser, base):
    game = await open_game(browser, base)
    check(await wait_for_title(game), "the title shows its start button")
    await game.tap("Btn_Start")
    check(await game.step_until_shown("Btn_OK", 20), "the first customer orders")
    await game.tap("Btn_OK")
    await game.step(1)
    check((await game.state())["timeScale"] == 1, "the order runs")

    # The phone's home button: another page comes to the front and this one is hidden.
    async def while_hidden():
        state = await game.state()
        check(state["timeScale"] == 0,
              f"the hidden page stands the game still: {state['timeScale']}")
        check(await game.shown("Pn_Setting"), "the settings panel is open for the player's return")
    await browser.away(while_hidden)
    await game.step(2)
    check((await game.state())["timeScale"] == 0, "it stays paused until the player closes it")
    await browser.screenshot(os.path.join(ARTIFACTS, "paused.png"))
    await game.tap("Btn_SettingClose")
    check((await game.state())["timeScale"] == 1, "closing the panel goes on with the order")


async def test_a_second_tab_is_told_to_use_the_first(browser, base):
    game = await open_game(browser, base)
    check(await wait_for_title(game), "the first tab plays")
    second = await browser.tab(f"{base}/index.html?automation")
    try:
        await second.wait_for("window.daybrewBusy === true || window.daybrewStarted === true", 60)
        check(await second.evaluate("window.daybrewBusy === true"), "the second tab does not start")
        text = await second.evaluate("document.getElementById('busy').textContent")
        check("another tab" in text, f"it says why: {text!r}")
        await second.screenshot(os.path.join(ARTIFACTS, "second-tab.png"))
    finally:
        await second.close()
    check(await game.shown("Btn_Start"), "the first tab plays on")


# A save code made by the desktop build's "Copy save code" on a café some days in (day 6, 12 345
# in the till, an extra drink, ingredient and decoration): a new player's page opens to it.
CAFE_CODE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cafe-day-6.code")
CAFE_DAY, CAFE_MONEY = 6, 12345
# The page's own field for a paste, where the page may not read the clipboard (index.html).
FIELD_SHOWN = "document.getElementById('paste').classList.contains('shown')"


def cafe_code():
    with open(CAFE_CODE_FILE, encoding="ascii") as f:
        return f.read().strip()


async def open_settings(game):
    """From the title into the day (the settings live there) and its settings panel."""
    check(await wait_for_title(game), "the title shows its start button")
    await game.tap("Btn_Start")
    check(await game.step_until_shown("Btn_Setting", 20), "the day shows its settings button")
    await game.tap("Btn_Setting")
    await game.step(0.3)
    check(await game.shown("Btn_SaveImport"), "the settings show the paste button")


async def step_until(game, condition, seconds):
    """Steps the game while the browser answers in its own time (a clipboard read, a tap on the
    page's field); whether `condition` came true."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if await condition():
            return True
        await game.step(0.05)
        await asyncio.sleep(0.02)
    return await condition()


async def paste_caption(game):
    return " ".join((await game.get("Btn_SaveImport"))["texts"])


def caption_says(game, text):
    async def says():
        return text in await paste_caption(game)
    return says


async def take_the_cafe(browser, game):
    """The question about the pasted code, answered yes: the page starts again on its café."""
    check(await step_until(game, lambda: game.shown("Confirm_SaveImport"), 10),
          "the pasted code asks to replace the café")
    popups = (await game.state())["popups"]
    check(any(f"DAY {CAFE_DAY}" in text for text in popups), f"it names the code's café: {popups}")
    await game.tap("Btn_Confirm")
    check(await wait_for_title(game), "the title shows again on the new café")
    save = (await game.state())["save"]
    check((save["day"], save["money"]) == (CAFE_DAY, CAFE_MONEY),
          f"the page holds the pasted café: day {save['day']}, money {save['money']}")


async def test_a_code_copied_elsewhere_is_pasted_by_taps(browser, base):
    await browser.set_clipboard_reading(base, True)
    game = await open_game(browser, base)
    await open_settings(game)
    # Copied in another app: the page's own copy (SDL's) has never held it.
    await browser.copy(cafe_code())
    await game.tap("Btn_SaveImport")
    await take_the_cafe(browser, game)
    check(not await browser.evaluate(FIELD_SHOWN),
          "the page's field never showed: the clipboard itself was read")


async def test_where_the_page_may_not_read_the_clipboard_its_field_takes_the_code(browser, base):
    # Each way a page is kept from the clipboard: the player refused it, or the page is not a
    # secure one (plain http from another machine), where the browser does not offer it at all.
    port = base.rsplit(":", 1)[1]
    cases = [("refused", None, base),
             ("insecure", ["--host-resolver-rules=MAP daybrew.test 127.0.0.1"],
              f"http://daybrew.test:{port}")]
    for name, flags, origin in cases:
        print(f"  {name}", flush=True)
        page = browser if flags is None else Browser(flags=flags)
        try:
            if page is not browser:
                await page.start()
            if origin == base:
                await page.set_clipboard_reading(origin, False)
            game = await open_game(page, origin)
            await open_settings(game)
            await page.copy(cafe_code())

            # The field opens over the game, the paste button reading; closed, nothing happens.
            await game.tap("Btn_SaveImport")
            check(await step_until(game, lambda: page.evaluate(FIELD_SHOWN), 10),
                  f"{name}: the page's field opens")
            check(await caption_says(game, "Reading")(),
                  f"{name}: the paste button says it is reading: {await paste_caption(game)!r}")
            await page.screenshot(os.path.join(ARTIFACTS, f"paste-field-{name}.png"))
            await game.tap_element("#paste-close")
            check(await step_until(game, lambda: game.shown("Btn_SaveImport"), 2) and
                  not await page.evaluate(FIELD_SHOWN), f"{name}: the field closes by touch")
            check(await step_until(game, caption_says(game, "Paste save code"), 2),
                  f"{name}: the paste button waits for a tap again")
            check(not (await game.state())["popups"], f"{name}: a closed field says nothing")

            # Opened again, the player goes to another app for the code and comes back: the
            # field waits, and a long press's paste into it and its button open the café.
            await game.tap("Btn_SaveImport")
            check(await step_until(game, lambda: page.evaluate(FIELD_SHOWN), 10),
                  f"{name}: the field opens again")
            await page.away()
            await game.step(0.5)
            check(await page.evaluate(FIELD_SHOWN), f"{name}: the field is there on the return")
            await game.tap_element("#paste-text")
            await page.paste_keys()
            pasted = await page.evaluate("document.getElementById('paste-text').value")
            check(pasted == cafe_code(), f"{name}: the code is pasted into the field")
            await game.tap_element("#paste-take")
            await take_the_cafe(page, game)
        finally:
            if page is not browser:
                await page.close()


# --- The picture on the canvas -------------------------------------------------------------------

# Phones' device pixel ratios, each in both ways the page draws: into the window's surface (a 2D
# canvas, the page's own choice) and through WebGL (asked for by ?webgl), told apart by the
# context the canvas was given.
SCREENS = [(ratio, way) for way in ("surface", "webgl") for ratio in (1, 2, 3)]
CONTEXT = ("(Module.SDL2 && Module.SDL2.ctx ? 'surface' : '') +"
           " (typeof GLctx !== 'undefined' && GLctx ? 'webgl' : '')")


async def test_the_game_fills_the_canvas_at_every_pixel_ratio(browser, base):
    for ratio, way in SCREENS:
        name = f"{way} at {ratio} device pixels"
        print(f"  {name}", flush=True)
        await browser.send("Emulation.setDeviceMetricsOverride",
                           {**PHONE, "deviceScaleFactor": ratio})
        game = await open_game(browser, base, "automation&seed=7" + ("&webgl" if way == "webgl"
                                                                     else ""))
        check(await wait_for_title(game), f"{name}: the title shows its start button")
        context = await browser.evaluate(CONTEXT)
        check(context == way, f"{name}: the canvas is drawn by the {way} way: {context!r}")

        # A WebGL canvas holds a frame only until the browser shows it: there the frame read is
        # one drawn whole on the spot (the driver's screenshot draws one).
        frame = "step 0.02" if way == "surface" else "screenshot /tmp/frame.png"
        whole = await canvas.read(browser, before=frame)
        size = (whole["width"], whole["height"])
        check(size == (PHONE["width"] * ratio, PHONE["height"] * ratio),
              f"{name}: the canvas has the screen's pixels: {size}")
        blank = whole["regions"][0]["transparent"]
        check(blank == 0, f"{name}: every pixel of the canvas is drawn ({blank} are not)")
        regions = canvas.corners(*size)
        seen = (await canvas.read(browser, list(regions.values()), frame))["regions"]
        await browser.screenshot(os.path.join(ARTIFACTS, f"canvas-{way}-{ratio}.png"))
        for corner, stats in zip(regions, seen):
            check(stats["lit"] > stats["pixels"] // 2,
                  f"{name}: the game's picture reaches its {corner} corner: {stats}")

        await game.tap("Btn_Start")
        check((await game.state())["scene"] == "Game", f"{name}: a tap on the start button presses it")
    await browser.send("Emulation.setDeviceMetricsOverride", PHONE)


async def canvas_box(browser, game, name, width, height):
    """The canvas pixels of a `width` x `height` box (world units) around `name`'s anchor."""
    world = (await game.get(name))["position"]
    x0, y0 = await game.css_of_world(world["x"] - width / 2, world["y"] + height / 2)
    x1, y1 = await game.css_of_world(world["x"] + width / 2, world["y"] - height / 2)
    left, top, scale = await browser.evaluate(
        "(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
        " return [r.left, r.top, c.width / r.width]; })()")
    return [(x0 - left) * scale, (y0 - top) * scale, (x1 - x0) * scale, (y1 - y0) * scale]


def language_text(language, key):
    with open(os.path.join(ROOT, "assets", "Lang", f"{language}.json"), encoding="utf-8") as f:
        return next(e["str"] for e in json.load(f)["langList"] if e["key"] == key)


# The paste button's caption while the page reads, in each language (the language documents'
# key 850), and the button's size in world units (270 x 94 canvas units, 108 to the unit).
READING = [("English", "en"), ("Korean", "kr"), ("Japanese", "jp")]
PASTE_BUTTON = (270 / 108, 94 / 108)
# Real time for a few of the page's frames (a still screen's come at least every 0.15 s).
FRAMES_SECONDS = 0.5


async def test_the_paste_buttons_reading_caption_is_drawn_at_once(browser, base):
    # The page may not read the clipboard: its field opens and the button reads until it closes.
    await browser.set_clipboard_reading(base, False)
    for language, document in READING:
        print(f"  {language}", flush=True)
        reading = language_text(document, 850)
        game = await open_game(browser, base, f"automation&seed=7&lang={language}")
        await open_settings(game)
        await game.step(0.5)
        box = await canvas_box(browser, game, "Btn_SaveImport", *PASTE_BUTTON)
        # The page's own frames draw what the commands changed: the canvas is read after some.
        await asyncio.sleep(FRAMES_SECONDS)
        waiting = (await canvas.read(browser, [box], None))["regions"][0]

        await game.tap("Btn_SaveImport")
        check(await step_until(game, caption_says(game, reading), 10),
              f"{language}: the paste button says {reading!r}: {await paste_caption(game)!r}")
        await game.step(0.5)  # the press's bounce is over
        await asyncio.sleep(FRAMES_SECONDS)
        shown = (await canvas.read(browser, [box], None))["regions"][0]
        # What a whole redraw of the same frame puts there.
        whole = (await canvas.read(browser, [box], before="screenshot /tmp/whole.png"))["regions"][0]
        await browser.screenshot(os.path.join(ARTIFACTS, f"paste-reading-{document}.png"))
        check(shown["digest"] != waiting["digest"], f"{language}: the button's pixels changed")
        check(shown["digest"] == whole["digest"],
              f"{language}: the button shows what a whole redraw draws there")
        await game.tap_element("#paste-close")
        check(await step_until(game, lambda: game.shown("Btn_SaveImport"), 2),
              f"{language}: the field closes")


# The settings' save-code captions (their language documents' keys) and where a line of each may
# end: at its spaces in English and Korean, between its phrases in Japanese.
CAPTION_BUTTONS = [("Btn_SaveExport", 821), ("Btn_SaveImport", 822)]
CAPTION_LANGUAGES = [("English", "en", None), ("Korean", "kr", None),
                     ("Japanese", "jp", {821: ["セーブコードを", "コピー"],
                                         822: ["セーブコードを", "貼り付け"]})]


def cut_inside_a_word(lines, words):
    """The lines of a caption that end inside one of its `words`, spaces not counted."""
    ends, at = set(), 0
    for word in words:
        at += len(word)
        ends.add(at)
    cut, at = [], 0
    for line in lines[:-1]:
        at += len(line.replace(" ", ""))
        if at not in ends:
            cut.append(line)
    return cut


async def test_caption_lines_end_between_words(browser, base):
    # At one and three device pixels: the captions wrap at different sizes.
    for ratio in (1, 3):
        await browser.send("Emulation.setDeviceMetricsOverride",
                           {**PHONE, "deviceScaleFactor": ratio})
        for language, document, phrases in CAPTION_LANGUAGES:
            game = await open_game(browser, base, f"automation&seed=7&lang={language}")
            await open_settings(game)
            for button, key in CAPTION_BUTTONS:
                caption = language_text(document, key)
                words = phrases[key] if phrases else caption.split()
                label = await game.get((await game.get(button))["path"] + "/Text")
                check(label["text"] == caption, f"{language}: {button} says {label['text']!r}")
                cut = cut_inside_a_word(label["lines"], words)
                check(not cut, f"{language} at {ratio} device pixels: {button}'s lines "
                               f"{label['lines']} end inside a word after {cut}")
    await browser.send("Emulation.setDeviceMetricsOverride", PHONE)

TESTS = [test_a_day_by_touch_and_a_reload_keeps_it, test_a_failed_catalog_read_offers_retry,
         test_a_hidden_page_pauses_the_order, test_a_second_tab_is_told_to_use_the_first,
         test_a_code_copied_elsewhere_is_pasted_by_taps,
         test_where_the_page_may_not_read_the_clipboard_its_field_takes_the_code,
         test_the_game_fills_the_canvas_at_every_pixel_ratio,
         test_the_paste_buttons_reading_caption_is_drawn_at_once,
         test_caption_lines_end_between_words]


async def main(argv):
    folder = os.path.join(ROOT, "build", "web")
    only = None
    args = list(argv)
    if "-k" in args:
        only = args[args.index("-k") + 1]
        del args[args.index("-k"):args.index("-k") + 2]
    if args:
        folder = os.path.abspath(args[0])
    check(os.path.exists(os.path.join(folder, "index.html")), f"no page in {folder}")
    os.makedirs(ARTIFACTS, exist_ok=True)
    site = server.serve(folder)
    base = f"http://127.0.0.1:{site.server_address[1]}"
    failures = 0
    for test in TESTS:
        if only and only not in test.__name__:
            continue
        browser = Browser()
        started = time.monotonic()
        try:
            await browser.start()
            await test(browser, base)
            print(f"PASS {test.__name__} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception:
            failures += 1
            print(f"FAIL {test.__name__}", flush=True)
            traceback.print_exc()
            for line in browser.console()[-20:]:
                print("  page:", line)
            try:
                await browser.screenshot(os.path.join(ARTIFACTS, test.__name__ + ".png"))
            except Exception:
                pass
        finally:
            await browser.close()
    site.shutdown()
    print(f"{failures} failed" if failures else "all passed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(asyncio.run(main(sys.argv[1:])))
