"""The game page as a player's phone holds it: commands through the page's automation entry,
and every pointer gesture as a real touch on the canvas, at the point where the desktop driver
would have put its pointer. The gesture scripts are the desktop end-to-end tests' own steps
(tests/e2e/DrinkFixture.h): the same lines, and here a finger plays the taps, presses, moves and
releases."""
import json

# The world is 10 units high, centred on the screen's 16:9 picture (engine/Camera).
WORLD_HEIGHT = 10.0
ASPECT = 16.0 / 9.0


class GameError(AssertionError):
    pass


class Game:
    def __init__(self, browser):
        self.b = browser
        self.finger = None  # where the finger is while it touches

    async def command(self, line):
        answer = json.loads(await self.b.evaluate("daybrew(%s)" % json.dumps(line)))
        if not answer.get("ok"):
            raise GameError(f"{line}: {answer.get('error')}")
        return answer

    async def step(self, seconds):
        return await self.command(f"step {seconds}")

    async def frame(self):
        await self.step(1 / 60)

    async def get(self, name):
        return await self.command(f"get {name}")

    async def shown(self, name):
        answer = json.loads(await self.b.evaluate("daybrew(%s)" % json.dumps("get " + name)))
        return bool(answer.get("ok") and answer.get("shown"))

    async def state(self):
        return await self.command("state")

    async def step_until_shown(self, name, seconds):
        t = 0.0
        while t < seconds:
            if await self.shown(name):
                return True
            await self.step(0.25)
            t += 0.25
        return await self.shown(name)

    # --- where things are on the page ---

    async def css_point(self, name):
        """The page point (CSS pixels) over `name`'s anchor, the point the driver would press.
        A finger reaches only what is on the screen: while `name` is still sliding in from
        outside it, the player waits (up to two seconds of game time)."""
        for _ in range(40):
            world = (await self.get(name))["position"]
            point = await self.css_of_world(world["x"], world["y"])
            if await self.on_screen(point):
                return point
            await self.step(0.05)
        raise GameError(f"{name} stays off the screen at {point}")

    async def on_screen(self, point):
        width, height = await self.b.evaluate("[innerWidth, innerHeight]")
        return 0 <= point[0] < width and 0 <= point[1] < height

    async def css_of_world(self, x, y):
        box = await self.b.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        left, top, width, height = box
        # The picture is letterboxed inside the canvas at 16:9.
        if width / height > ASPECT:
            pw, ph = height * ASPECT, height
        else:
            pw, ph = width, width / ASPECT
        ox, oy = left + (width - pw) / 2, top + (height - ph) / 2
        ppu = ph / WORLD_HEIGHT
        return ox + pw / 2 + x * ppu, oy + ph / 2 - y * ppu

    # --- the finger ---

    async def _touch(self, kind, point):
        points = [] if point is None else [{"x": point[0], "y": point[1], "id": 1,
                                            "radiusX": 4, "radiusY": 4, "force": 1}]
        await self.b.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    async def touch_down(self, point):
        self.finger = point
        await self._touch("touchStart", point)
        await self.frame()

    async def touch_move(self, point):
        self.finger = point
        await self._touch("touchMove", point)

    async def touch_up(self):
        await self._touch("touchEnd", None)
        self.finger = None
        await self.frame()

    async def tap(self, name):
        await self.touch_down(await self.css_point(name))
        await self.touch_up()

    async def css_point_of_element(self, selector):
        """The middle of a page element (the page's own controls over the game)."""
        return await self.b.evaluate(
            "(() => { const r = document.querySelector(%s).getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(selector))

    async def tap_element(self, selector):
        await self.touch_down(await self.css_point_of_element(selector))
        await self.touch_up()

    async def point_of(self, args):
        parts = args.split()
        if len(parts) == 2:
            try:
                return await self.css_of_world(float(parts[0]), float(parts[1]))
            except ValueError:
                pass
        return await self.css_point(args)

    async def run(self, line):
        """One line of a gesture script: pointer verbs are played by the finger, the rest goes
        to the driver as it is."""
        verb, _, args = line.partition(" ")
        if verb == "tap":
            await self.tap(args)
        elif verb == "down":
            await self.touch_down(await self.point_of(args))
        elif verb == "move":
            await self.touch_move(await self.point_of(args))
        elif verb == "up":
            await self.touch_up()
        else:
            return await self.command(line)
        return {"ok": True}
