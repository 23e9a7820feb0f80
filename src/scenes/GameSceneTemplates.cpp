// The templates the game scene's managers copy: the grade stamp, the day banner, the order
// countdown, the reward cool-down and the settlement panel. Canvas units throughout.
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "ui/ChargeController.h"
#include "ui/Timer.h"
#include "ui/TimerRemind.h"

namespace {

using K = GameSceneKit;

constexpr Color kInkRed = Color::FromBytes(217, 83, 79);

// The stamp lands past the bubble's lower right corner, tilted like a hand stamp, clear of the
// customer's words.
constexpr Vec2 kStampAt{395, -120};
constexpr float kStampSize = 210.f;
constexpr float kStampTilt = -14.f;

constexpr Vec2 kBannerAt{0, 230};
constexpr Vec2 kBannerSize{900, 200};

constexpr Vec2 kTimerAt{725, 394};
constexpr Vec2 kTimerSize{300, 66};

constexpr Vec2 kCoolDownAt{0, -55};
constexpr Vec2 kCoolDownSize{240, 68};

constexpr Vec2 kChargeAt{0, 40};
constexpr Vec2 kChargeSize{900, 700};
constexpr float kLineTop = 110.f, kLineStep = 100.f;
constexpr Vec2 kLineSize{720, 84};

constexpr int kKeyResults = 209;
constexpr int kKeyRevenue = 205;
constexpr int kKeyCost = 206;
constexpr int kKeyProfit = 207;
constexpr int kKeyAmount = 208;

// A quick pop: from `from` times the size to a little over, then settling.
void Pop(GameObject* go, float from, float duration) {
    auto* animator = go->AddComponent<Animator>();
    AnimationClip clip;
    clip.name = "Pop";
    clip.Scale("", {{0.f, Vec3{from, from, 1}},
                    {duration * 0.7f, Vec3{1.06f, 1.06f, 1}},
                    {duration, Vec3::One()}});
    animator->AddClip(std::move(clip));
    animator->SetDefaultClip("Pop");
}

GameObject* BuildStamp(GameObject* parent) {
    GameObject* root = K::Node("Stamp", parent, kStampAt);
    root->SetLocalEulerAngles({0, 0, kStampTilt});
    K::Picture(root, GameSceneArt::Load("stamp", Canvas::ToWorld({kStampSize, kStampSize})),
               {kStampSize, kStampSize});
    // First child: the letter the grading writes.
    K::Label(K::Node("Letter", root, {0, 6}), "S", 130.f, {160, 160}, kInkRed, true);
    Pop(root, 1.9f, 0.18f);
    return root;
}

GameObject* BuildStartDay(GameObject* parent) {
    GameObject* root = K::Node("StartDay", parent, kBannerAt);
    K::Picture(root, GameSceneArt::Load("ribbon", Canvas::ToWorld(kBannerSize)), kBannerSize);
    K::Label(K::Node("Text", root, {0, 10}), "DAY", 76.f, {600, 110}, Color::White(), true);
    auto* animator = root->AddComponent<Animator>();
    AnimationClip clip;
    clip.name = "Show";
    // In with a bounce, a still moment, then away before the copy is destroyed at 3 s.
    clip.Scale("", {{0.f, Vec3{0.2f, 0.2f, 1}},
                    {0.25f, Vec3{1.08f, 1.08f, 1}},
                    {0.4f, Vec3::One()},
                    {2.6f, Vec3::One()},
                    {2.9f, Vec3{1.1f, 0.f, 1}}});
    animator->AddClip(std::move(clip));
    animator->SetDefaultClip("Show");
    return root;
}

GameObject* BuildTimer(GameObject* parent) {
    GameObject* root = K::Node("Timer", parent, kTimerAt);
    K::Card(root, kTimerSize, kTimerSize.y / 2, K::kPaper, K::kDark);
    const Vec2 bar{kTimerSize.x - 100, 26};
    Image* warn =
        K::Flat(K::Node("Warn", root, {30, 0}), {bar.x + 24, bar.y + 24}, kInkRed, bar.y / 2 + 12);
    K::Flat(K::Node("Track", root, {30, 0}), bar, K::kLatte, bar.y / 2);
    Image* fill = K::Flat(K::Node("Fill", root, {30, 0}), bar, K::kRose, bar.y / 2);
    fill->fillMethod = FillMethod::Horizontal;
    K::Art("Clock", root, "icon_clock", {58, 58}, {-kTimerSize.x / 2 + 38, 2});
    auto* countdown = root->AddComponent<Timer>();
    countdown->amt = fill;
    countdown->o_Warn = warn;
    return root;
}

GameObject* BuildTimeR(GameObject* parent) {
    GameObject* root = K::Node("TimeR", parent, kCoolDownAt);
    K::Card(root, kCoolDownSize, kCoolDownSize.y / 2, K::kLatte, K::kDark);
    K::Art("Clock", root, "icon_clock", {50, 50}, {-kCoolDownSize.x / 2 + 36, 2});
    TextLabel* label =
        K::Label(K::Node("Text", root, {24, 2}), "", 38.f, {150, 56}, K::kDark, true);
    root->AddComponent<TimerRemind>()->text = label;
    return root;
}

// A settlement line: child 0 the name, child 1 the value; hidden until the reveal.
GameObject* Line(const std::string& name, GameObject* parent, float y, int key, bool total) {
    GameObject* line = K::Node(name, parent, {0, y});
    K::KeyLabel(K::Node("Name", line, {-kLineSize.x / 4, 0}), key, total ? 42.f : 38.f,
                {kLineSize.x / 2, kLineSize.y - 10}, K::kCoffee, total, TextAlignment::MiddleLeft);
    K::Label(K::Node("Value", line, {kLineSize.x / 4, 0}), "0", total ? 48.f : 42.f,
             {kLineSize.x / 2, kLineSize.y - 10}, total ? K::kCaramel : K::kDark, true,
             TextAlignment::MiddleRight);
    K::Flat(K::Node("Rule", line, {0, -kLineSize.y / 2}), {kLineSize.x, 4},
            Color{K::kLatte.r, K::kLatte.g, K::kLatte.b, 1}, 2);
    line->SetActive(false);
    return line;
}

GameObject* BuildCharge(GameObject* parent) {
    GameObject* root = K::Node("Charge", parent, kChargeAt);
    K::Card(root, kChargeSize, 56.f, K::kPaper, K::kDark);
    auto* charge = root->AddComponent<ChargeController>();

    GameObject* ribbon = K::Node("Ribbon", root, {0, kChargeSize.y / 2});
    K::Picture(ribbon, GameSceneArt::Load("ribbon", Canvas::ToWorld({640, 150})), {640, 150});
    charge->txt_Day =
        K::Label(K::Node("txt_Day", ribbon, {0, 8}), "DAY", 58.f, {420, 80}, Color::White(), true);
    K::KeyLabel(K::Node("Subtitle", root, {0, kChargeSize.y / 2 - 130}), kKeyResults, 40.f,
                {700, 60}, K::kCaramel, true);

    charge->o_Revenue = Line("Revenue", root, kLineTop, kKeyRevenue, false);
    charge->o_Ingr = Line("Ingr", root, kLineTop - kLineStep, kKeyCost, false);
    charge->o_Profit = Line("Profit", root, kLineTop - 2 * kLineStep, kKeyProfit, false);
    charge->o_Amount = Line("Amount", root, kLineTop - 3 * kLineStep - 10, kKeyAmount, true);
    return root;
}

}  // namespace

void RegisterGameSceneTemplates(World& world) {
    world.RegisterTemplate("Prefabs/Stamp", BuildStamp);
    world.RegisterTemplate("Prefabs/StartDay", BuildStartDay);
    world.RegisterTemplate("Prefabs/Timer", BuildTimer);
    world.RegisterTemplate("Prefabs/TimeR", BuildTimeR);
    world.RegisterTemplate("Prefabs/Charge", BuildCharge);
    RegisterStationTemplates(world);
}
