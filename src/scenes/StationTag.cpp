#include "scenes/StationTag.h"

#include <optional>
#include <string>

#include "data/Ingredient2.h"
#include "data/Ingredients.h"
#include "data/Powder.h"
#include "data/Syrup.h"
#include "data/Topping.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneKit.h"
#include "scenes/WorldText.h"
#include "service/GameMngr.h"
#include "stations/PowderController.h"
#include "stations/SyrupController.h"
#include "stations/ToppingController.h"
#include "ui/LangMngr.h"

namespace {

// The short shelf names, in code order from each block's first member: syrups, powders, then
// the toppings from almond on.
constexpr std::int32_t kSyrupNames = 760, kPowderNames = 767, kToppingNames = 775;

// The tag's picture in pixels per world unit, and its name's type in canvas units: a line of
// eight kana fits a bottle's tag above the smallest size.
constexpr float kPixelsPerUnit = 200.f;
constexpr float kNameFont = 30.f, kNameFontMin = 16.f;
constexpr Vec2 kNameInset{10.f, 5.f};

struct Record {
    std::int32_t code = 0;
    std::optional<Color> color;
};

// What the station's row gave it, once it has.
Record RecordOf(const GameObject& station) {
    if (const auto* pump = station.GetComponent<SyrupController>(); pump && pump->syrup)
        return {pump->syrup->id, pump->syrup->color};
    if (const auto* jar = station.GetComponent<PowderController>(); jar && jar->powder)
        return {jar->powder->id, jar->powder->color};
    if (const auto* bottle = station.GetComponent<ToppingController>(); bottle && bottle->topping)
        return {bottle->topping->id, std::nullopt};
    return {};
}

}  // namespace

std::shared_ptr<Sprite> StationTag::Paper(Vec2 size, std::optional<Color> color) {
    using Art = GameSceneArt;
    const int w = static_cast<int>(size.x * kPixelsPerUnit);
    const int h = static_cast<int>(size.y * kPixelsPerUnit);
    const std::string band = color ? Art::Hex(*color) : std::string(Art::kCaramel);
    const std::string svg =
        Art::Open(w, h) +
        Art::Fmt(
            "<rect x='4' y='4' width='%d' height='%d' rx='%d' fill='#fffaf0' stroke='%s' "
            "stroke-width='6'/><rect x='14' y='%d' width='%d' height='10' rx='5' "
            "fill='%s' stroke='%s' stroke-width='2'/></svg>",
            w - 8, h - 8, h / 4, Art::kInk, h - 22, w - 28, band.c_str(),
            Art::Shade(band, -0.3f).c_str());
    return Art::Make(svg, size, "station_tag");
}

StationTag* StationTag::Attach(GameObject* station, Vec3 at, Vec2 size, int order) {
    GameObject* tag = GameObject::Create("Tag", station);
    tag->SetLocalPosition(at);
    tag->AddComponent<SpriteRenderer>(nullptr, order)->sizeOverride = size;
    return Name(tag, size, order);
}

StationTag* StationTag::Name(GameObject* tag, Vec2 size, int order) {
    GameObject* line = GameObject::Create("Name", tag);
    const float perUnit = 1.f / Canvas::kUnitsPerWorld;
    line->SetLocalPosition({0, 0.04f * size.y, 0});  // centred over the band at the foot
    line->SetLocalScale({perUnit, perUnit, 1});
    auto* text = line->AddComponent<WorldText>("", kNameFont);
    text->size = Canvas::FromWorld(size) - kNameInset * 2.f;
    text->color = GameSceneKit::kDark;
    text->bold = true;
    text->bestFit = true;
    text->minFontSize = kNameFontMin;
    text->lineSpacing = 0.9f;
    text->raycastTarget = false;
    text->sortingOrder = order;
    auto* behaviour = tag->AddComponent<StationTag>();
    behaviour->name = text;
    behaviour->m_size = size;
    return behaviour;
}

std::int32_t StationTag::KeyFor(std::int32_t code) {
    const std::int32_t syrup = code - IngredientBlock::kSyrup;
    if (syrup >= 0 && syrup < IngredientBlock::kSyrupCount) return kSyrupNames + syrup;
    const std::int32_t powder = code - IngredientBlock::kPowder;
    if (powder >= 0 && powder < IngredientBlock::kPowderCount) return kPowderNames + powder;
    const std::int32_t topping = code - IngredientBlock::kTopping - 1;
    if (topping >= 0 && topping < IngredientBlock::kToppingCount - 1)
        return kToppingNames + topping;
    const Ingredient2* known = GameMngr::g_Ingredient.Find(code);
    return known ? known->key : 0;
}

void StationTag::Start() {
    if (Dress()) SetEnabled(false);
}

void StationTag::Update() {
    if (Dress()) SetEnabled(false);
}

bool StationTag::Dress() {
    GameObject* station = go().parent();
    if (!station) return false;
    Record record = RecordOf(*station);
    if (code != 0) record.code = code;
    if (record.code == 0) return false;
    if (auto* paper = go().GetComponent<SpriteRenderer>(); paper && !paper->sprite)
        paper->sprite = Paper(m_size, record.color);
    if (WorldText* text = name.Get()) {
        // A name breaks only between its words (and where the table breaks it), so a short
        // name without spaces shrinks onto one line rather than losing its last syllable.
        std::string shown = LangMngr::Get(KeyFor(record.code));
        text->wrap = shown.find(' ') != std::string::npos;
        text->SetText(std::move(shown));
    }
    return true;
}
