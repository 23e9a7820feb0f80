// The next gesture of a drink made by hand, read from what the game holds now: the order at the
// counter, the units still missing from the cup and what each station is doing. Nothing here
// counts time: a step is over when the game's own state says so.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

class GuidePlanner {
public:
    // What the guide looks at, copied from the managers and the stations each frame.
    struct View {
        bool orderWaiting = false;  // the order buttons are shown at the counter
        bool inWorkArea = false;
        int place = 0;
        bool placeFree = true;      // the place may be left: nothing is under way there
        std::vector<int> expected;  // the recipe's units and the extras
        std::vector<int> cup;       // the units in the cup
        int cupCapacity = 5;
        bool cupHome = true;  // the cup stands at its place, not under the spout
        bool fridgeOpen = false;
        int mixerStatus = 0;                    // MixerStatus
        std::vector<int> mixer;                 // the whole codes dropped into the blender
        bool shotReady = false;                 // port 0's shot cup holds a shot and is at rest
        bool shotCupBack = true;                // port 0's shot cup stands at its place
        std::optional<std::string> underSpout;  // "Steam", "Cup" or nothing
        bool spoutPoured = false;  // the cup under the spout has had its pour and goes home
        int chosenDrink = 0;       // the dispenser's drink, by IDrink number
        int pitcherDrink = -1;     // the pitcher's drink, -1 when empty
        bool pitcherSteamed = false;
    };

    enum class Kind { None, Press, Drag };
    // A press on `from`, or a drag from `from` onto `to`; the names are the scene's own.
    struct Step {
        Kind kind = Kind::None;
        std::string from, to;
        bool operator==(const Step&) const = default;
    };

    // None while nothing is for the player to do (a customer on the way, a station at work).
    static Step Next(const View& view);

    // The place a unit is made at: 0 to 4.
    static int PlaceOf(int code);
    // What the cup still lacks: each expected unit once per occurrence the cup does not hold.
    static std::vector<int> Missing(const std::vector<int>& expected, const std::vector<int>& cup);

private:
    static Step AtIceAndFruits(const View& view, const std::vector<int>& missing);
    static Step AtCoffeeAndDrink(const View& view, const std::vector<int>& missing);
    static Step Pour(const View& view, int drink);
};
