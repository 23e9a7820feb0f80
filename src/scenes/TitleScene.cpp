#include "scenes/TitleScene.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "data/CmmUtil.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TypeScale.h"
#include "platform/Resources.h"
#include "scenes/GameSceneKit.h"
#include "scenes/HouseAdScene.h"
#include "scenes/PopupTemplates.h"
#include "scenes/ServedCupArt.h"
#include "ui/AlertMngr.h"
#include "ui/CText.h"
#include "ui/CatalogFetcher.h"
#include "ui/LangMngr.h"
#include "ui/PlayerChoices.h"
#include "ui/SceneMngr.h"
#include "ui/SoundMngr.h"
#include "ui/TitleMngr.h"

namespace {

using K = GameSceneKit;

// The title's pictures are drawn on a 1920 x 1080 sheet: 108 pixels to the world unit, so a
// picture's pixel position on the sheet gives its place in the world.
constexpr float kPixelsPerUnit = 108.f;
constexpr int kGameScene = 1;
// Canvas units: the café's name on the sign, lettering above the type scale.
constexpr float kLogoLettering = 126.f;

// Language keys of the title's labels.
constexpr int kKeyTagline = 100;
constexpr int kKeyLangHeading = 101;
constexpr int kKeyLangOk = 102;
constexpr int kKeyRetry = 103;
constexpr int kKeyLoading = 104;
constexpr int kKeyClearMark = 669;

// Where a short message stands (canvas units): under the sign, over the café's awning, clear of
// the sign, the finished café's mark beside it and the buttons below; the message card is
// 150 high.
constexpr Vec2 kNoticeAt{0, 90};
// The error box stands in the buttons' place while they are hidden, its foot (it is 260 high)
// just above the ad banner along the bottom edge.
constexpr Vec2 kAlertAt{0, -320};

constexpr Color kCream = Color::FromBytes(251, 243, 228);
constexpr Color kInk = Color::FromBytes(74, 50, 35);
constexpr Color kCaramelLight = Color::FromBytes(246, 217, 176);
constexpr Color kShadow = Color::FromBytes(47, 31, 21, 150);

// Sorting orders of the world pictures, back to front.
constexpr int kOrderStreet = -100;
constexpr int kOrderCafe = -80;
constexpr int kOrderProps = 0;
constexpr int kOrderSteam = 20;

std::shared_ptr<Sprite> Picture(const std::string& file, Vec2 pivot = {0.5f, 0.5f}) {
    const auto path = Resources::FindFile("sprites/title/" + file);
    return path ? Sprite::Load(*path, kPixelsPerUnit, pivot) : nullptr;
}

// A point of the 1920 x 1080 sheet (y down) in world units (y up, origin at the centre).
Vec3 Sheet(float x, float y) {
    return {(x - Canvas::kWidth / 2) / kPixelsPerUnit, (Canvas::kHeight / 2 - y) / kPixelsPerUnit,
            0};
}

GameObject* Prop(const std::string& name, GameObject* parent, const std::string& file, Vec3 pos,
                 int order, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition(pos);
    go->AddComponent<SpriteRenderer>(Picture(file, pivot), order);
    return go;
}

// Keys of a smooth back-and-forth (a sine sampled finely enough that the linear keys read as a
// curve), starting and ending at `centre`.
std::vector<std::pair<float, float>> SwayKeys(float centre, float amplitude, float period) {
    constexpr int kSamples = 16;
    std::vector<std::pair<float, float>> keys;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = period * static_cast<float>(i) / kSamples;
        const float phase = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kSamples;
        keys.emplace_back(t, centre + amplitude * std::sin(phase));
    }
    return keys;
}

// The title's little life; none with the player's calm motion, where everything keeps the pose
// it was built in.
void Loop(GameObject* go, AnimationClip clip) {
    if (PlayerChoices::CalmMotion()) return;
    auto* animator = go->AddComponent<Animator>();
    const std::string name = clip.name;
    clip.loop = true;
    animator->AddClip(std::move(clip));
    animator->SetDefaultClip(name);
}

GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition({pos.x, pos.y, 0});
    return go;
}

Image* Graphic(GameObject* go, const std::string& file, Vec2 size) {
    return go->AddComponent<Image>(Picture(file), size);
}

Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, const std::string& file,
                   Vec2 size) {
    GameObject* go = Node(name, parent, pos);
    Image* image = Graphic(go, file, size);
    auto* button = go->AddComponent<Button>();
    button->size = size;
    button->targetImage = image;
    return button;
}

// --- the street and the café ---

