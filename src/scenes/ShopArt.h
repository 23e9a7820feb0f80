// Pictures of what the shop sells and the menu book awards, drawn from data: an ingredient's
// picture from its kind and colour (a fruit, a syrup bottle, a powder jar, a topping bowl), the
// tools from the station art, the medals and stars. A new ingredient gets its picture for free.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Sprite;
struct Coffee;

class ShopArt {
public:
    // The SVG document (240 x 240, a syrup 120 x 240) of ingredient `code`.
    static std::string IngredientSvg(std::int32_t code);
    static std::shared_ptr<Sprite> Ingredient(std::int32_t code);
    // A drink from its recipe (hot where it has one); the free choice, which has none, as a
    // creamy mug under a question mark.
    static std::shared_ptr<Sprite> Drink(const Coffee& coffee);
    // Tool 100 + i: fridge, blender, coffee machine, dispenser, larger cup.
    static std::shared_ptr<Sprite> Tool(int i);
    // Decoration `id` as the café shows it, at the picture's own proportions; the ones that run
    // along the wall as two swags of their string, so a square shows them whole.
    static std::shared_ptr<Sprite> Decoration(std::int32_t id);
    // 0 bronze, 1 silver, 2 gold; kNoMedal the empty place of a medal not earned yet.
    static constexpr int kNoMedal = 3;
    static std::shared_ptr<Sprite> Medal(int stage);
    static std::shared_ptr<Sprite> Star(bool filled);
};
