#include "scenes/CupLayout.h"

#include <algorithm>

#include "data/CmmUtil.h"
#include "scenes/DrinkArt.h"
#include "scenes/GameSceneArt.h"
#include "stations/FridgeController.h"

namespace {

using namespace IngredientBlock;

// Foam grows with each steamed unit, up to one unit's share.
constexpr float kFoamPerUnit = 0.5f;
// Cubes float with a little of them above the surface.
constexpr float kIceAbove = 0.3f;
// Sprinkles settle into what they land on and pile up only a little.
constexpr float kSprinkleSink = 0.25f, kSprinkleRise = 0.35f;
// Each syrup washes the liquid with its colour, up to a limit that keeps the bands readable.
constexpr float kTintPerSyrup = 0.12f, kTintMost = 0.3f;
constexpr const char* kFoam = "#fffaf2";

bool IsGround(Ingredients u) {
    const int c = ToInt(u);
    return u == Ingredients::ICE_GROUND || (c >= kFruit && c < kSyrup && c % 2 == 0);
}

bool IsSyrup(Ingredients u) {
    const int c = ToInt(u);
    return c >= kSyrup && c < kPowder;
}

}  // namespace

LayerKind CupLayout::KindOf(Ingredients unit) {
    const int c = ToInt(unit);
    if (unit == Ingredients::ICE) return LayerKind::Ice;
    if (IsGround(unit)) return LayerKind::Blend;
    if (c >= kFruit && c < kSyrup) return LayerKind::Fruit;
    if (c >= kPowder && c < ToInt(Ingredients::COFFEE)) return LayerKind::Powder;
    switch (unit) {
        case Ingredients::SODA:
            return LayerKind::Soda;
        case Ingredients::TOPPING_WHIPPING:
            return LayerKind::Cream;
        case Ingredients::TOPPING_PEARL:
            return LayerKind::Pearl;
        case Ingredients::TOPPING_JELLY:
            return LayerKind::Jelly;
        case Ingredients::TOPPING_AMOND:
        case Ingredients::TOPPING_CHOCO:
        case Ingredients::TOPPING_RAINBOW:
            return LayerKind::Sprinkle;
        default:
            return LayerKind::Liquid;
    }
}

bool CupLayout::IsLiquid(LayerKind kind) {
    return kind == LayerKind::Liquid || kind == LayerKind::Soda || kind == LayerKind::Powder ||
           kind == LayerKind::Blend;
}

std::string CupLayout::BlendColor(const std::vector<Ingredients>& ground) {
    std::vector<Color> fruits;
    for (Ingredients u : ground) {
        const int c = ToInt(u);
        if (c > kFruit && c < kSyrup && c % 2 == 0)
            fruits.push_back(
                FridgeController::kFruitColors[static_cast<std::size_t>((c - kFruit) / 2)]);
    }
    // The blender's own rule: ice alone is pale, ice among fruit adds no colour.
    if (fruits.empty()) fruits.emplace_back(221, 255, 255, 1);
    const Color32 mixed = CmmUtil::BlendColor(fruits);
    return GameSceneArt::Fmt("#%02x%02x%02x", mixed.r, mixed.g, mixed.b);
}

