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
#include "ui/DayRecords.h"
#include "ui/TakingsChart.h"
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
// The strip under the stamp (in the stamp's units, before its tilt is undone).
constexpr Vec2 kGradeLineAt{-160, -175};
constexpr Vec2 kGradeLineSize{620, 64};
constexpr float kTakingsWidth = 170.f;

constexpr Vec2 kBannerAt{0, 230};
constexpr Vec2 kBannerSize{900, 200};

constexpr Vec2 kTimerAt{725, 394};
constexpr Vec2 kTimerSize{300, 66};

constexpr Vec2 kCoolDownAt{0, -55};
constexpr Vec2 kCoolDownSize{240, 68};

// The settlement: the day's totals and its orders on the left, the last days' chart on the right.
constexpr Vec2 kChargeAt{0, 20};
constexpr Vec2 kChargeSize{1520, 780};
constexpr float kColumnX = 370.f;  // each column's centre, left and right of the middle
constexpr float kLineTop = 180.f, kLineStep = 92.f;
constexpr Vec2 kLineSize{640, 80};
constexpr float kOrdersHeadY = -180.f, kOrdersY = -268.f;
constexpr Vec2 kChipSize{150, 104};
constexpr float kChipStep = 164.f;
constexpr float kChartTitleY = 282.f;
constexpr Vec2 kChartAt{kColumnX, -40};
constexpr Vec2 kChartSize{680, 540};
constexpr float kPlotBottom = -170.f, kPlotTop = 200.f;
constexpr float kColumnStep = 45.f, kBar = 11.f, kBarGap = 1.f;
constexpr float kDayLabelY = -200.f;
constexpr float kLegendY = -250.f;

constexpr int kKeyResults = 209;
constexpr int kKeyRevenue = 205;
constexpr int kKeyCost = 206;
constexpr int kKeyProfit = 207;
constexpr int kKeyAmount = 208;
constexpr int kKeyOrders = 726;
constexpr int kKeyLastDays = 727;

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

    // Why the grade, and what the order took, on a strip that lies straight below the stamp.
    GameObject* line = K::Node("Line", root, kGradeLineAt);
    line->SetLocalEulerAngles({0, 0, -kStampTilt});
    // A parent draws before its children, so the shadow and the face are both children.
    K::Flat(K::Node("Shadow", line, {0, -5}), kGradeLineSize, K::kShadow, kGradeLineSize.y / 2);
    K::Flat(K::Node("Face", line), kGradeLineSize, K::kPaper, kGradeLineSize.y / 2);
    const float takingsX = kGradeLineSize.x / 2 - kTakingsWidth / 2 - 12;
    TextLabel* reason =
        K::Label(K::Node("Reason", line, {-kTakingsWidth / 2 - 6, 1}), "", 28.f,
                 {kGradeLineSize.x - kTakingsWidth - 50, kGradeLineSize.y - 12}, K::kDark, true);
    reason->bestFit = true;
    GameObject* takings = K::Node("Takings", line, {takingsX, 0});
    K::Flat(takings, {kTakingsWidth, kGradeLineSize.y - 16}, K::kButter,
            (kGradeLineSize.y - 16) / 2);
    K::Art("Coin", takings, "icon_coin", {34, 34}, {-kTakingsWidth / 2 + 24, 0});
    K::Label(K::Node("Value", takings, {16, 1}), "0", 28.f,
             {kTakingsWidth - 50, kGradeLineSize.y - 20}, K::kCoffee, true);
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
    GameObject* line = K::Node(name, parent, {-kColumnX, y});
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

// One order's chip: its number, its grade as a stamp letter, its takings.
ChargeController::OrderChip OrderChip(GameObject* parent, std::size_t i) {
    ChargeController::OrderChip chip;
    const float x = (static_cast<float>(i) - 1.5f) * kChipStep;
    GameObject* root = K::Node("Order_" + std::to_string(i + 1), parent, {x, 0});
    K::Flat(K::Node("Shadow", root, {0, -5}), kChipSize, K::kShadow, 24);
    K::Flat(K::Node("Face", root), kChipSize, K::kCream, 24);
    K::Label(K::Node("No", root, {-kChipSize.x / 2 + 22, kChipSize.y / 2 - 20}),
             std::to_string(i + 1), 22.f, {30, 28}, K::kCaramel, true);
    chip.grade = K::Label(K::Node("Grade", root, {0, 14}), "", 48.f, {80, 56}, kInkRed, true);
    chip.takings = K::Label(K::Node("Takings", root, {0, -30}), "", 28.f, {kChipSize.x - 16, 34},
                            K::kDark, true);
    chip.takings->bestFit = true;  // a large day's takings shrink rather than spill
    chip.root = root;
    return chip;
}

