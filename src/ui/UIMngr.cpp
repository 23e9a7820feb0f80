#include "ui/UIMngr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "platform/SettingsStore.h"
#include "service/GameMngr.h"
#include "stations/CupController.h"
#include "stations/InitController.h"
#include "ui/AlertMngr.h"
#include "ui/Celebration.h"
#include "ui/LangMngr.h"
#include "ui/MenuItem.h"
#include "ui/MenuMngr.h"
#include "ui/PlayerChoices.h"
#include "ui/ScreenSlide.h"
#include "ui/ServeShow.h"
#include "ui/SoundMngr.h"

namespace {

// The place that ends an order: stepping on from it serves the cup.
constexpr std::int16_t kLastPlace = 4;
constexpr std::int16_t kPlaceCount = 5;
constexpr std::int16_t kCupPlace = 3;
// Places whose panel carries an initialiser run on the first arrival of an order.
constexpr std::int16_t kFruitPlace = 0;
constexpr std::int16_t kSyrupPlace = 1;
constexpr std::int16_t kPowderPlace = 2;

// Ingredient codes of the syrups and the powders: owning none leaves the place empty.
constexpr std::int32_t kFirstSyrup = 15, kLastSyrup = 21;
constexpr std::int32_t kFirstPowder = 22, kLastPowder = 29;

// The marker under the row of five dots, in local x: one dot is 52 units from the next, and a
// serve parks it one dot left of place 0 so the step to place 0 lands it on -104.
constexpr float kDotStep = 52.f;
constexpr float kDotBeforeFirst = -156.f;

// Each order begun today fills a quarter of the day gauge.
constexpr float kDayGaugePerOrder = 0.25f;
constexpr float kGaugeSeconds = 0.5f;

constexpr float kFadeSeconds = 1.5f;
constexpr float kFadeHoldSeconds = 0.5f;
constexpr float kBannerLife = 3.f;

constexpr int kAdOfferKey = 427;

// A move that cannot be taken now is drawn faded.
constexpr float kDimmedAlpha = 0.4f;
constexpr const char* kAdKey = "ad";

void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
void SetShown(const Ref<GameObject>& go, bool shown) {
    SetShown(go.Get(), shown);
}

GameObject* ObjectOf(const Ref<Button>& button) {
    Button* b = button.Get();
    return b ? b->gameObject() : nullptr;
}
GameObject* GroupOf(const Ref<Button>& button) {
    GameObject* go = ObjectOf(button);
    return go ? go->parent() : nullptr;
}
bool Shown(const Ref<Button>& button) {
    GameObject* go = ObjectOf(button);
    return go && go->shown();
}

// A scene object by name, shown or not (the shown one first).
GameObject* FindAnywhere(const std::string& name) {
    World* world = World::Current();
    if (GameObject* shown = world->Find(name)) return shown;
    std::vector<GameObject*> all = world->FindAll(name, false);
    return all.empty() ? nullptr : all.front();
}

bool OwnsAny(const SaveData& save, std::int32_t first, std::int32_t last) {
    return std::any_of(save.ingrList.begin(), save.ingrList.end(),
                       [&](std::int32_t id) { return id >= first && id <= last; });
}

// The medal stage a count reached on its way from `before` to `after` (0 bronze, 1 silver, 2 the
// gold medal for sale), or -1 when it crossed none.
int MedalReached(std::int32_t before, std::int32_t after) {
    constexpr std::array<std::int32_t, 3> kSteps{MenuItem::kBronze, MenuItem::kSilver,
                                                 MenuItem::kGold};
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        if (before < kSteps[i] && after >= kSteps[i]) return static_cast<int>(i);
    return -1;
}

std::int32_t ServeCount(std::int32_t no) {
    const std::int32_t* count = DataReader::GetData().cntDic.Find(no);
    return count ? *count : 0;
}

// Fades every picture of a control, or brings it back (its own look for a press stays the
// button's), leaving out what lies under `keep`. Each picture keeps its own alpha (a soft shadow
// stays soft): the fade multiplies it and the return divides it out again.
void Dim(GameObject* control, bool dimmed, const GameObject* keep) {
    if (!control) return;
    std::vector<Image*> images;
    control->GetComponentsInChildren<Image>(images, true);
    for (Image* image : images) {
        if (keep && (image->gameObject() == keep || image->gameObject()->IsChildOf(keep))) continue;
        image->color.a =
            dimmed ? image->color.a * kDimmedAlpha : std::min(1.f, image->color.a / kDimmedAlpha);
    }
}

// The menu book, built on the first day of the scene and refreshed at every other.
void BuildMenuBook() {
    if (MenuMngr* book = MenuMngr::Instance())
        book->SetMenuUI();
    else
        Log::Warning("UIMngr: no menu book in this scene");
}

}  // namespace