void BuildStreet(GameObject* root) {
    Prop("Street", root, "bg_street.svg", {0, 0, 0}, kOrderStreet);
    // The front stands on the pavement: its sheet is 1120 x 700 with its foot at y = 880.
    Prop("Cafe", root, "cafe_front.svg", Sheet(960, 530), kOrderCafe);
    Prop("Chalkboard", root, "chalkboard.svg", Sheet(1816, 757), kOrderProps);
}

void BuildSign(GameObject* root) {
    Prop("SignBracket", root, "sign_bracket.svg", Sheet(1555, 330), kOrderCafe + 1);
    // Hung by the apex of its chains, 8 px below the top of its 220 px sheet.
    GameObject* sign =
        Prop("Sign", root, "sign.svg", Sheet(1642, 322), kOrderProps, {0.5f, 1.f - 8.f / 220.f});
    AnimationClip swing;
    swing.name = "Swing";
    swing.RotationZ("", SwayKeys(0.f, 7.f, 2.6f));
    Loop(sign, std::move(swing));
}

void BuildTableAndCup(GameObject* root) {
    Prop("Table", root, "table.svg", Sheet(200, 760), kOrderProps + 5);
    Prop("Cup", root, "cup.svg", Sheet(192, 616), kOrderProps + 6);
    // Three wisps of steam, each on its own loop length so they never rise in step.
    const float lengths[] = {2.2f, 2.7f, 3.1f};
    const float xs[] = {170.f, 196.f, 220.f};
    for (int i = 0; i < 3; ++i) {
        const Vec3 base = Sheet(xs[i], 520);
        GameObject* wisp = Prop("Steam_" + std::to_string(i), root, "steam.svg", base, kOrderSteam);
        wisp->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
        const float rise = 0.55f, len = lengths[i], fade = 1.7f;
        AnimationClip curl;
        curl.name = "Curl";
        curl.Position("",
                      {{0.f, base}, {fade, base + Vec3{0.08f * (i - 1), rise, 0}}, {len, base}});
        curl.Alpha("", {{0.f, 0.f}, {0.35f, 0.75f}, {fade, 0.f}, {len, 0.f}});
        curl.Scale("", {{0.f, {0.7f, 0.7f, 1}}, {fade, {1.15f, 1.1f, 1}}, {len, {0.7f, 0.7f, 1}}});
        Loop(wisp, std::move(curl));
    }
}

void BuildCat(GameObject* root) {
    GameObject* cat = Prop("Cat", root, "cat_body.svg", Sheet(1640, 770), kOrderProps + 10);
    // The tail's sheet has its root in the lower-left corner; the sway turns about it.
    GameObject* tail = Prop("Tail", cat, "cat_tail.svg", {0.40f, -0.78f, 0}, kOrderProps + 9,
                            {8.f / 120.f, 8.f / 150.f});
    AnimationClip sway;
    sway.name = "Sway";
    sway.RotationZ("", SwayKeys(0.f, 14.f, 2.2f));
    Loop(tail, std::move(sway));

    GameObject* eyes = Prop("Eyes", cat, "cat_eyes.svg", {0, 0.41f, 0}, kOrderProps + 11);
    GameObject* shut = Prop("EyesShut", eyes, "cat_eyes_shut.svg", {0, 0, 0}, kOrderProps + 12);
    shut->SetActive(false);
    AnimationClip blink;
    blink.name = "Blink";
    blink.Active("EyesShut", {{0.f, false}, {3.2f, true}, {3.36f, false}, {4.f, false}});
    Loop(eyes, std::move(blink));
}

// --- the interface ---

void BuildLogo(GameObject* canvas) {
    GameObject* logo = Node("Logo", canvas, {0, 385});
    Graphic(logo, "badge.svg", {820, 250});
    // The name is lettering, part of the sign's picture: it keeps its own size.
    K::Label(Node("TitleShadow", logo, {5, 22}), "Daybrew", kLogoLettering, {700, 150}, kShadow,
             true);
    K::Label(Node("Title", logo, {0, 28}), "Daybrew", kLogoLettering, {700, 150}, kCream, true);
    // The line runs between the sign's two pairs of dots (at ±292, 6 round).
    TextLabel* tagline =
        K::Label(Node("Tagline", logo, {0, -55}), "", TextRole::Body, {560, 46}, kCaramelLight);
    tagline->wrap = false;
    tagline->go().AddComponent<CText>(kKeyTagline);
}

