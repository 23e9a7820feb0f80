// The lobby in canvas units: the café's back wall, the customer behind the counter, the
// decorations the shop sells, and the speech bubble with the order buttons.
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "scenes/CustomerArt.h"
#include "scenes/GameSceneAmbient.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "service/GameMngr.h"
#include "ui/CustomerIdle.h"
#include "ui/TurnAwayShow.h"
#include "ui/UIMngr.h"

namespace {

using K = GameSceneKit;

constexpr Vec2 kScreen{1920, 1080};

// The customer walks up 950 units into view, so it starts that far below where it stands.
constexpr float kCustomerX = -170.f;
constexpr float kCustomerStandY = 70.f;
constexpr float kCustomerEnter = 950.f;
constexpr Vec2 kCustomerSize{430, 538};
// The puff of a turned-away customer, beside the head on the side away from the bubble.
constexpr Vec2 kPuffAt{-175, 185};
constexpr Vec2 kPuffSize{120, 100};

// The counter hides the customer's waist; its top slab is at about y = -200.
constexpr Vec2 kCounterSize{1920, 360};
constexpr float kCounterY = -kScreen.y / 2 + kCounterSize.y / 2;
constexpr float kCounterTop = -215.f;  // where things standing on the counter put their feet

// The speech bubble waits off screen to the right at world x = 17 and comes in to x = 3.
constexpr float kBubbleOutWorldX = 17.f;
constexpr float kBubbleY = 160.f;
constexpr Vec2 kBubbleSize{640, 340};
// The words sit under the bubble's yellow bar (its lower edge is 111 above the centre), above the
// buttons, and 45 units in from the bubble's sides.
constexpr Vec2 kSpeechAt{5, 27};
constexpr Vec2 kSpeechSize{500, 160};
constexpr float kSpeechFont = 40.f;
constexpr float kButtonsY = -100.f;
// The reject button stands at the bubble's right end, away from its tail at the lower left.
constexpr Vec2 kOkAt{0, 0}, kNoAt{232, 0};
constexpr Vec2 kOkSize{270, 88};
constexpr float kNoSize = 88.f;

// Language keys of the order buttons.
constexpr int kKeyTakeOrder = 200;

struct DecoSpot {
    int id;
    Vec2 size;
    Vec2 at;  // centre; things on the counter stand on kCounterTop
};

// The fairy lights hang from the counter's top slab across its front, below everything on the
// wall: up there they would run behind the top bar and across the menu board.
constexpr float kLightsY = -250.f;

constexpr float OnCounter(float height) {
    return kCounterTop + height / 2;
}

// One spot per decoration id, around the customer and the bubble rather than over them.
constexpr std::array<DecoSpot, 18> kDeco = {{
    {200, {150, 220}, {-860, OnCounter(220)}},  // potted plant
    {201, {80, 110}, {590, OnCounter(110)}},    // cactus
    {202, {150, 120}, {-560, 40}},              // framed landscape
    {203, {110, 110}, {815, 115}},              // wall clock
    {204, {120, 180}, {860, OnCounter(180)}},   // table lamp
    {205, {110, 160}, {720, OnCounter(160)}},   // coffee grinder
    {206, {190, 130}, {-520, OnCounter(130)}},  // cake stand
    {207, {150, 100}, {-700, OnCounter(100)}},  // radio
    {208, {1800, 90}, {0, kLightsY}},           // fairy lights, along the counter's front
    {209, {130, 180}, {-880, 300}},             // hanging plant
    {210, {110, 130}, {-720, 40}},              // coffee poster
    {211, {460, 90}, {430, 372}},               // bunting
    {212, {100, 75}, {500, OnCounter(75)}},     // books
    {213, {90, 110}, {420, OnCounter(110)}},    // lucky cat
    {214, {90, 130}, {260, OnCounter(130)}},    // flower vase
    {215, {140, 120}, {-190, 385}},             // neon heart
    {216, {90, 110}, {-340, OnCounter(110)}},   // cookie jar
    {217, {90, 110}, {120, OnCounter(110)}},    // tip jar
}};

// The customer's show for a turned-away order: their put-out faces and a puff by the head.
TurnAwayShow* BuildTurnAway(GameObject* customer, GameMngr& game) {
    auto* show = customer->AddComponent<TurnAwayShow>();
    show->idle = customer->GetComponent<CustomerIdle>();
    for (const GameMngr::Reactions& faces : game.reactions)
        show->unhappy.push_back(faces[static_cast<std::size_t>(GameMngr::Reaction::Unhappy)]);
    GameObject* puff = K::Node("Puff", customer, kPuffAt);
    K::Picture(puff, CustomerArt::Puff(), kPuffSize);
    puff->SetActive(false);
    show->o_Puff = puff;
    return show;
}

}  // namespace