// The last days' chart: a bar per value and day from a shared zero line, and the key below.
TakingsChart* BuildChart(GameObject* parent) {
    GameObject* root = K::Node("Chart", parent, kChartAt);
    K::Flat(root, kChartSize, K::kCream, 36);
    auto* chart = root->AddComponent<TakingsChart>();
    chart->plotBottom = kPlotBottom;
    chart->plotTop = kPlotTop;
    const Color colours[] = {K::kCaramel, K::kRose, K::kMintDark};
    const float plotWidth = kColumnStep * static_cast<float>(DayRecords::kDays);
    chart->o_Zero =
        K::Flat(K::Node("Zero", root, {0, kPlotBottom}), {plotWidth + 20, 4}, K::kCoffee, 2);
    for (std::size_t c = 0; c < DayRecords::kDays; ++c) {
        const float x = -plotWidth / 2 + kColumnStep * (static_cast<float>(c) + 0.5f);
        GameObject* column = K::Node("Day_" + std::to_string(c), root, {x, 0});
        TakingsChart::Column& wired = chart->columns[c];
        wired.root = column;
        for (std::size_t b = 0; b < 3; ++b) {
            const float bx = (static_cast<float>(b) - 1.f) * (kBar + kBarGap);
            wired.bars[b] = K::Flat(K::Node("Bar_" + std::to_string(b), column, {bx, kPlotBottom}),
                                    {kBar, 4}, colours[b], 3);
        }
        wired.day = K::Label(K::Node("Day", column, {0, kDayLabelY}), "", 22.f, {kColumnStep, 30},
                             K::kCoffee, true);
        wired.day->bestFit = true;
        column->SetActive(false);
    }
    // The key: a swatch and the settlement's own word for each bar.
    const int keys[] = {kKeyRevenue, kKeyCost, kKeyProfit};
    for (std::size_t b = 0; b < 3; ++b) {
        const float x = (static_cast<float>(b) - 1.f) * 215.f;
        GameObject* item = K::Node("Key_" + std::to_string(b), root, {x, kLegendY});
        K::Flat(K::Node("Swatch", item, {-80, 0}), {26, 26}, colours[b], 6);
        K::KeyLabel(K::Node("Text", item, {22, 0}), keys[b], 26.f, {170, 36}, K::kCoffee, true,
                    TextAlignment::MiddleLeft);
    }
    root->SetActive(false);
    return chart;
}

GameObject* BuildCharge(GameObject* parent) {
    GameObject* root = K::Node("Charge", parent, kChargeAt);
    K::Card(root, kChargeSize, 56.f, K::kPaper, K::kDark);
    auto* charge = root->AddComponent<ChargeController>();

    GameObject* ribbon = K::Node("Ribbon", root, {0, kChargeSize.y / 2});
    K::Picture(ribbon, GameSceneArt::Load("ribbon", Canvas::ToWorld({640, 150})), {640, 150});
    charge->txt_Day =
        K::Label(K::Node("txt_Day", ribbon, {0, 8}), "DAY", 58.f, {420, 80}, Color::White(), true);
    K::KeyLabel(K::Node("Subtitle", root, {-kColumnX, kChartTitleY}), kKeyResults, 40.f, {640, 60},
                K::kCaramel, true);

    charge->o_Revenue = Line("Revenue", root, kLineTop, kKeyRevenue, false);
    charge->o_Ingr = Line("Ingr", root, kLineTop - kLineStep, kKeyCost, false);
    charge->o_Profit = Line("Profit", root, kLineTop - 2 * kLineStep, kKeyProfit, false);
    charge->o_Amount = Line("Amount", root, kLineTop - 3 * kLineStep - 10, kKeyAmount, true);

    GameObject* orders = K::Node("Orders", root, {-kColumnX, 0});
    K::KeyLabel(K::Node("Head", orders, {0, kOrdersHeadY}), kKeyOrders, 30.f, {640, 44}, K::kCoffee,
                true);
    GameObject* chips = K::Node("Chips", orders, {0, kOrdersY});
    for (std::size_t i = 0; i < ChargeController::kOrderChips; ++i)
        charge->orderChips[i] = OrderChip(chips, i);
    orders->SetActive(false);
    charge->o_Orders = orders;

    K::KeyLabel(K::Node("ChartTitle", root, {kColumnX, kChartTitleY}), kKeyLastDays, 40.f,
                {640, 60}, K::kCaramel, true);
    charge->chart = BuildChart(root);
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
