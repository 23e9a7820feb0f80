// What a container's units look like inside it: the rules that turn the list of ingredient codes
// into coloured bands, floating ice, sunken fruit and toppings on top. Heights are fractions of
// the inside (0 the floor, 1 the rim), so one layout draws the glass, the mug and the served
// drink alike. Plain data; CupArt draws it.
#pragma once

#include <string>
#include <vector>

#include "data/Ingredients.h"

enum class LayerKind {
    Liquid,    // coffee, water, milk, steamed milk, a syrup
    Soda,      // a liquid with bubbles in it
    Powder,    // a liquid with specks of the powder
    Blend,     // a run of ground units from the blender, in the blend's colour
    Foam,      // steamed milk's foam on the surface
    Ice,       // a row of cubes
    Fruit,     // a whole fruit
    Pearl,     // tapioca pearls, sunk
    Jelly,     // jelly cubes, sunk
    Cream,     // whipped cream on top
    Sprinkle,  // almonds, chocolate or rainbow sprinkles on top
};

struct CupLayer {
    LayerKind kind = LayerKind::Liquid;
    Ingredients unit = Ingredients::WATER;  // the first unit it stands for
    std::string color;                      // "#rrggbb"
    float bottom = 0, top = 0;              // fractions of the inside height
    int count = 1;                          // units merged into it
};

struct CupLayout {
    // Drawn in this order: liquid bands bottom first, then foam, sunken and floating pieces,
    // then what sits on top.
    std::vector<CupLayer> layers;
    std::string tint;  // the syrups' colour washed over the liquid, "" when there is none
    float tintOpacity = 0;
    float level = 0;    // the top of everything, a fraction of the inside height
    float surface = 0;  // the top of the liquid (and of what floats or sinks in it)

    // Every unit takes an equal share of the inside, 1 / capacity (a cup holding more than its
    // capacity is laid out as if its capacity were its count).
    static CupLayout Of(const std::vector<Ingredients>& units, int capacity);

    // How a unit shows in a container.
    static LayerKind KindOf(Ingredients unit);
    // The colour of a run of ground units, as the blender mixes it: the average of its fruits,
    // or pale ice when there is no fruit.
    static std::string BlendColor(const std::vector<Ingredients>& ground);
    // Whether the layer is part of the liquid column (it tells the tint where to go).
    static bool IsLiquid(LayerKind kind);
};
