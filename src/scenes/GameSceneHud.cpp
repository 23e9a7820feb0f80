// The heads-up display along the top of the screen (day, money, the day's and the cup's gauges,
// the four round buttons) and the work area's overlay "P_Cooking" (the place's title and dots,
// the moves, the serve button, the order ticket and the notices), in canvas units.
#include <memory>
#include <string>
#include <utility>

#include "data/Ingredients.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "scenes/ShopArt.h"
#include "service/GameMngr.h"
#include "ui/AlertMngr.h"
#include "ui/LangMngr.h"
#include "ui/PlayerChoices.h"
#include "ui/SettingController.h"
#include "ui/TicketRecipe.h"
#include "ui/UIMngr.h"

namespace {

using K = GameSceneKit;

constexpr float kHudY = 488.f;
constexpr Vec2 kDayAt{-800, kHudY};
constexpr Vec2 kDaySize{220, 76};
constexpr Vec2 kDayGaugeAt{-565, kHudY};
constexpr Vec2 kDayGaugeSize{230, 34};
constexpr Vec2 kMoneyAt{-255, kHudY};
constexpr Vec2 kMoneySize{300, 76};
constexpr Vec2 kCupGaugeAt{-50, kHudY};
constexpr float kCupGauge = 80.f;
constexpr float kHudButton = 92.f;
constexpr float kHudButtonsX = 500.f, kHudButtonStep = 120.f;

// The work area's overlay.
constexpr float kTitleY = 394.f;
constexpr Vec2 kTitleSize{440, 82};
constexpr float kDotsY = 336.f;
constexpr float kDotStep = 52.f;  // the marker steps this far per place
constexpr float kDotFirst = -104.f;
constexpr float kDot = 20.f, kMarker = 30.f;
constexpr float kMoveX = 300.f, kMoveY = 388.f, kMoveButton = 96.f;
constexpr Vec2 kServeAt{400, kMoveY};
constexpr Vec2 kServeSize{270, 96};
// Its left edge where it always was, its top a little higher, just under the heads-up display:
// wide enough for a recipe of five pictures in a row, tall enough for a long name in two lines
// above it, and its torn edge still clear of the dispenser at the coffee place.
constexpr Vec2 kTicketAt{-675, 310};
constexpr Vec2 kTicketSize{460, 272};
// Below the tape across the ticket's top (its lower edge is 42 units down), then the drink's name
// in up to two caption lines and the extras, clear of one another and of the torn edge.
constexpr float kTicketHeadY = 80.f, kTicketMenuY = 22.f, kTicketAddedY = -70.f;
constexpr Vec2 kTicketMenu{400, 74};
// Between the wall shelf and the empty row on the counter, so it hides neither, and above the
// short messages' place.
constexpr Vec2 kNoticeAt{0, -115};
constexpr Vec2 kNoticeSize{860, 150};
constexpr Vec2 kNoticePlaceAt{0, -300};

constexpr int kKeyServe = 202;
constexpr int kKeyTicket = 204;
constexpr int kKeyNoSyrup = 215;
constexpr int kKeyNoPowder = 216;
constexpr int kKeyTimeUp = 670;
constexpr int kKeyRecipeHint = 725;

// The recipe under the drink's name: one row of up to five pictures, two smaller rows beyond.
constexpr float kRecipeY = -64.f;
constexpr float kUnitPicture = 76.f;
constexpr float kUnitStep = 92.f;
constexpr std::size_t kUnitsInRow = 5;
constexpr float kTwoRowsScale = 0.48f, kTwoRowsY = 24.f;
constexpr float kPip = 14.f, kPipStep = 18.f, kPipsY = -37.f;
constexpr float kBadge = 32.f;
// The cue that the folded recipe comes back on a press, on the torn edge's right.
constexpr Vec2 kHintAt{150, -128};
constexpr Vec2 kHintSize{150, 44};

// The badge a move shows while a station holds the place: a small padlock at its upper right,
// on a caramel ring so it reads as locked, not as one more icon.
constexpr float kHeldBadge = 50.f;
// The time's-up mark stamped across the ticket's upper right corner, tilted like a hand stamp,
// clear of the drink's name and its recipe (which the player still needs).
constexpr Vec2 kTimeUpAt{176, 96};
constexpr Vec2 kTimeUpSize{210, 56};
constexpr float kTimeUpTilt = 8.f;
constexpr Color kInkRed = Color::FromBytes(217, 83, 79);

// What a unit of the recipe looks like on the ticket: the shop's picture of what it sells, the
// stations' own pictures for what they pour (ice, a shot, the dispenser's drinks, the steamed
// milk's pitcher); a ground unit is its whole fruit or ice, marked by the blender's badge.
std::shared_ptr<Sprite> UnitPicture(Ingredients unit) {
    namespace B = IngredientBlock;
    const Vec2 size = Canvas::ToWorld({kUnitPicture, kUnitPicture});
    int code = ToInt(unit);
    if (code == ToInt(Ingredients::ICE_GROUND) ||
        (code > B::kFruit && code < B::kSyrup && code % 2 == 0))
        --code;
    switch (static_cast<Ingredients>(code)) {
        case Ingredients::ICE:
            return GameSceneArt::Load("ice_load", size);
        case Ingredients::COFFEE:
            return GameSceneArt::Make(
                GameSceneArt::Open(80, 80) +
                    "<path d='M12 20 H60 L54 70 Q52 76 46 76 H26 Q20 76 18 70 Z' fill='#fffaf0' "
                    "stroke='#4a3426' stroke-width='6' stroke-linejoin='round'/>"
                    "<path d='M17 30 H55 L51 66 Q50 70 45 70 H27 Q23 70 22 66 Z' "
                    "fill='#6f4e37'/><path d='M60 30 q16 0 14 16 q-2 12 -16 12' fill='none' "
                    "stroke='#4a3426' stroke-width='6' stroke-linejoin='round'/></svg>",
                size, "ticket_coffee");
        case Ingredients::WATER:
            return GameSceneArt::Load("drink_water", size);
        case Ingredients::MILK:
            return GameSceneArt::Load("drink_milk", size);
        case Ingredients::SODA:
            return GameSceneArt::Load("drink_soda", size);
        case Ingredients::MILK_STEAMED:
            return GameSceneArt::Load("pitcher", size);
        default:
            return ShopArt::Ingredient(code);
    }
}

// One picture of the recipe with its count above right, its ticks below, and its badges.
TicketRecipe::Slot UnitSlot(GameObject* recipe, std::size_t i) {
    TicketRecipe::Slot slot;
    GameObject* root = K::Node("Unit_" + std::to_string(i), recipe);
    slot.root = root;
    Image* picture =
        K::Picture(K::Node("Picture", root, {0, 9}), nullptr, {kUnitPicture, kUnitPicture});
    picture->preserveAspect = true;
    slot.picture = picture;
    slot.count = K::Label(K::Node("Count", root, {kUnitPicture / 2 - 2, kUnitPicture / 2 - 6}), "",
                          30.f, {40, 36}, K::kDark, true);
    for (std::size_t p = 0; p < TicketRecipe::kPips; ++p) {
        slot.pips[p] = K::Flat(K::Node("Pip_" + std::to_string(p), root, {0, kPipsY}), {kPip, kPip},
                               K::kLatte, kPip / 2);
    }
    GameObject* extra = K::Node("Extra", root, {-kUnitPicture / 2 + 12, kUnitPicture / 2});
    K::Flat(extra, {kBadge, kBadge}, K::kCaramel, kBadge / 2);
    K::Label(K::Node("Plus", extra, {0, 2}), "+", 30.f, {kBadge, kBadge + 8}, Color::White(), true);
    slot.extra = extra;
    GameObject* ground = K::Node("Ground", root, {kUnitPicture / 2 - 4, -8});
    K::Flat(ground, {kBadge + 4, kBadge + 4}, K::kPaper, (kBadge + 4) / 2);
    K::Art("Jug", ground, "blender_jug", {kBadge - 6, kBadge});
    slot.ground = ground;
    GameObject* done = K::Node("Done", root, {0, 9});
    K::Flat(done, {kBadge + 6, kBadge + 6}, K::kMintDark, (kBadge + 6) / 2);
    K::Art("Check", done, "icon_check", {kBadge - 6, kBadge - 6});
    done->SetActive(false);
    slot.done = done;
    root->SetActive(false);
    return slot;
}

void BuildTicket(GameObject* cooking, GameMngr& game) {
    GameObject* ticket = K::Node("Ticket", cooking, kTicketAt);
    K::Picture(ticket, GameSceneArt::Load("ticket", Canvas::ToWorld(kTicketSize)), kTicketSize,
               true);
    K::KeyLabel(K::Node("Head", ticket, {0, kTicketHeadY}), kKeyTicket, 26.f, {260, 40},
                K::kCaramel, true);
    game.txtMenu = K::Label(K::Node("txtMenu", ticket, {0, kTicketMenuY}), "", 34.f, kTicketMenu,
                            K::kDark, true);
    TextLabel* added = K::Label(K::Node("txtMenuAdded", ticket, {0, kTicketAddedY}), "", 26.f,
                                {400, 100}, K::kCoffee, false, TextAlignment::UpperCenter);
    added->lineSpacing = 1.05f;
    game.txtMenuAdded = added;

    auto* help = ticket->AddComponent<TicketRecipe>();
    help->txtMenuAdded = added;
    help->pictureOf = UnitPicture;
    help->tickedColor = K::kMintDark;
    help->todoColor = Color{K::kCoffee.r, K::kCoffee.g, K::kCoffee.b, 0.35f};
    help->pipStep = kPipStep;
    help->placeOf = [](std::size_t i, std::size_t n) -> std::pair<Vec2, float> {
        if (n <= kUnitsInRow) {
            const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * kUnitStep;
            return {{x, 0}, 1.f};
        }
        const std::size_t perRow = (n + 1) / 2;
        const std::size_t row = i / perRow, col = i % perRow;
        const std::size_t inRow = row == 0 ? perRow : n - perRow;
        const float step = kUnitStep * kTwoRowsScale * 1.1f;
        const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * step;
        return {{x, row == 0 ? kTwoRowsY : -kTwoRowsY}, kTwoRowsScale};
    };
    GameObject* recipe = K::Node("Recipe", ticket, {0, kRecipeY});
    for (std::size_t i = 0; i < TicketRecipe::kSlots; ++i) help->slots[i] = UnitSlot(recipe, i);
    recipe->SetActive(false);
    help->o_Recipe = recipe;

    GameObject* hint = K::Node("RecipeHint", ticket, kHintAt);
    // A parent draws before its children, so the shadow and the face are both children.
    K::Flat(K::Node("Shadow", hint, {0, -4}), kHintSize, K::kShadow, kHintSize.y / 2);
    K::Flat(K::Node("Face", hint), kHintSize, K::kButter, kHintSize.y / 2);
    K::Art("Icon", hint, "icon_book", {30, 30}, {-kHintSize.x / 2 + 26, 0});
    K::KeyLabel(K::Node("Text", hint, {16, 1}), kKeyRecipeHint, 22.f,
                {kHintSize.x - 56, kHintSize.y - 8}, K::kDark, true);
    hint->SetActive(false);
    help->o_Hint = hint;

    // A press anywhere on the ticket opens or folds the recipe, where the player's choice lets it.
    auto* press = ticket->AddComponent<Button>();
    press->transition = Button::Transition::None;
    Ref<TicketRecipe> self = help;
    press->onClick = [self] {
        if (TicketRecipe* t = self.Get()) t->Press();
    };

    // Shown by the countdown once the order is late.
    GameObject* late = K::Node("TimeUp", ticket, kTimeUpAt);
    late->SetLocalEulerAngles({0, 0, kTimeUpTilt});
    K::Flat(late, kTimeUpSize, kInkRed, 18);
    K::Flat(K::Node("Inner", late), {kTimeUpSize.x - 14, kTimeUpSize.y - 14}, K::kPaper, 12);
    K::KeyLabel(K::Node("Text", late, {0, 2}), kKeyTimeUp, 30.f,
                {kTimeUpSize.x - 36, kTimeUpSize.y - 18}, kInkRed, true);
    late->SetActive(false);
}

// A move's badge for a place that cannot be left yet; hidden until then.
void HeldBadge(Button* move, Vec2 at) {
    GameObject* badge = K::Node("Held", move->gameObject(), at);
    K::Flat(badge, {kHeldBadge, kHeldBadge}, K::kCaramel, kHeldBadge / 2);
    K::Flat(K::Node("Face", badge), {kHeldBadge - 8, kHeldBadge - 8}, K::kPaper, kHeldBadge / 2);
    K::Art("Lock", badge, "icon_lock", {kHeldBadge - 14, kHeldBadge - 14});
    badge->SetActive(false);
}

void ShowBackdrop() {
    if (GameObject* back = SettingController::Backdrop()) back->SetActive(true);
}

GameObject* Any(const std::string& name) {
    for (GameObject* go : World::Current()->FindAll(name, false)) return go;
    return nullptr;
}

// --- the relaxed pace's mark ---
// Beside the cup's gauge while orders run untimed, so the player sees why no countdown comes.
// The settings panel shows and hides it as the choice changes.
constexpr Vec2 kPaceMarkAt{215, kHudY};
constexpr Vec2 kPaceMarkSize{260, 76};
constexpr float kPaceMarkIcon = 50.f;
constexpr int kKeyPaceMark = 814;

void BuildPaceMark(GameObject* hud) {
    GameObject* mark = K::Node(SettingController::kPaceMarkName, hud, kPaceMarkAt);
    K::Card(mark, kPaceMarkSize, kPaceMarkSize.y / 2, K::kMint, K::kDark);
    const float iconX = -kPaceMarkSize.x / 2 + 14 + kPaceMarkIcon / 2;
    K::Art("Icon", mark, "icon_relaxed", {kPaceMarkIcon, kPaceMarkIcon}, {iconX, 2});
    const float textLeft = iconX + kPaceMarkIcon / 2 + 4, textRight = kPaceMarkSize.x / 2 - 16;
    K::KeyLabel(K::Node("Text", mark, {(textLeft + textRight) / 2, 2}), kKeyPaceMark, 28.f,
                {textRight - textLeft, kPaceMarkSize.y - 12}, K::kDark, true);
    mark->SetActive(PlayerChoices::RelaxedPace());
}

void BuildTopBar(GameObject* canvas, UIMngr& ui) {
    GameObject* hud = K::Node("HUD", canvas);

    // Day: a caramel badge, and beside it the day's four orders as a gauge.
    GameObject* day = K::Node("Txt_Day", hud, kDayAt);
    K::Card(day, kDaySize, kDaySize.y / 2, K::kCaramel, K::kDark);
    ui.txt_Day = K::Label(K::Node("Text", day, {0, 2}), "DAY 1", 40.f,
                          {kDaySize.x - 30, kDaySize.y - 16}, Color::White(), true);
    GameObject* gauge = K::Node("DayGauge", hud, kDayGaugeAt);
    K::Flat(K::Node("Shadow", gauge, {0, -5}), kDayGaugeSize, K::kShadow, kDayGaugeSize.y / 2);
    K::Flat(gauge, kDayGaugeSize, K::kDark, kDayGaugeSize.y / 2);
    const Vec2 inner{kDayGaugeSize.x - 12, kDayGaugeSize.y - 12};
    K::Flat(K::Node("Track", gauge), inner, K::kLatte, inner.y / 2);
    Image* dayFill = K::Flat(K::Node("amountDay", gauge), inner, K::kButter, inner.y / 2);
    dayFill->fillMethod = FillMethod::Horizontal;
    dayFill->fillAmount = 0;
    ui.amountDay = dayFill;
    for (int i = 1; i < GameMngr::MAX_ORDER; ++i)
        K::Flat(K::Node("Tick", gauge,
                        {-inner.x / 2 + inner.x * static_cast<float>(i) / GameMngr::MAX_ORDER, 0}),
                {4, inner.y}, Color{K::kDark.r, K::kDark.g, K::kDark.b, 0.35f}, 2);
    K::Art("Star", gauge, "icon_star", {54, 54}, {kDayGaugeSize.x / 2 + 8, 4});

    // Money, with a coin.
    GameObject* money = K::Node("Money", hud, kMoneyAt);
    K::Card(money, kMoneySize, kMoneySize.y / 2, K::kPaper, K::kDark);
    K::Art("Coin", money, "icon_coin", {62, 62}, {-kMoneySize.x / 2 + 44, 0});
    ui.txt_Money = K::Label(K::Node("txt_Money", money, {24, 2}), "0", 40.f,
                            {kMoneySize.x - 100, kMoneySize.y - 16}, K::kCoffee, true);

    // The cup's gauge: a ring that fills round a cup.
    GameObject* cup = K::Node("CupGauge", hud, kCupGaugeAt);
    K::Flat(K::Node("Shadow", cup, {0, -6}), {kCupGauge, kCupGauge}, K::kShadow, kCupGauge / 2);
    K::Flat(cup, {kCupGauge, kCupGauge}, K::kDark, kCupGauge / 2);
    K::Flat(K::Node("Track", cup), {kCupGauge - 12, kCupGauge - 12}, K::kLatte, kCupGauge / 2);
    Image* cupFill = K::Flat(K::Node("amountCup", cup), {kCupGauge - 12, kCupGauge - 12}, K::kMint,
                             kCupGauge / 2);
    cupFill->fillMethod = FillMethod::Radial360;
    cupFill->fillAmount = 0;
    ui.amountCup = cupFill;
    K::Flat(K::Node("Hole", cup), {kCupGauge - 30, kCupGauge - 30}, K::kPaper, kCupGauge / 2);
    K::Art("Icon", cup, "icon_cup", {40, 40});

    // The round buttons on the right.
    auto at = [](int i) {
        return Vec2{kHudButtonsX + kHudButtonStep * static_cast<float>(i), kHudY};
    };
    K::RoundButton("Btn_Ad", hud, at(0), kHudButton, "icon_ad", K::kButter)->onClick = [] {
        if (UIMngr* u = UIMngr::Instance()) u->ShowAdConfirm();
    };
    K::RoundButton("Btn_MenuBook", hud, at(1), kHudButton, "icon_book", K::kMint)->onClick = [] {
        if (GameObject* book = Any("MenuBook")) {
            ShowBackdrop();
            book->SetActive(true);
        }
    };
    K::RoundButton("Btn_Tuto", hud, at(2), kHudButton, "icon_help", K::kRose)->onClick = [] {
        GameMngr* g = GameMngr::Instance();
        if (!g || !g->o_Tuto_P) return;
        g->PauseGame();
        ShowBackdrop();
        g->o_Tuto_P->SetActive(true);
    };
    K::RoundButton("Btn_Setting", hud, at(3), kHudButton, "icon_gear", K::kLatte)->onClick = [] {
        if (GameObject* panel = Any("Pn_Setting"))
            if (auto* settings = panel->GetComponent<SettingController>()) {
                ShowBackdrop();
                settings->Open();
            }
    };

    BuildPaceMark(hud);
}

void BuildCooking(GameObject* canvas, GameMngr& game, UIMngr& ui) {
    GameObject* cooking = K::Node("P_Cooking", canvas);
    cooking->SetActive(false);

    // The order ticket pinned at the top left, so the player keeps the order in sight.
    BuildTicket(cooking, game);

    // The place's title with its dots.
    GameObject* title = K::Node("Title", cooking, {0, kTitleY});
    K::Card(title, kTitleSize, kTitleSize.y / 2, K::kPaper, K::kDark);
    ui.o_TitleTxt =
        K::Label(K::Node("o_TitleTxt", title, {0, 2}), LangMngr::Get(UIMngr::titleKeys[0]), 40.f,
                 {kTitleSize.x - 40, kTitleSize.y - 16}, K::kCoffee, true);
    GameObject* dots = K::Node("TitleDots", cooking, {0, kDotsY});
    K::Flat(K::Node("Back", dots), {4 * kDotStep + 44, 36}, Color{1, 1, 1, 0.55f}, 18);
    for (int i = 0; i < 5; ++i)
        K::Flat(K::Node("Dot_" + std::to_string(i), dots,
                        {kDotFirst + kDotStep * static_cast<float>(i), 0}),
                {kDot, kDot}, K::kLatte, kDot / 2);
    GameObject* marker = K::Node("o_TitleDot", dots, {kDotFirst, 0});
    K::Flat(marker, {kMarker, kMarker}, K::kCaramel, kMarker / 2);
    ui.o_TitleDot = marker;

    // Moves: previous starts greyed (place 0), serve starts hidden (only place 4 shows it).
    Button* prev = K::RoundButton("Btn_Prev", cooking, {-kMoveX, kMoveY}, kMoveButton, "icon_left",
                                  K::kButter);
    prev->onClick = [] {
        if (UIMngr* u = UIMngr::Instance()) u->Move(true);
    };
    prev->interactable = false;
    Button* next = K::RoundButton("Btn_Next", cooking, {kMoveX, kMoveY}, kMoveButton, "icon_right",
                                  K::kButter);
    next->onClick = [] {
        if (UIMngr* u = UIMngr::Instance()) u->Move(false);
    };
    GameObject* serveWrap = K::Node("ServeWrap", cooking, kServeAt);
    Button* serve = K::PillButton("Btn_Serve", serveWrap, {0, 0}, kServeSize, K::kMint, kKeyServe,
                                  "icon_bell", K::kDark);
    serve->onClick = [] {
        if (UIMngr* u = UIMngr::Instance()) u->Move(false);
    };
    serveWrap->SetActive(false);
    ui.btn_Move = {prev, next, serve};
    const float corner = kMoveButton / 2 - 8;
    HeldBadge(prev, {corner, corner});
    HeldBadge(next, {corner, corner});
    HeldBadge(serve, {kServeSize.x / 2 - 14, kServeSize.y / 2 - 8});

    // Notices for the places that have nothing to offer yet.
    auto notice = [&](const std::string& name, int key) {
        GameObject* go = K::Node(name, cooking, kNoticeAt);
        K::Card(go, kNoticeSize, 40.f, K::kPaper, K::kDark);
        K::Art("Icon", go, "icon_shop", {90, 90}, {-kNoticeSize.x / 2 + 80, 0});
        K::KeyLabel(K::Node("Text", go, {50, 0}), key, 38.f,
                    {kNoticeSize.x - 200, kNoticeSize.y - 30}, K::kCoffee, true);
        go->SetActive(false);
        return go;
    };
    ui.AlertTxt = {notice("Notice_Syrup", kKeyNoSyrup), notice("Notice_Powder", kKeyNoPowder)};

    // The short messages' own place, in the lobby, the work area and the shop alike: low on the
    // screen, where no title, tab or heading stands, above the banner and the shop's next button.
    K::Node(AlertMngr::kNoticePlace, canvas, kNoticePlaceAt);
}

}  // namespace

void BuildGameHud(GameObject* canvas, GameMngr& game, UIMngr& ui) {
    BuildCooking(canvas, game, ui);
    BuildTopBar(canvas, ui);
}
