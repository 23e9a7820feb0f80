#include "service/Cup.h"

#include "data/Ingredient.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "service/GameMngr.h"
#include "ui/AlertMngr.h"
#include "ui/UIMngr.h"

namespace {

// The gauge belongs to the screen manager; tools and tests run the cup without one.
void RefreshGauge() {
    if (UIMngr* ui = UIMngr::Instance()) ui->FillAmountCup();
}

}  // namespace

Cup::Cup(std::int32_t _capacity) : capacity(_capacity) {}

bool Cup::CheckIsPour() const {
    if (static_cast<std::int64_t>(list.size()) < capacity) return true;
    AlertMngr::Error(kFullAlertKey);
    return false;
}

bool Cup::CheckCapacityMixer() const {
    const std::size_t jug = GameMngr::g_Mixer ? GameMngr::g_Mixer->list.size() : 0;
    if (static_cast<std::int64_t>(list.size() + jug) <= capacity) return true;
    AlertMngr::Error(kFullAlertKey);
    return false;
}

void Cup::Add(Ingredients code) {
    list.push_back(code);
    RefreshGauge();
}

void Cup::Add(const Ingredient& record) {
    list.push_back(record.ToCode());
    RefreshGauge();
}

void Cup::Remove() {
    if (!list.empty()) list.pop_back();
    RefreshGauge();
}

void Cup::Clear() {
    list.clear();
    UIMngr* ui = UIMngr::Instance();
    if (!ui) return;
    if (Image* gauge = ui->amountCup.Get()) {
        // A fill still running from the last add would otherwise creep back up.
        Tweens::Kill(gauge);
        gauge->fillAmount = 0;
    }
}
