// The templates the rows of "Syrups" and "Powders" are built from every day: a syrup pump (its
// bottle takes the syrup's picture) and a powder jar with its spoon, and the jars' title tags.
// World units.
#include <string>

#include "data/Ingredients.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "stations/PowderController.h"
#include "stations/SpoonController.h"

namespace {

using K = GameSceneKit;

// The pump: the pump's origin is its nozzle's x, where the serving cup slides to. The bottle
// stands on the shelf over the cup's path, left of the nozzle, so the cup under the nozzle
// leaves it in sight; the head sits on it behind it (its stem goes into the neck as it is
// pressed) and reaches out over the cup with its spout; the drop waits under the nozzle and
// falls into the cup's opening, behind its front.
constexpr Vec2 kPumpPress{1.6f, 2.6f};
constexpr Vec2 kPumpPressAt{-0.4f, 1.15f};
constexpr Vec3 kBottleAt{-0.76f, 0.85f, 0};
constexpr Vec2 kBottleSize{0.8f, 1.4f};
constexpr Vec3 kHeadAt{-0.28f, 1.78f, 0};
constexpr Vec2 kHeadSize{2.f, 1.2f};
constexpr Vec3 kDropAt{0, 1.7f, 0};
constexpr Vec2 kDropSize{0.3f, 0.42f};
constexpr int kHeadOrder = 1, kBottleOrder = 2, kDropOrder = 19;

// The jar: glass with its powder and title tag in front, the spoon standing in it behind the
// glass (PowderController lifts it while it is carried).
constexpr Vec2 kJarSize{1.6f, 1.5f};
constexpr Vec3 kFillAt{0, -0.3f, 0};
constexpr Vec2 kFillSize{1.2f, 0.75f};
constexpr Vec3 kTitleAt{0, 0.05f, 0};
constexpr Vec2 kTitleSize{0.9f, 0.38f};
constexpr Vec3 kSpoonAt{0.35f, 0.5f, 0};
constexpr Vec2 kSpoonSize{0.45f, 1.3f};
constexpr float kSpoonLean = 15.f, kSpoonTipped = 115.f;
constexpr Vec3 kHeapAt{0, -0.36f, 0};
constexpr Vec2 kHeapSize{0.42f, 0.24f};
// Off the tipped spoon the heap falls straight down into the cup under it: half a unit down the
// screen, in the turned spoon's own axes.
constexpr Vec3 kHeapFalls{-0.45f, 0.21f, 0};
constexpr Vec2 kBowl{0.5f, 0.5f};
constexpr Vec2 kBowlAt{0, -0.4f};
constexpr int kJarOrder = 2, kFillOrder = 3, kTitleOrder = 4;

GameObject* BuildSyrup(GameObject* parent) {
    GameObject* root = GameObject::Create("Syrup", parent);
    root->AddComponent<Collider2D>()->SetBox(kPumpPress, kPumpPressAt);
    GameObject* bottle = GameObject::Create("Bottle", root);
    bottle->SetLocalPosition(kBottleAt);
    bottle->AddComponent<SpriteRenderer>(nullptr, kBottleOrder)->sizeOverride = kBottleSize;
    K::Sprite2D("Pump", root, "syrup_pump", kHeadSize, kHeadAt, kHeadOrder);
    GameObject* drop = K::Sprite2D("Drop", root, "syrup_drop", kDropSize, kDropAt, kDropOrder);
    auto* falls = drop->AddComponent<Animator>();
    AnimationClip rest;
    rest.name = "Rest";
    rest.Alpha("", {{0.f, 0.f}});
    AnimationClip click;
    click.name = "Click";
    click.Alpha("", {{0.f, 0.f}, {0.08f, 1.f}, {0.5f, 1.f}, {0.6f, 0.f}});
    falls->AddClip(std::move(rest));
    falls->AddClip(std::move(click));
    falls->SetDefaultClip("Rest");
    falls->BindTrigger("Click", "Click");
    return root;
}

GameObject* BuildPowder(GameObject* parent) {
    GameObject* root = K::Sprite2D("Powder", parent, "powder_jar", kJarSize, {}, kJarOrder);
    root->AddComponent<Collider2D>()->SetBox(kJarSize);
    K::Sprite2D("Particle", root, "powder_fill", kFillSize, kFillAt, kFillOrder);
    GameObject* title = GameObject::Create("Title", root);
    title->SetLocalPosition(kTitleAt);
    title->AddComponent<SpriteRenderer>(nullptr, kTitleOrder)->sizeOverride = kTitleSize;

    GameObject* spoon = K::Sprite2D("Spoon", root, "powder_spoon", kSpoonSize, kSpoonAt, 0);
    spoon->SetLocalEulerAngles({0, 0, kSpoonLean});
    GameObject* heap = K::Sprite2D("Inner", spoon, "powder_heap", kHeapSize, kHeapAt, 1);
    auto* bowl = spoon->AddComponent<Collider2D>();
    bowl->SetBox(kBowl, kBowlAt);
    bowl->SetTrigger(true);
    spoon->AddComponent<SpoonController>();

    // The spoon tips, holds while the powder slides off, and rights itself on the way home.
    auto* tip = spoon->AddComponent<Animator>();
    AnimationClip lean;
    lean.name = "Rest";
    lean.RotationZ("", {{0.f, kSpoonLean}});
    AnimationClip pour;
    pour.name = "Pour";
    pour.RotationZ(
        "", {{0.f, kSpoonLean}, {0.3f, kSpoonTipped}, {1.1f, kSpoonTipped}, {1.7f, kSpoonLean}});
    tip->AddClip(std::move(lean));
    tip->AddClip(std::move(pour));
    tip->SetDefaultClip("Rest");
    tip->BindTrigger("Pour", "Pour");

    // The heap slides off the tipped spoon; it is hidden before it would spring back.
    auto* slide = heap->AddComponent<Animator>();
    AnimationClip full;
    full.name = "Rest";
    full.Position("", {{0.f, kHeapAt}});
    full.Alpha("", {{0.f, 1.f}});
    AnimationClip off;
    off.name = "Pour";
    off.Position("", {{0.f, kHeapAt}, {0.25f, kHeapAt}, {0.6f, kHeapAt + kHeapFalls}});
    off.Alpha("", {{0.f, 1.f}, {0.3f, 1.f}, {0.6f, 0.f}, {0.75f, 0.f}});
    slide->AddClip(std::move(full));
    slide->AddClip(std::move(off));
    slide->SetDefaultClip("Rest");
    slide->BindTrigger("Pour", "Pour");

    // A puff of powder falls from the bowl as it tips.
    GameObject* dust = GameObject::Create("Dust", spoon);
    dust->SetLocalPosition({0, -0.4f, 0});
    auto* puff = dust->AddComponent<ParticleEmitter>();
    puff->rate = 40;
    puff->duration = 0.45f;
    puff->lifetime = 0.6f;
    puff->speedMin = 0.6f;
    puff->speedMax = 1.4f;
    puff->direction = 270;
    puff->spread = 35;
    puff->gravity = {0, -2.f};
    puff->startSize = 0.12f;
    puff->endSize = 0.04f;
    puff->sortingOrder = kTitleOrder;
    return root;
}

}  // namespace