GameObject* BuildLoading(GameObject* canvas) {
    GameObject* loading = Node("Loading", canvas, {0, -400});
    auto* plate = loading->AddComponent<Image>(Color::FromBytes(255, 248, 236, 230));
    plate->size = {560, 120};
    plate->cornerRadius = 60;
    TextLabel* label =
        K::Label(Node("Text", loading, {0, 18}), "", TextRole::Body, {500, 56}, kInk);
    label->go().AddComponent<CText>(kKeyLoading);
    // Three beans that bob one after the other.
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = Node("Dot_" + std::to_string(i), loading, {-40.f + 40.f * i, -30});
        auto* image = dot->AddComponent<Image>(i == 1 ? Color::FromBytes(152, 212, 187)
                                                      : Color::FromBytes(214, 150, 84));
        image->size = {22, 22};
        image->cornerRadius = 11;
        AnimationClip bob;
        bob.name = "Bob";
        const float start = 0.18f * i;
        bob.Scale("", {{0.f, {0.7f, 0.7f, 1}},
                       {start, {0.7f, 0.7f, 1}},
                       {start + 0.25f, {1.3f, 1.3f, 1}},
                       {start + 0.5f, {0.7f, 0.7f, 1}},
                       {1.2f, {0.7f, 0.7f, 1}}});
        Loop(dot, std::move(bob));
    }
    loading->SetActive(false);
    return loading;
}

// The finished café's mark beside the logo: a laurel badge on a ribbon with its word.
GameObject* BuildClearMark(GameObject* canvas) {
    GameObject* mark = Node("ClearMark", canvas, {585, 330});
    mark->SetLocalEulerAngles({0, 0, -8});
    mark->AddComponent<Image>(ServedCupArt::ClearBadge(), Vec2{200, 200});
    GameObject* ribbon = Node("Ribbon", mark, {0, -104});
    auto* plate = ribbon->AddComponent<Image>(Color::FromBytes(214, 150, 84));
    plate->size = {220, 58};
    plate->cornerRadius = 29;
    TextLabel* word =
        K::Label(Node("Text", ribbon, {0, 2}), "", TextRole::Body, {200, 50}, kCream, true);
    word->go().AddComponent<CText>(kKeyClearMark);
    mark->SetActive(false);
    return mark;
}

struct TitleButtons {
    GameObject* wrap;
    Button* start;
    Button* lang;
    TextLabel* startCaption;
    TextLabel* langCaption;
};

TitleButtons BuildButtons(GameObject* canvas) {
    TitleButtons b{};
    b.wrap = Node("BtnWrap", canvas);
    b.start = MakeButton("Btn_Start", b.wrap, {0, -395}, "btn_start.svg", {480, 150});
    // The screen's one call to play: its caption is the title's largest text.
    b.startCaption = K::Label(Node("Text", &b.start->go(), {32, 8}), "DAY 1", TextRole::Title,
                              {340, 100}, kInk, true);
    AnimationClip pulse;
    pulse.name = "Pulse";
    pulse.Scale("", {{0.f, Vec3::One()}, {0.8f, {1.04f, 1.04f, 1}}, {1.6f, Vec3::One()}});
    Loop(&b.start->go(), std::move(pulse));

    b.lang = MakeButton("Btn_Lang", b.wrap, {780, -452}, "btn_lang.svg", {300, 100});
    b.langCaption = K::Label(Node("Text", &b.lang->go(), {30, 4}), "English", TextRole::Button,
                             {200, 70}, kInk, true);
    b.wrap->SetActive(false);
    return b;
}

struct AlertBox {
    GameObject* box;
    Button* retry;
};

AlertBox BuildAlertBox(GameObject* canvas) {
    AlertBox a{};
    a.box = Node("Alert_Title", canvas, kAlertAt);
    Graphic(a.box, "alert.svg", {880, 260});
    TextLabel* text =
        K::Label(Node("Text", a.box, {60, 42}), "", TextRole::Heading, {700, 90}, kInk, true);
    text->wrap = false;
    a.retry = MakeButton("Btn_Retry", a.box, {60, -58}, "btn_retry.svg", {300, 96});
    TextLabel* caption = K::Label(Node("Text", &a.retry->go(), {34, 4}), "", TextRole::Button,
                                  {184, 70}, kCream, true);
    caption->go().AddComponent<CText>(kKeyRetry);
    a.retry->go().SetActive(false);
    a.box->SetActive(false);
    return a;
}

GameObject* BuildBackdrop(GameObject* canvas) {
    GameObject* back = Node("Back", canvas);
    auto* shade = back->AddComponent<Image>(Color::FromBytes(47, 31, 21, 150));
    shade->size = {Canvas::kWidth, Canvas::kHeight};
    shade->cornerRadius = 0;
    back->SetActive(false);
    return back;
}

