/*
 * Turns a JSON text into the menu and ingredient lists and refuses it with a message at the first
 * broken rule. Reading problems arrive as exceptions and broken rules as returned texts, and both
 * end in the result's error. Each record is checked alone before the lists are checked as a whole,
 * so later steps can rely on valid numbers and codes. In the checks, an empty text means that the
 * rule is kept.
 */
#include "data/Catalog.h"

#include "data/CatalogFields.h"
#include "formats/JsonMap.h"

#include <array>
#include <cmath>
#include <map>

namespace {

std::string Item(const Coffee& coffee) {
    return "menu item " + std::to_string(coffee.no);
}

// The switch has no default; the return after it serves a value outside the named kinds.
const char* KindName(IType type) {
    switch (type) {
        case IType::ICE:
            return "ice (type 0)";
        case IType::FRUIT:
            return "a fruit (type 1)";
        case IType::SYRUP:
            return "a syrup (type 2)";
        case IType::COFFEE:
            return "coffee (type 3)";
        case IType::DRINK:
            return "a drink (type 4)";
        case IType::POWDER:
            return "a powder (type 5)";
        case IType::TOPPING:
            return "a topping (type 6)";
    }
    return "unknown";
}

// An empty recipe passes here; whether an item may lack one is decided in CheckCoffee. `name` is
// the document's member name, so a message can point at the exact unit.
std::string CheckRecipe(const Coffee& coffee, const std::vector<Ingredients>& recipe,
                        const char* name) {
    // A recipe longer than the largest cup can never be served right.
    if (recipe.size() > Catalog::kLargestCup)
        return Item(coffee) + ": " + name + " has " + std::to_string(recipe.size()) +
               " units, more than the largest cup holds (" + std::to_string(Catalog::kLargestCup) +
               ")";
    // Positions count from 0, so a bad second unit is reported as listHot[1].
    for (std::size_t i = 0; i < recipe.size(); ++i) {
        const std::int32_t code = ToInt(recipe[i]);
        if (!IsIngredientCode(code))
            return Item(coffee) + ": " + name + "[" + std::to_string(i) + "] is " +
                   std::to_string(code) + ", which is not an ingredient code (1 to 40)";
    }
    return {};
}

// A price the game pays out or asks for: never negative (serving an empty cup would earn money),
// never beyond `most`.
std::string CheckPrice(const std::string& what, std::int32_t price, std::int32_t most) {
    // Both ends are allowed: with `most` at 100000, 0 and 100000 pass and 100001 is refused.
    if (price < 0 || price > most)
        return what + " " + std::to_string(price) + " is outside 0 to " + std::to_string(most);
    return {};
}

// The order of the tests matters: the number is known to lie in 1000 to 4999 before its digits are
// taken apart, and the type is known to be a category before it is compared with them.
std::string CheckCoffee(const Coffee& coffee) {
    if (coffee.no < Catalog::kFirstNo || coffee.no > Catalog::kLastNo)
        return Item(coffee) + ": menu numbers run from 1000 to 4999";
    // 2008 / 100 is 20, whose last digit is 0, so it passes; 2108 gives 21 and is refused. That
    // keeps 2108 free to mean the iced form of 2008.
    if ((coffee.no / 100) % 10 != 0)
        return Item(coffee) + ": the hundreds digit must be 0 (the number plus " +
               std::to_string(Catalog::kIcedOffset) + " names the iced form)";
    const auto type = static_cast<std::int32_t>(coffee.type);
    if (type < 0 || type > static_cast<std::int32_t>(CType::SMOOTHIE))
        return Item(coffee) + ": type " + std::to_string(type) + " is not a category (0 to 3)";
    // 2008 / 1000 is 2, so its type must be 1.
    if (coffee.no / 1000 != 1 + type)
        return Item(coffee) + ": type " + std::to_string(type) +
               " does not match the number (its thousands digit must be 1 + type, the page of "
               "the menu book)";
    // The order draw needs every item's weight to grow, or an item ordered once is never ordered
    // again (and a catalog of zero weights leaves no key to draw).
    if (!(coffee.weight > 0) || !std::isfinite(coffee.weight))
        return Item(coffee) + ": weight must be above 0";
    // NaN and infinity have been refused by now, so only the size is left to test; the limit
    // itself is allowed.
    if (coffee.weight > Catalog::kMaxWeight)
        return Item(coffee) + ": weight " + std::to_string(coffee.weight) + " is more than " +
               std::to_string(static_cast<int>(Catalog::kMaxWeight));
    if (std::string e = CheckPrice(Item(coffee) + ": price", coffee.price, Catalog::kMaxPrice);
        !e.empty())
        return e;
    // The hot recipe is checked first, so when both are wrong the message is about the hot one.
    if (std::string e = CheckRecipe(coffee, coffee.listHot, "listHot"); !e.empty()) return e;
    if (std::string e = CheckRecipe(coffee, coffee.listIce, "listIce"); !e.empty()) return e;
    // Without a recipe every served cup is graded D; only the free choice goes by the cup.
    if (coffee.no != Catalog::kFreeChoiceNo && !coffee.HasHot() && !coffee.HasIce())
        return Item(coffee) + " has neither a hot nor an iced recipe (only the free-choice drink " +
               std::to_string(Catalog::kFreeChoiceNo) + " may have none)";
    return {};
}

// Messages go by the list position until the id has proved to be a code, and by the id from then
// on.
std::string CheckIngredient(const Ingredient2& ingr, std::size_t index) {
    const std::string where = "ingrList[" + std::to_string(index) + "]";
    if (!IsIngredientCode(ingr.id))
        return where + ": id " + std::to_string(ingr.id) + " is not an ingredient code (1 to 40)";
    const auto type = static_cast<std::int32_t>(ingr.type);
    if (type < 0 || type > static_cast<std::int32_t>(IType::TOPPING))
        return "ingredient " + std::to_string(ingr.id) + ": type " + std::to_string(type) +
               " is not a kind (0 to 6)";
    // The kind follows from the code alone, so the document's type is a second statement of it and
    // must agree. The code range was tested first, so only codes 1 to 40 are looked up here.
    const IType expected = KindOfCode(static_cast<Ingredients>(ingr.id));
    if (ingr.type != expected)
        return "ingredient " + std::to_string(ingr.id) + ": type " + std::to_string(type) +
               " does not match its code, which is " + KindName(expected);
    const std::string name = "ingredient " + std::to_string(ingr.id);
    // A unit has a lower limit than an unlock: ten units at 100000 come to 1000000, still below
    // the 9999999 allowed for the unlock.
    if (std::string e = CheckPrice(name + ": price", ingr.price, Catalog::kMaxUnitPrice);
        !e.empty())
        return e;
    return CheckPrice(name + ": unlock", ingr.unlock, Catalog::kMaxPrice);
}

}  // namespace

