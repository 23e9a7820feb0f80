/*
 * Shows one drink's progress in the menu book and sells its gold medal. The saved count in cntDic
 * drives it: Init sets gauge and medal from it, and UpdateGage adds one step and reads it again,
 * so a serve must be counted before that call. AskPurchase leads to Purchase, at once or through a
 * popup; Purchase takes the money, raises the count to kBought and saves, then CheckClear looks
 * whether the game is finished. ShowShare works apart, from a tally handed in.
 */
#include "ui/MenuItem.h"

#include <algorithm>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "stations/CupController.h"
#include "ui/AlertMngr.h"
#include "ui/Celebration.h"
#include "ui/LangMngr.h"
#include "ui/MenuMngr.h"
#include "ui/SettingController.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

constexpr int kNoMoneyKey = 403;
constexpr int kShareKey = 728;

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}

// The name the popup goes by (its confirm button then leaves the reward offer alone).
constexpr const char* kAskName = "Confirm_Gold";

Celebration* Party() {
    UIMngr* ui = UIMngr::Instance();
    return ui ? ui->celebration.Get() : nullptr;
}

std::string DrinkName(std::int32_t no) {
    const Coffee* item = GameMngr::g_Menu.Find(no);
    return item ? item->GetName() : std::string();
}

std::shared_ptr<Sprite> Medal(std::size_t stage) {
    MenuMngr* book = MenuMngr::Instance();
    return book ? book->medals[stage] : nullptr;
}

}  // namespace

// Call this before Init: UpdateMedal hides the gauge from kGold on, and an opening call made later
// would show it again.
void MenuItem::SetLock(bool open) {
    SetShown(o_Lock, !open);
    SetShown(o_GageWrap, open);
}

void MenuItem::Init(std::int32_t no) {
    id = no;
    const std::int32_t* count = DataReader::GetData().cntDic.Find(no);
    const std::int32_t c = count ? *count : 0;
    // Full at kGold: 25 serves give 0.5 and 50 give 1. A bought drink's 100 gives 2, but
    // UpdateMedal then hides the gauge.
    if (Image* gage = o_Gage.Get()) gage->fillAmount = static_cast<float>(c) * kGagePerServe;
    UpdateMedal(c);
}

// The highest stage is tested first. 30 serves show silver; 50 still show silver, with the
// purchase button shown and the gauge hidden; 100 shows gold. Below 10 the sprite stays as it was.
void MenuItem::UpdateMedal(std::int32_t cnt) {
    // 1.
    if (cnt == -1) {
        const std::int32_t* count = DataReader::GetData().cntDic.Find(id);
        cnt = count ? *count : 0;
    }
    Image* medal = o_Medal.Get();
    auto show = [medal](std::size_t stage) {
        if (medal) medal->sprite = Medal(stage);
    };

    // 2-6.
    if (cnt >= kBought) {
        SetShown(o_GageWrap, false);
        show(2);
    } else if (cnt >= kGold) {
        SetShown(o_GageWrap, false);
        SetShown(o_Btn, true);
        show(1);
    } else if (cnt >= kSilver) {
        show(1);
    } else if (cnt >= kBronze) {
        show(0);
    }
}

void MenuItem::UpdateGage() {
    if (Image* gage = o_Gage.Get()) gage->fillAmount += kGagePerServe;
    UpdateMedal(-1);
}

void MenuItem::AskPurchase() {
    AlertMngr* alerts = AlertMngr::Instance();
    // Purchase repeats the price check, so a light purse gets its error there. Without an
    // AlertMngr it buys unasked.
    if (!alerts || DataReader::GetData().money < kGoldPrice) {
        Purchase();
        return;
    }
    SoundMngr::Play(Sound::CMM);
    GameObject* popup = alerts->Confirm(LangMngr::Get(kAskGoldKey));
    if (!popup) return;
    popup->name = kAskName;
    Ref<MenuItem> self = this;
    Ref<GameObject> ask = popup;
    if (GameObject* yes = popup->Find("Frame/Btns/Btn_Confirm"))
        if (auto* button = yes->GetComponent<Button>())
            button->onClick = [self, ask] {
                if (GameObject* p = ask.Get()) World::Current()->Destroy(p);
                if (MenuItem* item = self.Get()) item->Purchase();
            };
    StartRoutine(KeepBackdropCo(ask));
}

Routine MenuItem::KeepBackdropCo(Ref<GameObject> ask) {
    // The question's close button takes the backdrop with it, but the book stays open and modal.
    while (ask) co_await Wait(kAskPoll);
    if (GameObject* back = SettingController::Backdrop()) back->SetActive(true);
}

void MenuItem::Purchase() {
    SaveData& save = DataReader::GetData();

    // 1.
    if (save.money < kGoldPrice) {
        AlertMngr::Error(kNoMoneyKey);
        return;
    }

    // 2-3.
    SoundMngr::Play(Sound::PURCHASE);
    if (Image* medal = o_Medal.Get()) medal->sprite = Medal(2);
    SetShown(o_Btn, false);

    // 4-5.
    save.cntDic.Set(id, kBought);
    // The count was just raised to kBought, whatever it stood at, and that is what CheckClear
    // tests. Count and money both change before the Save below, so they are stored together.
    save.money -= kGoldPrice;
    if (UIMngr* ui = UIMngr::Instance()) ui->SetMoney();
    DataReader::Save();
    if (Celebration* party = Party()) party->GoldBought(DrinkName(id));

    // 6.
    CheckClear();
}

// Goes by the entries of cntDic alone: counts of 100, 100 and 60 end it at the third.
void MenuItem::CheckClear() {
    SaveData& save = DataReader::GetData();

    // 1. Every drink owned now holds the gold medal.
    for (const auto& [no, count] : save.cntDic)
        if (count < kBought) return;

    // 2-4. Celebrated once, when the café is finished (a later gold keeps it finished).
    const bool finishedNow = !save.isClear;
    // The old value is read first; after this line it could no longer tell that the café was
    // finished just now.
    save.isClear = true;
    if (GameMngr* game = GameMngr::Instance())
        if (GameObject* cup = game->o_Cup.Get())
            if (auto* look = cup->GetComponent<CupController>()) look->SetSprite();
    DataReader::Save();
    if (Celebration* party = Party(); party && finishedNow) party->ShowClear();
}

void MenuItem::ShowShare(const ServeTally::Counts& tally) {
    TextLabel* label = o_Share.Get();
    if (!label) return;
    const auto it = tally.find(id);
    const std::optional<int> share =
        it == tally.end() ? std::nullopt : ServeTally::SharePercent(it->second);
    const GameObject* lock = o_Lock.Get();
    const bool shown = share && !(lock && lock->activeSelf());
    label->gameObject()->SetActive(shown);
    if (!shown) return;
    std::string text = LangMngr::Get(kShareKey);
    const std::size_t at = text.find("{0}");
    const std::string number = std::to_string(*share);
    // With 40, "S {0}%" becomes "S 40%"; a text without the placeholder gets " 40" at its end.
    label->SetText(at == std::string::npos ? text + " " + number : text.replace(at, 3, number));
}