void BuildGameLobby(GameObject* canvas, GameMngr& game, UIMngr& ui) {
    GameObject* lobby = K::Node("P_Order", canvas);

    K::Art("Wall", lobby, "lobby_wall", kScreen);

    GameObject* customer =
        K::Node("Customer", lobby, {kCustomerX, kCustomerStandY - kCustomerEnter});
    K::Picture(customer, game.customers.empty() ? nullptr : game.customers.front(), kCustomerSize)
        ->preserveAspect = true;
    game.o_Customer = customer;
    BuildCustomerIdle(customer, game);
    TurnAwayShow* turnAway = BuildTurnAway(customer, game);

    K::Art("Counter", lobby, "counter", kCounterSize, {0, kCounterY});

    // Bought decorations show here; every one is hidden until the save lists it.
    GameObject* deco = K::Node("Deco", lobby);
    for (const DecoSpot& spot : kDeco) {
        Image* piece = K::Art(std::to_string(spot.id), deco, "deco_" + std::to_string(spot.id),
                              spot.size, spot.at);
        piece->preserveAspect = true;
        piece->gameObject()->SetActive(false);
    }

    // The served cup goes over the counter and the decorations, under the bubble.
    BuildServedCup(lobby, ui);

    // The bubble: first child the speech, then the order buttons.
    GameObject* bubble =
        K::Node("Conversation", lobby, {kBubbleOutWorldX * Canvas::kUnitsPerWorld, kBubbleY});
    K::Picture(bubble, GameSceneArt::Load("bubble", Canvas::ToWorld(kBubbleSize)), kBubbleSize);
    GameObject* speech = K::Node("Text", bubble, kSpeechAt);
    TextLabel* words = K::Label(speech, "", kSpeechFont, kSpeechSize, K::kDark);
    words->lineSpacing = 1.1f;
    game.o_Conversation = bubble;

    GameObject* buttons = K::Node("_BtnWrap", bubble, {0, kButtonsY});
    Button* ok =
        K::PillButton("Btn_OK", buttons, kOkAt, kOkSize, K::kMint, kKeyTakeOrder, "icon_check");
    ok->onClick = [] {
        if (UIMngr* ui = UIMngr::Instance()) ui->ChangePlace(false);
    };
    Button* no = K::RoundButton("Btn_NO", buttons, kNoAt, kNoSize, "icon_cross", K::kRose);
    Ref<TurnAwayShow> show = turnAway;
    no->onClick = [show] {
        GameMngr* g = GameMngr::Instance();
        if (!g) return;
        // The show goes with the departure the rejection starts, and only with one.
        const bool leaving = g->isCorunning;
        g->RejectOrder();
        if (!leaving && g->isCorunning)
            if (TurnAwayShow* s = show.Get()) s->Play();
    };
    // Turning customers away is a privilege of the fully decorated café.
    no->gameObject()->SetActive(false);
    buttons->SetActive(false);
    game.o_BtnWrap = buttons;
}
