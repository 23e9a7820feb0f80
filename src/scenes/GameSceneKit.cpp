/*
 * Assembles widgets and world sprites out of game objects and components. The widget builders
 * place an object with Node, give it an image through Flat or Picture, and stack further child
 * nodes on it; later siblings are drawn over earlier ones, so the order of the calls decides what
 * covers what. Label text passes through one private helper that sets wrapping and shrinking.
 * Sprites and drop targets create their objects directly, as they need a depth as well as an x and
 * y. The class keeps no state: callers get back the object or component they may still have to
 * adjust.
 */
#include "scenes/GameSceneKit.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/GameSceneArt.h"
#include "ui/BtnClick.h"
#include "ui/CText.h"
#include "ui/LangMngr.h"

namespace {

// A card's rim, and how far its shadow drops, in canvas units.
constexpr float kRim = 8.f;
// Used by Card alone; the buttons drop their shadows by 7 and 8 units of their own.
constexpr float kShadowDrop = 10.f;

}  // namespace

GameObject* GameSceneKit::Node(const std::string& name, GameObject* parent, Vec2 at) {
    GameObject* go = GameObject::Create(name, parent);
    // The position is relative to the parent, so layers made without an offset share its centre.
    go->SetLocalPosition({at.x, at.y, 0});
    return go;
}

Image* GameSceneKit::Flat(GameObject* go, Vec2 size, Color color, float radius, bool takesPresses) {
    auto* image = go->AddComponent<Image>(color);
    image->size = size;
    image->cornerRadius = radius;
    image->raycastTarget = takesPresses;
    return image;
}

// The sprite can be null: the lobby passes nullptr when the game has no customers.
Image* GameSceneKit::Picture(GameObject* go, std::shared_ptr<Sprite> sprite, Vec2 size,
                             bool takesPresses) {
    auto* image = go->AddComponent<Image>(std::move(sprite), size);
    image->raycastTarget = takesPresses;
    return image;
}

Image* GameSceneKit::Art(const std::string& name, GameObject* parent, const std::string& art,
                         Vec2 size, Vec2 at) {
    GameObject* go = Node(name, parent, at);
    // The loader takes world units, at 108 canvas units each, while the image keeps canvas units.
    // A 1920 x 360 counter is loaded at about 17.8 x 3.33.
    return Picture(go, GameSceneArt::Load(art, {size.x / 108.f, size.y / 108.f}), size);
}

Image* GameSceneKit::Bar(GameObject* go, Vec2 size, float inset, Color fill) {
    Flat(go, size, kDark, size.y / 2);
    // The inset comes off both sides, so 300 x 40 with an inset of 5 leaves 290 x 30, with end
    // radius 15.
    const Vec2 inner{size.x - 2 * inset, size.y - 2 * inset};
    Flat(Node("Track", go), inner, kLatte, inner.y / 2);
    Image* bar = Flat(Node("Fill", go), inner, fill, inner.y / 2);
    // The fill is as large as the track; fillAmount, not the size, sets how much of it shows.
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;
    return bar;
}

void GameSceneKit::Card(GameObject* go, Vec2 size, float radius, Color face, Color rim) {
    Flat(Node("Shadow", go, {0, -kShadowDrop}), size, kShadow, radius);
    // The one layer that takes presses. It spans the whole card, so presses on the face stop here
    // too.
    Flat(Node("Rim", go), size, rim, radius, true);
    Flat(Node("Face", go), {size.x - 2 * kRim, size.y - 2 * kRim}, face, radius - kRim);
}

GameObject* GameSceneKit::Band(GameObject* card, Vec2 size, float radius, float centreFromTop,
                               Color color) {
    // The face's top edge lies kRim below the card's, so half the band's height is centreFromTop -
    // kRim, which must be positive. The tutorial card, 900 high with its title at y 372, gives 78
    // from the top and a height of 140: the band reaches y 442, exactly 8 below the card's edge at
    // 450. Size and radius must match those given to Card.
    const float height = 2 * (centreFromTop - kRim);
    const Vec2 band{size.x - 2 * kRim, height};
    GameObject* go = Node("Band", card, {0, size.y / 2 - centreFromTop});
    Flat(go, band, color, radius - kRim);
    // The lower half again with square corners, so the foot runs straight across.
    Flat(Node("Foot", go, {0, -height / 4}), {band.x, height / 2}, color, 0);
    return go;
}

namespace {

// A label at `fontSize` that wraps within its box and shrinks no further than `floor`.
TextLabel* FittedLabel(GameObject* go, const std::string& text, float fontSize, float floor,
                       Vec2 size, Color color, bool bold, TextAlignment alignment) {
    auto* label = go->AddComponent<TextLabel>(text, fontSize);
    label->size = size;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    label->wrap = true;
    label->bestFit = true;
    label->minFontSize = floor;
    // Captions let presses through to the button face beneath them.
    label->raycastTarget = false;
    return label;
}

}  // namespace

TextLabel* GameSceneKit::Label(GameObject* go, const std::string& text, TextRole role, Vec2 size,
                               Color color, bool bold, TextAlignment alignment) {
    return FittedLabel(go, text, TypeScale::Size(role), TypeScale::kCaption, size, color, bold,
                       alignment);
}

