// What lies over the lobby and the work area, in drawing order: the modal backdrop, the menu
// book, the tutorial, the settlement's holder, the shop and the settlement's next button, the
// settings panel, the popups, and last the fade curtain over everything. The book and the shop
// are built in their own files.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "scenes/CustomerArt.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "scenes/PopupTemplates.h"
#include "scenes/ShopArt.h"
#include "service/GameMngr.h"
#include "ui/BtnClose.h"
#include "ui/UIMngr.h"

namespace {

using K = GameSceneKit;

// Larger than the screen, so nothing shows round its edges on any window shape.
constexpr Vec2 kCover{2400, 1400};
constexpr Color kBackdrop{0.16f, 0.1f, 0.06f, 0.55f};

// Between the shop and the banner strip along the bottom edge.
constexpr Vec2 kNextDayAt{0, -418};
constexpr Vec2 kNextDaySize{320, 80};
constexpr float kCloseButton = 96.f;
// The panels' cards and the header band across each one's top.
constexpr float kPanelRadius = 60.f;

// The tutorial: a card with a title, four illustrated steps side by side, and under them two
// tips on where the recipes are written.
constexpr Vec2 kTutoSize{1600, 900};
constexpr float kTutoTitleY = 372.f;
constexpr float kStepStep = 390.f;
constexpr float kStepsY = 70.f;
constexpr float kStepBadgeY = 205.f, kStepPictureY = 70.f, kStepTextY = -190.f;
constexpr Vec2 kStepPicture{290, 230};
constexpr Vec2 kStepText{320, 300};
constexpr int kTutoCustomer = 3;
// The first picture's speech bubble beside the customer's face, tall enough for two caption
// lines, and its words inside the bubble's body below its bar (the body's middle is the
// picture's, a little right of it).
constexpr Vec2 kTutoBubbleSize{150, 124}, kTutoBubbleAt{66, 50};
constexpr Vec2 kTutoWordsSize{112, 72}, kTutoWordsAt{67, 50};

constexpr float kTipsY = -352.f;
constexpr float kTipStep = 760.f;
constexpr Vec2 kTipSize{720, 120};
constexpr float kTipIcon = 76.f;
constexpr Vec2 kTipText{590, 100};
struct Tip {
    const char* name;
    const char* icon;
    std::int32_t key;
};
const std::array<Tip, 2> kTips = {{{"Tip_Book", "icon_book", 742}, {"Tip_Ticket", "ticket", 743}}};

constexpr int kKeyNextDay = 203;

struct TutorialPage {
    const char* language;
    const char* title;
    std::array<const char*, 4> steps;
    const char* order;  // what the customer of the first picture says
};

// Each page speaks its own language whatever the table holds: only the chosen one is kept.
const std::array<TutorialPage, 3> kPages = {{
    {"Korean",
     "게임 방법",
     {"손님이 카운터에 와서 음료를 주문해요. <color='#5c9c84'>주문 받기</color>를 누르세요.",
      "다섯 곳의 작업대에서 음료를 만들어요: 얼음·과일, 시럽, 파우더, 커피·음료, 토핑.",
      "◀ ▶ 버튼으로 이동하고 마지막 작업대에서 <color='#5c9c84'>서빙하기</color>! 완벽하면 "
      "S 등급이에요.",
      "손님 네 명을 받으면 하루가 끝나요. 수익을 확인하고 카페를 꾸며 보세요."},
     "라떼 주세요!"},
    {"English",
     "How to Play",
     {"A customer comes to the counter and orders a drink. Tap <color='#5c9c84'>Take "
      "order</color>.",
      "Make it at five stations: ice & fruits, syrups, powders, coffee & drinks, toppings.",
      "Step with ◀ ▶ and press <color='#5c9c84'>Serve</color> at the last station. A perfect "
      "drink earns an S!",
      "After four customers the day ends. Count your profit and dress up your café."},
     "A latte, please!"},
    {"Japanese",
     "遊び方",
     {"お客さんがカウンターで注文します。<color='#5c9c84'>注文を受ける</color>をタップ！",
      "5つの作業台でドリンクを作ります：氷・フルーツ、シロップ、パウダー、コーヒー・ドリンク、"
      "トッピング。",
      "◀ ▶ で移動して、最後の作業台で<color='#5c9c84'>提供する</color>！完璧ならSランクです。",
      "4人のお客さんで1日が終わります。利益を確かめて、カフェを飾りましょう。"},
     "ラテください！"},
}};

Image* Cover(GameObject* go, Color color) {
    return K::Flat(go, kCover, color, 0, true);
}

Button* CloseButton(const std::string& name, GameObject* parent, Vec2 at, GameObject* panel) {
    Button* close = K::RoundButton(name, parent, at, kCloseButton, "icon_close", K::kLatte);
    close->gameObject()->AddComponent<BtnClose>()->pannel = panel;
    return close;
}

void Step(GameObject* page, int index, const TutorialPage& words,
          const std::shared_ptr<Sprite>& customer) {
    const float x = kStepStep * (static_cast<float>(index) - 1.5f);
    GameObject* step = K::Node("Step_" + std::to_string(index + 1), page, {x, kStepsY});
    GameObject* picture = K::Node("Picture", step, {0, kStepPictureY});
    K::Flat(picture, kStepPicture, K::kCream, 36);
    switch (index) {
        case 0: {
            Image* face = K::Picture(K::Node("Customer", picture, {-50, -4}), customer, {180, 222});
            face->preserveAspect = true;
            K::Art("Bubble", picture, "bubble", kTutoBubbleSize, kTutoBubbleAt);
            K::Label(K::Node("Words", picture, kTutoWordsAt), words.order, 22.f, kTutoWordsSize,
                     K::kDark, true);
            break;
        }
        case 1:
            K::Art("Machine", picture, "coffee_machine", {170, 158}, {-30, -10});
            K::Art("Cup", picture, "cup", {72, 85}, {90, -45});
            break;
        case 2: {
            K::Art("Cup", picture, "cup_gold", {110, 130}, {-60, -20});
            GameObject* stamp = K::Node("Stamp", picture, {50, 20});
            stamp->SetLocalEulerAngles({0, 0, -14});
            K::Picture(stamp, GameSceneArt::Load("stamp", {1.4f, 1.4f}), {150, 150});
            K::Label(K::Node("Letter", stamp, {0, 4}), "S", 90.f, {120, 120},
                     Color::FromBytes(217, 83, 79), true);
            break;
        }
        default:
            K::Art("Shop", picture, "icon_shop", {130, 130}, {-40, 10});
            K::Art("Coin", picture, "icon_coin", {80, 80}, {70, -50});
            K::Art("Plant", picture, "deco_200", {80, 112}, {85, 40});
            break;
    }
    // The number after the picture, so it is drawn over the picture's corner.
    GameObject* badge = K::Node("Badge", step, {-110, kStepBadgeY});
    K::Flat(badge, {64, 64}, K::kCaramel, 32);
    K::Label(K::Node("Number", badge, {0, 2}), std::to_string(index + 1), 38.f, {60, 60},
             Color::White(), true);
    TextLabel* text = K::Label(K::Node("Text", step, {0, kStepTextY}),
                               words.steps[static_cast<std::size_t>(index)], 31.f, kStepText,
                               K::kDark, false, TextAlignment::UpperCenter);
    text->lineSpacing = 1.15f;
}

// A tip under the steps: a picture and a line of the chosen language.
void TipLine(GameObject* page, const Tip& tip, float x) {
    GameObject* line = K::Node(tip.name, page, {x, kTipsY});
    K::Flat(line, kTipSize, K::kCream, 30);
    K::Art("Icon", line, tip.icon, {kTipIcon, kTipIcon}, {-kTipSize.x / 2 + 60, 0})
        ->preserveAspect = true;
    K::KeyLabel(K::Node("Text", line, {40, 0}), tip.key, 28.f, kTipText, K::kDark, false,
                TextAlignment::MiddleLeft);
}

GameObject* BuildTutorial(GameObject* canvas) {
    // The panel itself draws nothing: each page carries its own card, so whatever height the
    // panel is given for its language, the page looks the same.
    GameObject* tuto = K::Node("Tuto", canvas);
    K::Flat(tuto, {Canvas::kWidth, Canvas::kHeight}, Color::Clear(), 0, true);
    const std::shared_ptr<Sprite> customer = CustomerArt::Make(kTutoCustomer + 1).back();
    for (const TutorialPage& p : kPages) {
        GameObject* page = K::Node(p.language, tuto);
        K::Card(page, kTutoSize, kPanelRadius, K::kPaper, K::kDark);
        K::Band(page, kTutoSize, kPanelRadius, kTutoSize.y / 2 - kTutoTitleY, K::kMint);
        K::Label(K::Node("Title", page, {0, kTutoTitleY}), p.title, 60.f, {900, 100}, K::kDark,
                 true);
        for (int i = 0; i < 4; ++i) Step(page, i, p, customer);
        for (std::size_t i = 0; i < kTips.size(); ++i)
            TipLine(page, kTips[i], kTipStep * (static_cast<float>(i) - 0.5f));
        CloseButton("Btn_TutoClose", page, {kTutoSize.x / 2 - 70, kTutoSize.y / 2 - 70}, tuto);
    }
    tuto->SetActive(false);
    return tuto;
}

}  // namespace

