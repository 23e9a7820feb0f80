// The templates of the "Toppings" place: a topping bottle for the row the save builds, and the
// pieces each topping sprinkles (they fall into the cup and are gone at its bottom). World units.
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/StationTag.h"
#include "scenes/UprightTag.h"

namespace {

using Art = GameSceneArt;

constexpr Vec2 kBottleSize{1.0f, 1.9f};
constexpr int kBottleOrder = 4;
// The name tag across the bottle's lower body, wider than the bottle as the row's spacing
// allows.
constexpr Vec3 kTagAt{0, -0.4f, 0};
constexpr Vec2 kTagSize{1.54f, 0.74f};
constexpr int kPieceOrder = 19;  // they fall into the cup behind its front, like the streams
constexpr float kPieceRadius = 0.06f;

GameObject* BuildTopping(GameObject* parent) {
    GameObject* bottle = GameObject::Create("Topping", parent);
    bottle->AddComponent<SpriteRenderer>(nullptr, kBottleOrder);
    auto* area = bottle->AddComponent<Collider2D>();
    area->SetBox(kBottleSize);
    area->SetTrigger(true);
    GameObject::Create("Spout", bottle)->SetLocalPosition({0, kBottleSize.y / 2, 0});
    // The bottle turns over the cup as it sprinkles; its name stays readable.
    StationTag::Attach(bottle, kTagAt, kTagSize, kBottleOrder)->go().AddComponent<UprightTag>();
    return bottle;
}

// One piece per topping position: its picture (pixels) and size.
struct PieceArt {
    const char* body;
    Vec2 size;
};

const PieceArt kPieces[] = {
    // whipped cream: a soft swirl
    {"<path d='M6 40 Q4 24 20 22 Q18 6 32 8 Q46 6 44 22 Q60 24 58 40 Z' fill='#fffdf7' "
     "stroke='#e6d7c3' stroke-width='4'/>",
     {0.3f, 0.22f}},
    // almond: a pale sliver
    {"<ellipse cx='32' cy='24' rx='26' ry='12' fill='#e8c49a' stroke='#a8703a' "
     "stroke-width='4'/>",
     {0.22f, 0.12f}},
    // pearl: a dark shiny ball
    {"<circle cx='32' cy='24' r='20' fill='#3a2a24'/><circle cx='25' cy='17' r='6' "
     "fill='#ffffff' opacity='0.5'/>",
     {0.16f, 0.16f}},
    // chocolate: a chip
    {"<path d='M8 40 Q32 2 56 40 Z' fill='#6b3f2a' stroke='#4a2a1c' stroke-width='4'/>",
     {0.16f, 0.13f}},
    // rainbow: a white rod, tinted as it falls
    {"<rect x='4' y='16' width='56' height='16' rx='8' fill='#ffffff'/>", {0.22f, 0.07f}},
    // jelly: a glossy cube
    {"<rect x='10' y='6' width='44' height='38' rx='10' fill='#f5a25d' stroke='#e0674f' "
     "stroke-width='4'/><rect x='18' y='12' width='12' height='8' rx='4' fill='#ffffff' "
     "opacity='0.6'/>",
     {0.16f, 0.14f}},
};

GameObject* BuildPiece(GameObject* parent, int i) {
    const PieceArt& art = kPieces[i];
    GameObject* piece = GameObject::Create("t_" + std::to_string(i), parent);
    piece->tag = "Sprinkle";
    const std::string svg = Art::Open(64, 48) + art.body + "</svg>";
    auto* sprite =
        piece->AddComponent<SpriteRenderer>(Art::Make(svg, art.size, "sprinkle"), kPieceOrder);
    sprite->sizeOverride = art.size;
    // It falls through everything it passes, to the area at the cup's bottom that takes it.
    auto* area = piece->AddComponent<Collider2D>();
    area->SetCircle(kPieceRadius);
    area->SetTrigger(true);
    piece->AddComponent<Rigidbody2D>(Rigidbody2D::BodyType::Dynamic);
    return piece;
}

}  // namespace

void RegisterToppingTemplates(World& world) {
    world.RegisterTemplate("Prefabs/Topping", BuildTopping);
    for (int i = 0; i < 6; ++i)
        world.RegisterTemplate("Prefabs/t_" + std::to_string(i),
                               [i](GameObject* parent) { return BuildPiece(parent, i); });
}