CupLayout CupLayout::Of(const std::vector<Ingredients>& units, int capacity) {
    CupLayout out;
    if (units.empty()) return out;
    const float share =
        1.f / static_cast<float>(std::max({capacity, static_cast<int>(units.size()), 1}));

    // 1. Each unit to its place: the liquid column, what floats or sinks in it, what sits on top.
    std::vector<Ingredients> liquid, sunk, onTop;
    int ice = 0, steamed = 0;
    std::vector<Ingredients> syrups;
    for (Ingredients u : units) {
        const LayerKind kind = KindOf(u);
        if (kind == LayerKind::Ice)
            ++ice;
        else if (kind == LayerKind::Fruit || kind == LayerKind::Pearl || kind == LayerKind::Jelly)
            sunk.push_back(u);
        else if (kind == LayerKind::Cream || kind == LayerKind::Sprinkle)
            onTop.push_back(u);
        else
            liquid.push_back(u);
        if (u == Ingredients::MILK_STEAMED) ++steamed;
        if (IsSyrup(u)) syrups.push_back(u);
    }
    const float column = share * static_cast<float>(liquid.size() + sunk.size() + ice);
    out.surface = column;

    // 2. The liquid fills the column around the pieces, in the order it went in; neighbours of
    // one look merge, and a run of ground units is one blend.
    if (!liquid.empty()) {
        const float band = column / static_cast<float>(liquid.size());
        float y = 0;
        for (std::size_t i = 0; i < liquid.size();) {
            const LayerKind kind = KindOf(liquid[i]);
            std::size_t j = i + 1;
            if (kind == LayerKind::Blend) {
                while (j < liquid.size() && KindOf(liquid[j]) == LayerKind::Blend) ++j;
            } else {
                while (j < liquid.size() && liquid[j] == liquid[i]) ++j;
            }
            const std::vector<Ingredients> run(liquid.begin() + static_cast<std::ptrdiff_t>(i),
                                               liquid.begin() + static_cast<std::ptrdiff_t>(j));
            CupLayer layer;
            layer.kind = kind;
            layer.unit = liquid[i];
            layer.color = kind == LayerKind::Blend ? BlendColor(run) : DrinkArt::ColorOf(liquid[i]);
            layer.count = static_cast<int>(j - i);
            layer.bottom = y;
            layer.top = y + band * static_cast<float>(layer.count);
            out.layers.push_back(layer);
            y = layer.top;
            i = j;
        }
    }

    // 3. Steamed milk's foam rides on the surface.
    if (steamed > 0 && !liquid.empty()) {
        const float foam = std::min(share * kFoamPerUnit * static_cast<float>(steamed), share);
        out.layers.push_back(
            {LayerKind::Foam, Ingredients::MILK_STEAMED, kFoam, column - foam, column, steamed});
    }

    // 4. Whole fruit, pearls and jelly sink to the floor, one share each.
    float floor = 0;
    for (Ingredients u : sunk) {
        out.layers.push_back({KindOf(u), u, DrinkArt::ColorOf(u), floor, floor + share, 1});
        floor += share;
    }

    // 5. Ice floats with its top above the surface; with nothing to float in it lies on what
    // sank.
    float top = column;
    for (int k = 0; k < ice; ++k) {
        CupLayer cubes{LayerKind::Ice, Ingredients::ICE, DrinkArt::ColorOf(Ingredients::ICE)};
        if (liquid.empty()) {
            cubes.bottom = floor + share * static_cast<float>(k);
            cubes.top = cubes.bottom + share;
        } else {
            cubes.top = column + share * (kIceAbove - static_cast<float>(k));
            cubes.bottom = std::max(cubes.top - share, 0.f);
        }
        top = std::max(top, cubes.top);
        out.layers.push_back(cubes);
    }

    // 6. Cream and sprinkles on top, in the order they went on.
    float onto = column;
    for (Ingredients u : onTop) {
        CupLayer layer{KindOf(u), u, DrinkArt::ColorOf(u)};
        if (layer.kind == LayerKind::Cream) {
            layer.bottom = onto;
            layer.top = onto + share;
        } else {
            layer.bottom = std::max(onto - share * kSprinkleSink, 0.f);
            layer.top = onto + share * kSprinkleRise;
        }
        onto = layer.top;
        out.layers.push_back(layer);
    }
    out.level = std::max(top, onto);

    // 7. The syrups' wash over the liquid: their average colour.
    if (!syrups.empty() && !liquid.empty()) {
        Color sum{0, 0, 0, 0};
        for (Ingredients u : syrups) {
            Color c;
            Color::FromHex(DrinkArt::ColorOf(u), c);
            sum = sum + c;
        }
        const auto n = static_cast<float>(syrups.size());
        out.tint = GameSceneArt::Hex({sum.r / n, sum.g / n, sum.b / n});
        out.tintOpacity = std::min(kTintPerSyrup * n, kTintMost);
    }
    return out;
}