TextLabel* GameSceneKit::Label(GameObject* go, const std::string& text, float fontSize, Vec2 size,
                               Color color, bool bold, TextAlignment alignment) {
    // Lettering keeps its size, and may give a little of it up, as a picture would.
    if (TypeScale::Lettering(fontSize))
        return FittedLabel(go, text, fontSize, fontSize * 0.55f, size, color, bold, alignment);
    // Here the number only picks a role, and the label takes that role's size, not the one asked
    // for.
    return Label(go, text, TypeScale::RoleOf(fontSize), size, color, bold, alignment);
}

TextLabel* GameSceneKit::KeyLabel(GameObject* go, std::int32_t key, TextRole role, Vec2 size,
                                  Color color, bool bold, TextAlignment alignment) {
    // The text is there from the build on; CText sets it again when the label starts.
    TextLabel* label = Label(go, LangMngr::Get(key), role, size, color, bold, alignment);
    // The key must be the one used for the text above, or the wording would change when the label
    // starts.
    go->AddComponent<CText>(key);
    return label;
}

// Doesn't go through the role version, because lettering keeps a size that no role carries.
TextLabel* GameSceneKit::KeyLabel(GameObject* go, std::int32_t key, float fontSize, Vec2 size,
                                  Color color, bool bold, TextAlignment alignment) {
    TextLabel* label = Label(go, LangMngr::Get(key), fontSize, size, color, bold, alignment);
    go->AddComponent<CText>(key);
    return label;
}

Button* GameSceneKit::RoundButton(const std::string& name, GameObject* parent, Vec2 at,
                                  float diameter, const std::string& icon, Color disc) {
    GameObject* go = Node(name, parent, at);
    Flat(Node("Shadow", go, {0, -7}), {diameter, diameter}, kShadow, diameter / 2);
    // The rim sits on the button's own node and takes the presses for the disc and icon above it.
    // The disc is 12 smaller across, leaving a rim of 6.
    Image* face = Flat(go, {diameter, diameter}, kDark, diameter / 2, true);
    Flat(Node("Disc", go), {diameter - 12, diameter - 12}, disc, (diameter - 12) / 2);
    if (!icon.empty()) Art("Icon", go, icon, {diameter * 0.62f, diameter * 0.62f});
    auto* button = go->AddComponent<Button>();
    button->transition = Button::Transition::Scale;
    button->targetImage = face;
    go->AddComponent<BtnClick>();
    return button;
}

Button* GameSceneKit::PillButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                                 Color color, std::int32_t key, const std::string& icon,
                                 Color textColor) {
    GameObject* go = Node(name, parent, at);
    const float r = size.y / 2;
    Flat(Node("Shadow", go, {0, -8}), size, kShadow, r);
    Image* face = Flat(go, size, kDark, r, true);
    // Raised by 3 and 14 shorter, the face leaves a thicker rim below than above: at height 88 it
    // spans -34 to 40, so 4 shows at the top and 10 at the bottom.
    Flat(Node("Face", go, {0, 3}), {size.x - 12, size.y - 14}, color, r - 7);
    // A soft shine across the top keeps the pill from reading as a flat box.
    Flat(Node("Shine", go, {0, size.y * 0.2f}), {size.x - 48, size.y * 0.18f},
         Color{1, 1, 1, 0.25f}, size.y * 0.09f);
    float textX = 0, textW = size.x - 40;
    if (!icon.empty()) {
        const float s = size.y * 0.6f;
        // Without a caption the icon is centred; with one it starts 24 in from the left end. On a
        // 270 x 88 pill the icon is 52.8 wide and centred at -84.6, and the text box spans -48.2
        // to 113, which leaves a gap of 10 after the icon and 22 at the right end.
        const float iconX = key ? -size.x / 2 + 24 + s / 2 : 0;
        Art("Icon", go, icon, {s, s}, {iconX, 2});
        textX = s / 2 + 6;
        textW = size.x - s - 56;
    }
    if (key)
        KeyLabel(Node("Text", go, {textX, 2}), key, TextRole::Button, {textW, size.y - 20},
                 textColor, true);
    auto* button = go->AddComponent<Button>();
    button->transition = Button::Transition::Scale;
    button->targetImage = face;
    return button;
}

GameObject* GameSceneKit::Sprite2D(const std::string& name, GameObject* parent,
                                   const std::string& art, Vec2 size, Vec3 pos, int order) {
    // The size is already in world units, so unlike Art it goes to the loader undivided.
    return Sprite2D(name, parent, GameSceneArt::Load(art, size), size, pos, order);
}

GameObject* GameSceneKit::Sprite2D(const std::string& name, GameObject* parent,
                                   std::shared_ptr<Sprite> sprite, Vec2 size, Vec3 pos, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition(pos);
    auto* renderer = go->AddComponent<SpriteRenderer>(std::move(sprite), order);
    // Makes the drawn size follow `size`, whatever the sprite's own dimensions.
    renderer->sizeOverride = size;
    return go;
}

GameObject* GameSceneKit::DropTarget(const std::string& name, GameObject* parent, Vec3 pos,
                                     Vec2 box, Vec2 anchor) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = "Drop";
    go->SetLocalPosition(pos);
    auto* area = go->AddComponent<Collider2D>();
    area->SetBox(box);
    area->SetTrigger(true);
    // Created before the caller can add children, which keeps it the first child. Its offset is
    // local, so it moves with the target.
    GameObject* point = GameObject::Create("Anchor", go);
    point->SetLocalPosition({anchor.x, anchor.y, 0});
    return go;
}

Color GameSceneKit::Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}