std::vector<std::shared_ptr<Sprite>> PowderTitles() {
    // A rounded tag in the powder's colour with a spoonful of it drawn on the left.
    std::vector<std::shared_ptr<Sprite>> titles;
    for (const Color color : PowderController::kColors) {
        const std::string fill = GameSceneArt::Hex(color);
        const std::string svg =
            GameSceneArt::Open(180, 76) +
            GameSceneArt::Fmt(
                "<rect x='4' y='4' width='172' height='68' rx='30' fill='#fffaf0' stroke='%s' "
                "stroke-width='6'/><circle cx='40' cy='38' r='20' fill='%s' stroke='%s' "
                "stroke-width='4'/><rect x='72' y='28' width='84' height='8' rx='4' fill='%s'/>"
                "<rect x='72' y='44' width='56' height='8' rx='4' fill='%s' opacity='0.6'/>"
                "</svg>",
                GameSceneArt::kInk, fill.c_str(), GameSceneArt::Shade(fill, -0.35f).c_str(),
                GameSceneArt::kCoffee, GameSceneArt::kCoffee);
        titles.push_back(GameSceneArt::Make(svg, kTitleSize, "powder_title"));
    }
    return titles;
}

void RegisterStationRowTemplates(World& world) {
    world.RegisterTemplate("Prefabs/Syrup", BuildSyrup);
    world.RegisterTemplate("Prefabs/Powder", BuildPowder);
}
