#include "ui/GuidePlanner.h"

#include <algorithm>

namespace {

// Ingredient codes by block: ice and fruit are made at place 0, syrups at 1, powders at 2,
// coffee and the dispenser's drinks at 3, toppings at 4.
constexpr int kIce = 1, kIceGround = 2, kFirstFruit = 3, kLastFruit = 14;
constexpr int kFirstSyrup = 15, kFirstPowder = 22, kCoffee = 30;
constexpr int kWater = 31, kMilk = 32, kSoda = 33, kSteamedMilk = 34, kFirstTopping = 35;
constexpr int kMilkDrink = 1;  // IDrink
constexpr int kBlended = 2;    // MixerStatus::BLENDED
constexpr std::size_t kJugHolds = 4;

// Each place's first code.
constexpr int kPlaceStarts[] = {kIce, kFirstSyrup, kFirstPowder, kCoffee, kFirstTopping};
constexpr int kServe = 5;  // past the last place: the cup is served

bool IsFruit(int code) {
    return code >= kFirstFruit && code <= kLastFruit;
}
bool IsGround(int code) {
    return code == kIceGround || (IsFruit(code) && code % 2 == 0);
}
bool IsDispenserDrink(int code) {
    return code == kWater || code == kMilk || code == kSoda;
}

using Step = GuidePlanner::Step;
using Kind = GuidePlanner::Kind;

Step Press(std::string what) {
    return {Kind::Press, std::move(what), {}};
}
Step Drag(std::string what, std::string onto) {
    return {Kind::Drag, std::move(what), std::move(onto)};
}

// A whole fruit is taken from the fridge, whose door opens first.
Step Fruit(const GuidePlanner::View& view, int wholeCode, const char* onto) {
    if (!view.fridgeOpen) return Press("Frige");
    return Drag(std::to_string(wholeCode), onto);
}

}  // namespace

int GuidePlanner::PlaceOf(int code) {
    int place = 0;
    for (int i = 0; i < kServe; ++i)
        if (code >= kPlaceStarts[i]) place = i;
    return place;
}

std::vector<int> GuidePlanner::Missing(const std::vector<int>& expected,
                                       const std::vector<int>& cup) {
    std::vector<int> missing = expected;
    for (int unit : cup) {
        const auto it = std::find(missing.begin(), missing.end(), unit);
        if (it != missing.end()) missing.erase(it);
    }
    return missing;
}

GuidePlanner::Step GuidePlanner::Next(const View& view) {
    // At the counter the order is taken first; in between customers there is nothing to do.
    if (!view.inWorkArea) return view.orderWaiting ? Press("Btn_OK") : Step{};
    // A station at work finishes before anything else is asked for.
    if (!view.placeFree) return {};

    // A full cup takes nothing more: it is served as it is.
    std::vector<int> missing = Missing(view.expected, view.cup);
    if (static_cast<int>(view.cup.size()) >= view.cupCapacity) missing.clear();
    const bool blendWaits = view.mixerStatus == kBlended;
    int target = blendWaits ? 0 : kServe;
    for (int code : missing) target = std::min(target, PlaceOf(code));

    if (target < view.place) return Press("Btn_Prev");
    if (target > view.place) return Press(view.place == kServe - 1 ? "Btn_Serve" : "Btn_Next");

    std::vector<int> here;
    std::copy_if(missing.begin(), missing.end(), std::back_inserter(here),
                 [&](int code) { return PlaceOf(code) == view.place; });
    switch (view.place) {
        case 0:
            return AtIceAndFruits(view, here);
        case 1:
            return Press("Syrup_" + std::to_string(here.front()));
        case 2:
            return Drag("Powder_" + std::to_string(here.front()), "Drop_Cup");
        case 3:
            return AtCoffeeAndDrink(view, here);
        default:
            return Drag("Topping_" + std::to_string(here.front()), "Drop_Topping");
    }
}

GuidePlanner::Step GuidePlanner::AtIceAndFruits(const View& view, const std::vector<int>& missing) {
    // A finished blend goes into the cup before anything else.
    if (view.mixerStatus == kBlended) return Drag("Container", "Drop_Cup");

    // Ice and whole fruit go straight in.
    for (int code : missing) {
        if (code == kIce) return Drag("Scoop", "Drop_Cup");
        if (IsFruit(code) && !IsGround(code)) return Fruit(view, code, "Drop_Cup");
    }

    // Ground units are blended: what the blender does not hold yet goes in, then it runs.
    std::vector<int> toBlend;
    std::copy_if(missing.begin(), missing.end(), std::back_inserter(toBlend), IsGround);
    for (int whole : view.mixer) {
        const auto it = std::find(toBlend.begin(), toBlend.end(), whole + 1);
        if (it != toBlend.end()) toBlend.erase(it);
    }
    if (!toBlend.empty() && view.mixer.size() < kJugHolds) {
        const int ground = toBlend.front();
        if (ground == kIceGround) return Drag("Scoop", "Drop_Mixer");
        return Fruit(view, ground - 1, "Drop_Mixer");
    }
    return Press("MixerBtn");
}

GuidePlanner::Step GuidePlanner::AtCoffeeAndDrink(const View& view,
                                                  const std::vector<int>& missing) {
    auto lacks = [&](int code) {
        return std::find(missing.begin(), missing.end(), code) != missing.end();
    };
    const auto drink = std::find_if(missing.begin(), missing.end(), IsDispenserDrink);

    // The cup under the spout takes its drink there, and goes home by itself after the pour.
    if (view.underSpout == "Cup") {
        if (view.spoutPoured) return {};
        if (drink != missing.end()) return Pour(view, *drink - kWater);
        return Drag("Cup", "Drop_Cup");
    }

    // Steamed milk: the pitcher is filled with milk at the spout, steamed at the wand and poured.
    const bool pitcherAtSpout = view.underSpout == "Steam";
    if (lacks(kSteamedMilk) && (pitcherAtSpout || view.pitcherDrink >= 0)) {
        if (pitcherAtSpout && view.pitcherDrink != kMilkDrink) return Pour(view, kMilkDrink);
        if (pitcherAtSpout) return Drag("Steam", "Drop_Stream");
        if (!view.pitcherSteamed) return Press("Btn_Steam");
        return Drag("Steam", "Drop_Cup");
    }

    // A shot is pulled into the shot cup and carried over; a shot cup on its way back is waited
    // for.
    if (lacks(kCoffee)) {
        if (view.shotReady) return Drag("Cup_0", "Drop_Cup");
        if (view.shotCupBack) return Press("Btn_Coffee_0");
        return {};
    }
    if (drink != missing.end()) return Drag("Cup", "Drop_Dispenser");
    return Drag("Steam", "Drop_Dispenser");
}

GuidePlanner::Step GuidePlanner::Pour(const View& view, int drink) {
    // The right arrow steps through the drinks the dispenser offers, then the pour button pours.
    if (view.chosenDrink != drink) return Press("D_R");
    return Press("D_Drink");
}