struct LangPanel {
    GameObject* panel;
    ToggleGroup* group;
    Button* ok;
};

LangPanel BuildLangPanel(GameObject* canvas) {
    LangPanel p{};
    p.panel = Node("Pn_Lang", canvas);
    Graphic(p.panel, "panel.svg", {840, 660});
    TextLabel* heading =
        K::Label(Node("Title", p.panel, {0, 266}), "", TextRole::Heading, {500, 80}, kCream, true);
    heading->go().AddComponent<CText>(kKeyLangHeading);

    GameObject* list = Node("Langs", p.panel, {0, 20});
    p.group = list->AddComponent<ToggleGroup>();
    float y = 118;
    // One row per language, named as the language is stored and captioned in its own words.
    for (const CmmUtil::Lang& lang : CmmUtil::Langs()) {
        GameObject* row = Node(std::string(lang.language), list, {0, y});
        Graphic(row, "row.svg", {600, 104});
        auto* toggle = row->AddComponent<Toggle>();
        toggle->size = {600, 104};
        GameObject* check = Node("Check", row);
        Graphic(check, "row_on.svg", {600, 104})->raycastTarget = false;
        toggle->checkmark = check;
        K::Label(Node("Label", row, {-30, 4}), std::string(lang.native), TextRole::Button,
                 {420, 80}, kInk, true);
        toggle->SetGroup(p.group);
        y -= 118;
    }

    p.ok = MakeButton("Btn_LangOk", p.panel, {0, -250}, "btn_ok.svg", {320, 110});
    K::Label(Node("Text", &p.ok->go(), {0, 6}), "", TextRole::Button, {260, 80}, kCream, true)
        ->go()
        .AddComponent<CText>(kKeyLangOk);
    p.panel->SetActive(false);
    return p;
}

}  // namespace

void BuildTitleScene(World& world) {
    // 1. The run's sound player (kept from the first scene on; a later copy removes itself).
    GameObject::Create("SoundMngr")->AddComponent<SoundMngr>();
    // The run's ads, with the house-ad service (also kept from the first scene on).
    BuildHouseAds();

    // 2. The scene's managers. The language table loads here, before any label starts.
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<LangMngr>();
    auto* title = managers->AddComponent<TitleMngr>();
    managers->AddComponent<SceneMngr>();

    // 3. The street, the café and its little life.
    GameObject* root = GameObject::Create("Title");
    BuildStreet(root);
    BuildSign(root);
    BuildTableAndCup(root);
    BuildCat(root);

    // 4. The interface, in drawing order: the backdrop and the panel above everything else,
    // popups above them.
    GameObject* canvas = Canvas::Create("Canvas");
    BuildLogo(canvas);
    GameObject* clearMark = BuildClearMark(canvas);
    GameObject* loading = BuildLoading(canvas);
    TitleButtons buttons = BuildButtons(canvas);
    AlertBox alert = BuildAlertBox(canvas);
    GameObject* back = BuildBackdrop(canvas);
    LangPanel lang = BuildLangPanel(canvas);
    Node(AlertMngr::kNoticePlace, canvas, kNoticeAt);
    BuildAlertWrap(canvas);

    title->pn_Lang = lang.panel;
    title->o_Alert = alert.box;
    title->o_Back = back;
    title->btnWrap = buttons.wrap;
    title->btnStart = buttons.startCaption;
    title->btnLang = buttons.langCaption;
    title->langGroup = lang.group;
    title->btnRetry = &alert.retry->go();
    title->o_Loading = loading;
    title->o_ClearMark = clearMark;

    // 5. The fetch starts with the scene and tells the title what to show.
    auto* fetcher = managers->AddComponent<CatalogFetcher>();

    // 6. The controls.
    Ref<TitleMngr> titleRef = title;
    Ref<CatalogFetcher> fetcherRef = fetcher;
    buttons.start->onClick = [] {
        SoundMngr::Play(Sound::CMM);
        if (SceneMngr* scenes = SceneMngr::Instance()) scenes->Move(kGameScene);
    };
    buttons.lang->onClick = [titleRef] {
        if (titleRef) titleRef->OpenLangPannel();
    };
    lang.ok->onClick = [titleRef] {
        if (titleRef) titleRef->CloseLangPannel();
    };
    alert.retry->onClick = [fetcherRef] {
        if (fetcherRef) fetcherRef->Retry();
    };
    (void)world;
}
