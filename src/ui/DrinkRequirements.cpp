/*
 * Finds what a drink still needs by elimination. Lines gathers the codes of both recipes into a
 * set, strikes out what is never sold, owned or given by a machine's level, and turns the rest
 * into text through NameOf. Message then puts the heading over that text. The save is only read,
 * so the result reflects the moment of the call.
 */
#include "ui/DrinkRequirements.h"

#include <algorithm>
#include <set>
#include <vector>

#include "data/Coffee.h"
#include "data/Ingredients.h"
#include "data/SaveData.h"
#include "service/GameMngr.h"
#include "ui/LangMngr.h"
#include "ui/UpgradeItem.h"

namespace {

// These are tool codes for UpgradeItem::ToolLevel; the row below holds the text keys of the same
// tools for LangMngr::Get, and the two are not interchangeable.
constexpr std::int32_t kBlender = 101, kCoffeeMachine = 102, kDispenser = 103, kCup = 104;
constexpr int kBlenderKey = 307, kCoffeeMachineKey = 308, kDispenserKey = 309, kCupKey = 310;
constexpr std::int32_t kIce = 1, kGroundIce = 2, kCoffee = 30, kWater = 31, kMilk = 32, kSoda = 33,
                       kSteamedMilk = 34;
constexpr std::int32_t kLargeCupDrink = 2008;

// Ground fruits are the even codes from 4 to 14, and each one's fruit is the odd code just below
// it: 6 is made from 5.
bool IsGroundFruit(std::int32_t code) {
    return code >= 4 && code <= 14 && code % 2 == 0;
}

std::string Line(const std::string& name) {
    return "- " + name + "\n";
}

// Steamed milk, soda and milk are named by the tool and level that provide them, so the levels
// here must match the thresholds in Lines. A code the ingredient table lacks shows as its number,
// such as "#99".
std::string NameOf(std::int32_t code) {
    switch (code) {
        case kSteamedMilk:
            return LangMngr::Get(kCoffeeMachineKey) + " Lv.2";
        case kSoda:
            return LangMngr::Get(kDispenserKey) + " Lv.3";
        case kMilk:
            return LangMngr::Get(kDispenserKey) + " Lv.2";
        default:
            if (const Ingredient2* ingr = GameMngr::g_Ingredient.Find(code)) return ingr->GetName();
            return "#" + std::to_string(code);
    }
}

}  // namespace

std::string DrinkRequirements::Lines(const Coffee& drink, const SaveData& save) {
    // 1-2. Every code of both recipes once, ground fruit as the fruit it is made from.
    std::set<std::int32_t> codes;
    // Remembered apart from the set, because folding a fruit and erasing ground ice both lose the
    // trace of grinding.
    bool ground = false;
    for (const auto* list : {&drink.listHot, &drink.listIce})
        for (Ingredients unit : *list) {
            const auto code = static_cast<std::int32_t>(ToInt(unit));
            if (code == kGroundIce || IsGroundFruit(code)) ground = true;
            codes.insert(IsGroundFruit(code) ? code - 1 : code);
        }
    // Steamed milk is milk from the dispenser, steamed: it needs both machines.
    if (codes.count(kSteamedMilk)) codes.insert(kMilk);

    // 3. What is never sold, and what is owned already.
    for (std::int32_t code : {kIce, kGroundIce, kCoffee, kWater}) codes.erase(code);
    // Erasing returns the next valid iterator, so the loop must not advance again after it.
    for (auto it = codes.begin(); it != codes.end();)
        it = UpgradeItem::Holds(save.ingrList, *it) ? codes.erase(it) : std::next(it);

    // 4. What the machines already give.
    if (UpgradeItem::ToolLevel(save, kDispenser) >= 2) codes.erase(kMilk);
    // The levels add up: a dispenser at level 3 clears both milk and soda. With both machines at
    // level 1, a recipe of 30 and 34 becomes 30, 32, 34, loses 30, and ends as the dispenser's
    // line followed by the coffee machine's.
    if (UpgradeItem::ToolLevel(save, kDispenser) >= 3) codes.erase(kSoda);
    if (UpgradeItem::ToolLevel(save, kCoffeeMachine) >= 2) codes.erase(kSteamedMilk);

    // 5. The tools first, then the ingredients in ascending order.
    std::string lines;
    // The cup is tied to the drink's number, since no recipe code stands for it.
    if (drink.no == kLargeCupDrink && UpgradeItem::ToolLevel(save, kCup) <= 1)
        lines += Line(LangMngr::Get(kCupKey) + " Lv.2");
    if (ground && UpgradeItem::ToolLevel(save, kBlender) < 3)
        lines += Line(LangMngr::Get(kBlenderKey));
    for (std::int32_t code : codes) lines += Line(NameOf(code));
    return lines;
}

// The heading is added even to empty text, so the caller has to check for that first.
std::string DrinkRequirements::Message(const std::string& lines) {
    return LangMngr::Get(kHeadingKey) + "\n\n" + lines;
}