void BuildGameOverlays(GameObject* canvas, GameMngr& game, UIMngr& ui) {
    // Behind every panel: dims the game and takes every press that misses the panel.
    GameObject* back = K::Node("o_Back", canvas);
    Cover(back, kBackdrop);
    back->SetActive(false);
    ui.o_Back = back;

    // One picture per drink, drawn from its recipe, for the book and the shop alike.
    std::vector<std::shared_ptr<Sprite>> drinks;
    for (const auto& [no, coffee] : GameMngr::g_Menu) drinks.push_back(ShopArt::Drink(coffee));

    BuildMenuBook(canvas, drinks);
    game.o_Tuto_P = BuildTutorial(canvas);

    K::Node("DayEnd", canvas);
    ui.o_Upgrade = BuildShop(canvas, drinks);
    Button* next = K::PillButton("Btn_NextDay", canvas, kNextDayAt, kNextDaySize, K::kCaramel,
                                 kKeyNextDay, "icon_right");
    next->onClick = [] {
        if (UIMngr* u = UIMngr::Instance()) u->NextDay();
    };
    next->gameObject()->SetActive(false);
    ui.o_BtnNext = next->gameObject();

    BuildSettingsPanel(canvas);
    BuildAlertWrap(canvas);

    GameObject* fade = K::Node("o_Fade", canvas);
    Cover(fade, Color{0, 0, 0, 0});
    fade->SetActive(false);
    ui.o_Fade = fade;
}