void UIMngr::Awake() {
    if (instance != nullptr && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void UIMngr::Start() {
    StartDay();
}

void UIMngr::Update() {
    const GameMngr* gm = GameMngr::Instance();
    GameObject* cooking = canvas ? canvas->Find("P_Cooking") : nullptr;
    if (!gm || !cooking || !cooking->shown()) {
        RequestFrames(false);
        return;
    }
    ShowMovesHeld(!gm->CanLeave(curIdx));
}

void UIMngr::ShowMovesHeld(bool held) {
    // While held, the loop keeps polling at the calm rate: the work often ends in a frame that
    // draws nothing new, and a loop gone still would leave the arrows looking held.
    RequestFrames(held, true);
    // Only what changed is touched, so a place at rest costs nothing to draw.
    for (std::size_t i = 0; i < btn_Move.size(); ++i) {
        Button* move = btn_Move[i].Get();
        if (!move) continue;
        const MoveLook look{held || !move->interactable, held};
        if (look.dimmed == m_moveLooks[i].dimmed && look.held == m_moveLooks[i].held) continue;
        GameObject* badge = move->gameObject()->Find("Held");
        if (look.dimmed != m_moveLooks[i].dimmed) Dim(move->gameObject(), look.dimmed, badge);
        m_moveLooks[i] = look;
        // The badge says why: the place is busy, not the end of the row.
        if (badge) badge->SetActive(look.held);
    }
}

void UIMngr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string UIMngr::FormatMoney(long long amount) {
    if (amount == 0) return "0";
    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    unsigned long long magnitude = amount < 0 ? 0ull - static_cast<unsigned long long>(amount)
                                              : static_cast<unsigned long long>(amount);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (amount < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void UIMngr::StartDay() {
    // 1. The day gauge starts empty, and the settlement's button counts from nothing.
    if (Image* day = amountDay.Get()) day->fillAmount = 0;
    nextCnt = 0;

    // 2. The banner, then the first customer.
    StartRoutine("StartDayCo", StartDayCo());

    // 3. Day and money.
    SetHud();

    // 4. The menu book, from the catalog and the save.
    BuildMenuBook();

    // 5. What the shop has put up.
    SetDeco();
}

Routine UIMngr::StartDayCo() {
    // 1.
    co_await Wait(1.f);

    // 2. The banner over the counter, for three seconds.
    if (GameObject* lobby = FindAnywhere("P_Order")) {
        if (GameObject* banner = World::Current()->Instantiate(p_StartDay, lobby)) {
            if (auto* label = banner->GetComponentInChildren<TextLabel>(true))
                label->SetText("DAY " + std::to_string(DataReader::GetData().day));
            Destroy(banner, kBannerLife);
        }
    } else {
        Log::Error("UIMngr: no \"P_Order\" for the day banner");
    }

    // 3.
    co_await Wait(1.f);

    // 4. The day itself: cup, stations and the first customer.
    if (GameMngr* gm = GameMngr::Instance())
        gm->StartDay();
    else
        Log::Error("UIMngr: no game manager to start the day");
}

void UIMngr::SetHud() {
    if (TextLabel* day = txt_Day.Get())
        day->SetText("DAY " + std::to_string(DataReader::GetData().day));
    SetMoney();
}

void UIMngr::SetMoney() {
    if (TextLabel* money = txt_Money.Get())
        money->SetText(FormatMoney(DataReader::GetData().money));
}

void UIMngr::Move(bool isPrev) {
    GameMngr* gm = GameMngr::Instance();
    if (!gm) {
        Log::Error("UIMngr: no game manager; the place stays");
        return;
    }

    // 1. Nothing may be under way where the player stands.
    if (!gm->CheckMove(curIdx)) return;

    // 2.
    SetShown(Panels[static_cast<std::size_t>(curIdx)], false);
    bool served = false;
    SetShown(gm->o_DropCup, true);

    if (isPrev) {
        // 3. Back one place; the first place has nothing before it.
        curIdx = static_cast<std::int16_t>(curIdx - 1);
        if (curIdx <= 0) {
            curIdx = 0;
            if (Button* prev = btn_Move[0].Get()) prev->interactable = false;
        }
        if (!Shown(btn_Move[1])) SetShown(ObjectOf(btn_Move[1]), true);
        if (Shown(btn_Move[2])) SetShown(GroupOf(btn_Move[2]), false);
    } else {
        // 4. On one place; on from the last one serves the cup.
        curIdx = static_cast<std::int16_t>(curIdx + 1);
        if (curIdx >= kPlaceCount) {
            // The countdown belongs to the order just served.
            if (GameObject* countdown = timer.Get()) Destroy(countdown);
            timer = nullptr;
            curIdx = 0;
            if (Button* prev = btn_Move[0].Get()) prev->interactable = false;
            SetShown(ObjectOf(btn_Move[1]), true);
            SetShown(GroupOf(btn_Move[2]), false);
            // Grade, pay, and prepare the next order (which renews checkStep); the cup as served
            // goes on to the customer.
            ServeShow::Served shown;
            if (GameMngr::g_Cup) {
                shown.units = GameMngr::g_Cup->list;
                shown.capacity = GameMngr::g_Cup->capacity;
            }
            shown.iced = gm->g_Order.isIce;
            shown.gold = DataReader::GetData().isClear;
            const std::int32_t no = gm->g_Order.coffee.no;
            const std::int32_t before = ServeCount(no);
            gm->Finish();
            served = true;
            shown.grade = gm->lastGrade;
            shown.medal = MedalReached(before, ServeCount(no));
            if (const Coffee* item = GameMngr::g_Menu.Find(no)) shown.drink = item->GetName();
            if (ServeShow* show = serveShow.Get()) show->Play(std::move(shown));
            // Parked left of place 0; the relative step of 7 below brings it onto place 0.
            if (GameObject* dot = o_TitleDot.Get()) Tweens::MoveLocalX(dot, kDotBeforeFirst, 0);
            ChangePlace(true);
        } else {
            if (Button* prev = btn_Move[0].Get()) prev->interactable = true;
        }
        if (curIdx >= kLastPlace) {
            SetShown(ObjectOf(btn_Move[1]), false);
            SetShown(GroupOf(btn_Move[2]), true);
            SetShown(gm->o_DropCup, false);
        }
    }

    // 5. The place slides in from the side the player moves towards (after a serve the lobby
    // slides in instead).
    SetShown(Panels[static_cast<std::size_t>(curIdx)], true);
    if (!served)
        ScreenSlide::In(Panels[static_cast<std::size_t>(curIdx)].Get(),
                        {(isPrev ? -1.f : 1.f) * Camera::WorldWidth(), 0, 0});

    // 6. The cup is dragged only at the coffee machine and the dispenser.
    if (GameObject* cup = gm->o_Cup.Get())
        if (auto* drag = cup->GetComponent<CupController>()) drag->SetEnabled(curIdx == kCupPlace);

    // 7. Zero-duration and relative, so after a serve it lands on top of the park above.
    if (GameObject* dot = o_TitleDot.Get())
        Tweens::MoveLocalX(dot, isPrev ? -kDotStep : kDotStep, 0).SetRelative();

    // 8.
    if (TextLabel* title = o_TitleTxt.Get())
        title->SetText(LangMngr::Get(titleKeys[static_cast<std::size_t>(curIdx)]));

    // 9.
    SoundMngr::Play(Sound::MOVE);

    // 10-12. A notice on a place that the save left empty.
    SetShown(AlertTxt[0], false);
    SetShown(AlertTxt[1], false);
    const SaveData& save = DataReader::GetData();
    if (curIdx == kSyrupPlace && !OwnsAny(save, kFirstSyrup, kLastSyrup))
        SetShown(AlertTxt[0], true);
    if (curIdx == kPowderPlace && !OwnsAny(save, kFirstPowder, kLastPowder))
        SetShown(AlertTxt[1], true);

    // 13. The first arrival of an order prepares the place.
    bool& visited = checkStep[static_cast<std::size_t>(curIdx)];
    if (visited) return;
    visited = true;
    if (curIdx == kFruitPlace || curIdx == kCupPlace)
        if (GameObject* panel = Panels[static_cast<std::size_t>(curIdx)].Get())
            if (auto* init = panel->GetComponent<InitController>()) init->Init();
}

void UIMngr::ChangePlace(bool isLobby) {
    GameObject* root = canvas.Get();
    GameObject* cooking = root ? root->Find("P_Cooking") : nullptr;
    GameObject* order = root ? root->Find("P_Order") : nullptr;

    // 1.
    SetShown(canvas_Back, !isLobby);
    SetShown(cooking, !isLobby);

    // 2. Orders are timed from the second day on, unless the player chose the relaxed pace.
    if (!isLobby && DataReader::GetData().day >= 2 && !PlayerChoices::RelaxedPace()) {
        if (cooking)
            timer = World::Current()->Instantiate(o_Timer, cooking);
        else
            Log::Error("UIMngr: no \"P_Cooking\" for the countdown");
    }

    // 3-4. The lobby slides in from the left over the kitchen; the work area's place from the
    // right.
    SetShown(order, isLobby);
    SetShown(World::Current()->Find("Game/P_Making"), !isLobby);
    if (isLobby) {
        ScreenSlide::In(order, {-Canvas::kWidth, 0, 0});
        ScreenSlide::Linger(canvas_Back.Get(), [order] { return order && order->activeSelf(); });
    } else {
        ScreenSlide::In(Panels[static_cast<std::size_t>(curIdx)].Get(),
                        {Camera::WorldWidth(), 0, 0});
    }

    // 5. The gauge counts the order being made, so it is full during the last one.
    Image* day = amountDay.Get();
    if (!isLobby && day) {
        const GameMngr* gm = GameMngr::Instance();
        const auto begun = static_cast<float>((gm ? gm->orderCnt : 0) + 1);
        Tweens::Fill(day, begun * kDayGaugePerOrder, kGaugeSeconds);
    }
}

void UIMngr::FillAmountCup() {
    Image* gauge = amountCup.Get();
    const Cup* cup = GameMngr::g_Cup.get();
    if (!gauge || !cup || cup->capacity <= 0) return;
    const float fill = static_cast<float>(cup->list.size()) / static_cast<float>(cup->capacity);
    Tweens::Fill(gauge, fill, kGaugeSeconds);
}

void UIMngr::FadeInOut(std::function<void()> callback) {
    StartRoutine(FadeIntOutCo(std::move(callback)));
}

Routine UIMngr::FadeIntOutCo(std::function<void()> callback) {
    Image* curtain = o_Fade ? o_Fade->GetComponent<Image>() : nullptr;

    // 1. To black.
    SetShown(o_Fade, true);
    if (curtain) Tweens::ImageColor(curtain, Color(0, 0, 0, 1), kFadeSeconds);
    co_await Wait(kFadeSeconds);

    // 2. Whatever changes while nothing shows.
    if (callback) callback();
    co_await Wait(kFadeHoldSeconds);

    // 3. Back from black.
    curtain = o_Fade ? o_Fade->GetComponent<Image>() : nullptr;
    if (curtain) Tweens::ImageColor(curtain, Color(0, 0, 0, 0), kFadeSeconds);
    co_await Wait(kFadeSeconds);

    // 4.
    SetShown(o_Fade, false);
}

void UIMngr::ShowCharge() {
    StartRoutine(ShowChargeCo());
}

Routine UIMngr::ShowChargeCo() {
    // 1. The fade beside this routine is black by now.
    co_await Wait(2.f);

    // 2. What was opened while the day went out (the HUD answers until the fade) is put away
    // under the black, so nothing stands over the settlement.
    if (AlertMngr* alerts = AlertMngr::Instance()) alerts->CloseAll();
    if (MenuMngr* book = MenuMngr::Instance()) book->Close();
    SetShown(o_Back, true);
    co_await Wait(0.5f);

    // 3.
    if (DataReader::GetData().day >= kFirstAdDay) {
        if (adsShow)
            adsShow();
        else
            Log::Info("UIMngr: no ad manager to show the settlement's full-screen ad");
    }

    // 4. The panel settles the day as soon as it starts.
    GameObject* dayEnd = FindAnywhere("DayEnd");
    if (!dayEnd) {
        Log::Error("UIMngr: no \"DayEnd\" for the settlement");
        co_return;
    }
    if (GameObject* charge = World::Current()->Instantiate(p_Charge, dayEnd))
        charge->name = "Charge";
}

void UIMngr::NextDay() {
    // 1.
    SoundMngr::Play(Sound::CMM);

    switch (nextCnt) {
        case 0: {
            // 2. The settlement makes way for the shop, on its first tab.
            nextCnt = 1;
            if (GameObject* charge = FindAnywhere("Charge")) Destroy(charge);
            SetShown(o_Upgrade, true);
            if (GameObject* shop = o_Upgrade.Get())
                if (GameObject* tab = shop->Find("Tab/Toggle"))
                    if (auto* toggle = tab->GetComponent<Toggle>()) toggle->SetIsOn(true);
            break;
        }
        case 1:
            // 3. The new day is set up while the screen is black.
            SetShown(o_Upgrade, false);
            SetShown(o_BtnNext, false);
            StartRoutine(FadeIntOutCo([this] { StartDay(); }));
            SetShown(o_Back, false);
            break;
        default:
            // 4.
            break;
    }
}

void UIMngr::SetDeco() {
    const SaveData& save = DataReader::GetData();
    if (save.decoList.empty()) return;
    GameObject* deco = FindAnywhere("Deco");
    if (!deco) {
        Log::Error("UIMngr: no \"Deco\" for the decorations");
        return;
    }
    for (std::int32_t id : save.decoList) {
        if (GameObject* piece = deco->Find(std::to_string(id)))
            piece->SetActive(true);
        else
            Log::Warning("UIMngr: no decoration named " + std::to_string(id) + " under \"Deco\"");
    }
}

void UIMngr::ShowAdConfirm() {
    AlertMngr* alerts = AlertMngr::Instance();
    if (!alerts) {
        Log::Error("UIMngr: no alert manager for the reward offer");
        return;
    }

    // 1-3. The confirm button knows the offer by its name.
    GameObject* popup = alerts->Confirm(LangMngr::Get(kAdOfferKey));
    SoundMngr::Play(Sound::CMM);
    if (popup) popup->name = "Confirm_Ad";

    // 4.
    SetShown(o_Back, true);

    // 5. A reward taken recently: the offer shows what is left of the cool-down.
    SettingsStore* store = SettingsStore::Instance();
    if (popup && store && !store->GetString(kAdKey).empty())
        World::Current()->Instantiate(p_timeR, popup);
}
