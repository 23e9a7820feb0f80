// A menu item's picture drawn from its recipe: the liquids stacked in the cup in serving order,
// ice, fruit, cream and toppings where the recipe has them, in a hot mug or an iced cup. Adding
// an item to the catalog gives it a picture with no artwork to draw.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Ingredients.h"

class Sprite;
struct Coffee;

class DrinkArt {
public:
    // The SVG document (300 x 400) of a drink made of `units`, hot or iced.
    static std::string Svg(const std::vector<Ingredients>& units, bool iced);
    // The item's iced recipe when `iced` (or when it has no hot one), else its hot recipe.
    static std::shared_ptr<Sprite> Make(const Coffee& coffee, bool iced);
    // The drink the player made, as it goes to the customer: the serving cup's own picture of
    // `units` (a cup of `capacity`), closed with a lid when hot or given a straw when iced, with
    // the completed look when `gold`. CupArt::kSize big with pivot CupArt::kPivot, so put where
    // the serving cup stands it covers the cup exactly and the lid or straw rises over it.
    static std::string ServedSvg(const std::vector<Ingredients>& units, int capacity, bool iced,
                                 bool gold);
    static std::shared_ptr<Sprite> MakeServed(const std::vector<Ingredients>& units, int capacity,
                                              bool iced, bool gold);
    // The colour a unit shows in the cup ("#rrggbb").
    static const char* ColorOf(Ingredients unit);
};
