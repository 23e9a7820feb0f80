// The building blocks the game scene is put together from: plain nodes, flat and pictured
// images, labels (fixed texts come from the language table), buttons, sprites and drop targets.
// Widget sizes and positions are canvas units; sprite ones are world units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TypeScale.h"

class Button;
class GameObject;
class Image;
class Sprite;
class SpriteRenderer;

class GameSceneKit {
public:
    // The café palette as widget colours.
    static constexpr Color kCream = Color::FromBytes(251, 243, 228);
    static constexpr Color kPaper = Color::FromBytes(255, 250, 240);
    static constexpr Color kLatte = Color::FromBytes(242, 215, 182);
    static constexpr Color kCoffee = Color::FromBytes(111, 78, 55);
    static constexpr Color kDark = Color::FromBytes(74, 52, 38);
    static constexpr Color kCaramel = Color::FromBytes(214, 150, 84);
    static constexpr Color kMint = Color::FromBytes(152, 212, 187);
    static constexpr Color kMintDark = Color::FromBytes(92, 156, 132);
    static constexpr Color kRose = Color::FromBytes(232, 160, 160);
    static constexpr Color kButter = Color::FromBytes(246, 217, 139);
    static constexpr Color kShadow = Color::FromBytes(60, 40, 28, 60);

    static GameObject* Node(const std::string& name, GameObject* parent, Vec2 at = {});
    // A flat rounded rectangle; `takesPresses` makes it block what lies below.
    static Image* Flat(GameObject* go, Vec2 size, Color color, float radius,
                       bool takesPresses = false);
    static Image* Picture(GameObject* go, std::shared_ptr<Sprite> sprite, Vec2 size,
                          bool takesPresses = false);
    // A node carrying a picture of sprites/game/<art>.
    static Image* Art(const std::string& name, GameObject* parent, const std::string& art,
                      Vec2 size, Vec2 at = {});
    // A horizontal gauge on `go`: a dark frame, a latte track and a fill `inset` inside it,
    // empty at first. Returns the fill.
    static Image* Bar(GameObject* go, Vec2 size, float inset, Color fill);
    // A card: a soft dropped shadow, a coffee rim that takes presses and a cream face.
    static void Card(GameObject* go, Vec2 size, float radius, Color face = kPaper,
                     Color rim = kCoffee);
    // The header band of a card of `size` and corner `radius`: flush with the face's top edge
    // and rounded like its corners, straight along its foot, centred `centreFromTop` below the
    // card's top.
    static GameObject* Band(GameObject* card, Vec2 size, float radius, float centreFromTop,
                            Color color);

    // A label at its role's size of the type scale: the text wraps within `size`, and shrinks
    // only when wrapped it still does not fit, never below the caption size.
    static TextLabel* Label(GameObject* go, const std::string& text, TextRole role, Vec2 size,
                            Color color = kCoffee, bool bold = false,
                            TextAlignment alignment = TextAlignment::MiddleCenter);
    // The same at the role nearest `fontSize`; a size above the scale is lettering and kept.
    static TextLabel* Label(GameObject* go, const std::string& text, float fontSize, Vec2 size,
                            Color color = kCoffee, bool bold = false,
                            TextAlignment alignment = TextAlignment::MiddleCenter);
    // A label whose text is language key `key` (it follows the chosen language).
    static TextLabel* KeyLabel(GameObject* go, std::int32_t key, TextRole role, Vec2 size,
                               Color color = kCoffee, bool bold = false,
                               TextAlignment alignment = TextAlignment::MiddleCenter);
    static TextLabel* KeyLabel(GameObject* go, std::int32_t key, float fontSize, Vec2 size,
                               Color color = kCoffee, bool bold = false,
                               TextAlignment alignment = TextAlignment::MiddleCenter);

    // A round button with an icon from sprites/game, on a coloured disc with a rim.
    static Button* RoundButton(const std::string& name, GameObject* parent, Vec2 at, float diameter,
                               const std::string& icon, Color disc);
    // A pill button with a language-key caption (key 0: no caption) and an optional icon.
    static Button* PillButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                              Color color, std::int32_t key, const std::string& icon = {},
                              Color textColor = Color::White());

    // A world sprite of sprites/game/<art> at `pos` (local), drawn at `size`.
    static GameObject* Sprite2D(const std::string& name, GameObject* parent, const std::string& art,
                                Vec2 size, Vec3 pos, int order);
    static GameObject* Sprite2D(const std::string& name, GameObject* parent,
                                std::shared_ptr<Sprite> sprite, Vec2 size, Vec3 pos, int order);
    // A drop target: tag "Drop", a trigger box, and its anchor as the first child.
    static GameObject* DropTarget(const std::string& name, GameObject* parent, Vec3 pos, Vec2 box,
                                  Vec2 anchor);

    // "#rrggbb" as a colour.
    static Color Hex(const char* hex);
};