std::string Catalog::Check(const Catalog& catalog) {
    // Maps each number to the position where it first stood, so that a duplicate's message can
    // name both places.
    std::map<std::int32_t, std::size_t> seenNo;
    const auto& coffees = catalog.menu.coffeeList;
    for (std::size_t i = 0; i < coffees.size(); ++i) {
        if (std::string e = CheckCoffee(coffees[i]); !e.empty()) return e;
        // emplace leaves an existing entry as it was, so on a repeat `it` still points at the
        // first position.
        auto [it, fresh] = seenNo.emplace(coffees[i].no, i);
        if (!fresh)
            return Item(coffees[i]) + " appears twice (coffeeList[" + std::to_string(it->second) +
                   "] and coffeeList[" + std::to_string(i) + "])";
    }

    // Ids are held to 1 to 40 and may not repeat; with the test for missing codes further down, a
    // list that passes has exactly one record per code.
    std::map<std::int32_t, std::size_t> seenId;
    const auto& ingrs = catalog.ingredients.ingrList;
    for (std::size_t i = 0; i < ingrs.size(); ++i) {
        if (std::string e = CheckIngredient(ingrs[i], i); !e.empty()) return e;
        auto [it, fresh] = seenId.emplace(ingrs[i].id, i);
        if (!fresh)
            return "ingredient " + std::to_string(ingrs[i].id) + " appears twice (ingrList[" +
                   std::to_string(it->second) + "] and ingrList[" + std::to_string(i) + "])";
    }

    // An empty menu gets through the loop over its items and is refused here, for lacking 1000.
    for (std::int32_t no : kStarterNos)
        if (!seenNo.count(no))
            return "menu item " + std::to_string(no) +
                   " is missing (every new player owns 1000, 1001 and 1002)";
    // at() cannot throw here: 1002 is one of the starter numbers just found present.
    const Coffee& iced = coffees[seenNo.at(kStarterWithIced)];
    if (!iced.HasHot() || !iced.HasIce())
        return Item(iced) + " needs both a hot and an iced recipe (a new player is ordered its " +
               "iced form " + std::to_string(kStarterWithIced + kIcedOffset) + " too)";

    // Recipes, cups, extras and the cost list can hold any code, and every one of them is named
    // and priced through the ingredient list.
    for (std::int32_t code = IngredientBlock::kFirst; code <= IngredientBlock::kLast; ++code)
        if (!seenId.count(code))
            return "ingredient " + std::to_string(code) +
                   " is missing (every code from 1 to 40 needs a name and a price)";
    return {};
}

CatalogResult Catalog::Parse(const std::string& text) {
    CatalogResult result;
    // Filled apart from the result, so a document that fails halfway never hands out a partly read
    // catalog.
    Catalog catalog;
    try {
        const nlohmann::json root = JsonMap::Parse(text);
        // An array or a plain value has no members to look up, so the top level is tested before
        // the first lookup.
        if (!root.is_object()) JsonMap::detail::WrongType("", "an object", root);
        // A missing or null list throws; the empty path makes the message speak of "the document".
        RequiredField(root, "", "coffeeList", catalog.menu.coffeeList);
        RequiredField(root, "", "ingrList", catalog.ingredients.ingrList);
    } catch (const JsonError& e) {
        // The text is passed on as it is, while the library's own errors below get a prefix saying
        // what was being read.
        result.error = e.what();
        return result;
    } catch (const nlohmann::json::exception& e) {
        result.error = std::string("unreadable catalog: ") + e.what();
        return result;
    }
    // Reached only when both lists were read. The catalog is moved out only if no rule was broken,
    // so here the result carries either a catalog or a reason.
    result.error = Check(catalog);
    if (result.error.empty()) result.catalog = std::move(catalog);
    return result;
}
