/*
 * Clicks on each touch, then climbs to the popup's root and goes on only for a reward offer. The
 * stored cool-down text picks the branch: a non-empty one leads to the refusal, while an empty
 * one, or no store at all, lets the request through.
 */
#include "ui/BtnConfirm.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "platform/SettingsStore.h"
#include "ui/AlertMngr.h"
#include "ui/SettingController.h"
#include "ui/SoundMngr.h"

namespace {

// The popup root sits three levels up: Root/Frame/Btns/Btn_Confirm.
const GameObject* PopupRoot(const GameObject& button) {
    const GameObject* go = &button;
    // Too shallow a hierarchy ends in null, which OnTouch treats as a popup without an offer.
    for (int i = 0; i < 3 && go; ++i) go = go->parent();
    return go;
}

}  // namespace

void BtnConfirm::OnTouch() {
    SoundMngr::Play(Sound::CMM);

    const GameObject* root = PopupRoot(go());
    if (!root || root->name.find("Ad") == std::string::npos) return;

    SettingsStore* store = SettingsStore::Instance();
    const bool coolingDown = store && !store->GetString(kAdKey).empty();
    if (coolingDown) {
        AlertMngr::Error(kCoolDownKey);
        return;
    }

    if (GameObject* offer = World::Current()->Find("Confirm_Ad")) World::Current()->Destroy(offer);
    SettingController::HideBackdrop();
    if (onRewardRequested)
        onRewardRequested();
    else
        Log::Info("BtnConfirm: no ad manager to show a rewarded advertisement");
}
