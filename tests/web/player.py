"""A player who knows every recipe, as the desktop end-to-end tests' (tests/e2e/DrinkFixture.h,
IceAndFruitsFixture.h): given the order at the counter, the gestures that build its units at
the five places, in the order of the places, and the serve."""
import json
import os

ICE, ICE_GROUND, FIRST_FRUIT, LAST_FRUIT = 1, 2, 3, 14
FIRST_SYRUP, FIRST_POWDER, COFFEE, WATER, MILK, SODA, STEAMED_MILK = 15, 22, 30, 31, 32, 33, 34
FIRST_TOPPING = 35
JUG_HOLDS = 4
JUG = "Game/P_Making/Place_0/Mixer/Container"
FRUITS = "Game/P_Making/Place_0/Frige/Fruits/"

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def recipes():
    with open(os.path.join(ROOT, "assets", "data.json"), encoding="utf-8") as f:
        return {c["no"]: c for c in json.load(f)["coffeeList"]}


class Player:
    def __init__(self, game):
        self.g = game
        self.menu = recipes()

    async def run(self, *lines):
        for line in lines:
            await self.g.run(line)

    async def drag(self, source, target):
        await self.run(f"down {source}", "step 0.1", f"move {target}", "step 0.1", "up")

    async def ordered_units(self):
        order = (await self.g.state())["order"]
        item = self.menu[order["no"]]
        return list(item["listIce"] if order["isIce"] else item["listHot"]) + list(order["added"])

    async def make_and_serve(self, units):
        run, drag = self.run, self.drag
        fruit = lambda c: FRUITS + str(c)
        is_fruit = lambda c: FIRST_FRUIT <= c <= LAST_FRUIT
        # Place 0: ice and whole fruit straight in, ground ones through the blender.
        fridge_open = False
        blend = []
        for code in units:
            if code == ICE:
                await drag("Scoop", "Drop_Cup")
                await run("step 2.5")
            if is_fruit(code) and code % 2 == 1:
                if not fridge_open:
                    await run("tap Frige")
                fridge_open = True
                await drag(fruit(code), "Drop_Cup")
                await run("step 0.75")
            if code == ICE_GROUND or (is_fruit(code) and code % 2 == 0):
                blend.append(code)
        for start in range(0, len(blend), JUG_HOLDS):
            for code in blend[start:start + JUG_HOLDS]:
                if code == ICE_GROUND:
                    await drag("Scoop", "Drop_Mixer")
                    await run("step 2.5")
                    continue
                if not fridge_open:
                    await run("tap Frige")
                fridge_open = True
                await drag(fruit(code - 1), "Drop_Mixer")
                await run("step 0.75")
            await run("tap MixerBtn", "step 4.6")
            await drag(JUG, "Drop_Cup")
            await run("step 5.6")
        # Place 1: a stroke per syrup.
        await run("tap Btn_Next", "step 0.3")
        for code in units:
            if FIRST_SYRUP <= code < FIRST_POWDER:
                await run(f"tap Syrup_{code}", "step 1.4")
        # Place 2: a spoonful per powder.
        await run("tap Btn_Next", "step 0.3")
        for code in units:
            if FIRST_POWDER <= code < COFFEE:
                await drag(f"Powder_{code}", "Drop_Cup")
                await run("step 2.2")
        # Place 3: shots, drinks from the dispenser, steamed milk through the pitcher.
        await run("tap Btn_Next", "step 0.3")
        for _ in range(units.count(COFFEE)):
            await run("tap Btn_Coffee_0", "step 5.1")
            await drag("Cup_0", "Drop_Cup")
            await run("step 5.6")
        chosen = 0  # the dispenser starts every order on water

        async def choose(drink):
            nonlocal chosen
            while chosen != drink:
                await run("tap D_R")
                chosen = (chosen + 1) % 3
        for code in units:
            if code in (WATER, MILK, SODA):
                await drag("Cup", "Drop_Dispenser")
                await choose(code - WATER)
                await run("tap D_Drink", "step 5.3")

        for _ in range(units.count(STEAMED_MILK)):
            await drag("Steam", "Drop_Dispenser")
            await choose(MILK - WATER)
            await run("tap D_Drink", "step 4.9")
            await drag("Steam", "Drop_Stream")
            await run("tap Btn_Steam", "step 5.1")
            await drag("Steam", "Drop_Cup")
            await run("step 6.2")
        # Place 4: a sprinkle per topping.
        await run("tap Btn_Next", "step 0.3")
        for code in units:
            if code >= FIRST_TOPPING:
                await run(f"down Topping_{code}", "step 0.1", "move Drop_Topping", "step 0.05",
                          "up", "step 3.2")
        await run("step 1.4", "tap Btn_Serve")
