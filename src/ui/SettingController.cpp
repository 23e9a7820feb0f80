/*
 * Runs the settings panel: opening it stops game time and fills the controls from the stored
 * values, and closing it stores the volumes and lets time run again. Pace, text size, calm motion
 * and ticket help go to PlayerChoices as soon as they change, while a slider's move only alters
 * its sound source until StoreVolumes writes it. Close and BackToTitle therefore both store the
 * volumes before they deactivate the panel.
 */
#include "ui/SettingController.h"

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/Toggle.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"
#include "service/GameMngr.h"
#include "ui/SceneMngr.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

void SetOn(const Ref<Toggle>& toggle, bool on) {
    // Set without notifying, so that filling the panel does not count as a change by the player.
    if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}

}  // namespace

std::array<float, 2> SettingController::GetValue() {
    SettingsStore* store = SettingsStore::Instance();
    if (!store) {
        Log::Warning("SettingController: no settings store, volumes at full");
        return {1.f, 1.f};
    }
    // A stored music volume is never 0, so 0 means this is the first run.
    if (store->GetFloat(kBgmKey) == 0.f) {
        // Only the music key is tested, but both volumes are written, so SetValues later finds the
        // same values in the store.
        store->SetFloat(kBgmKey, 1.f);
        store->SetFloat(kEftKey, 1.f);
    }
    return {store->GetFloat(kBgmKey), store->GetFloat(kEftKey)};
}

void SettingController::Open() {
    PauseGame();
    gameObject()->SetActive(true);
    SetValues();
    // A title question left open when the panel last closed does not come back with it.
    ShowTitleAsk(false);
}

void SettingController::SetValues() {
    if (SettingsStore* store = SettingsStore::Instance()) {
        if (Slider* s = bgmSlider.Get()) s->SetValue(store->GetFloat(kBgmKey));
        if (Slider* s = effectSlider.Get()) s->SetValue(store->GetFloat(kEftKey));
    }
    SetOn(paceToggle, PlayerChoices::RelaxedPace());
    SetOn(calmToggle, PlayerChoices::CalmMotion());
    // The index is the choice: with text size 1 stored, only the second toggle is on.
    for (std::size_t i = 0; i < textSizeToggles.size(); ++i)
        SetOn(textSizeToggles[i], static_cast<int>(i) == PlayerChoices::TextSize());
    for (std::size_t i = 0; i < ticketHelpToggles.size(); ++i)
        SetOn(ticketHelpToggles[i],
              static_cast<int>(i) == static_cast<int>(PlayerChoices::TicketHelpMode()));
}

void SettingController::ChangeVolumBgm() {
    SoundMngr* sound = SoundMngr::Instance();
    if (Slider* s = bgmSlider.Get(); s && sound) sound->GetSource(0).SetVolume(s->value());
}

void SettingController::ChangeVolumEffect() {
    SoundMngr* sound = SoundMngr::Instance();
    if (Slider* s = effectSlider.Get(); s && sound) sound->GetSource(1).SetVolume(s->value());
}

void SettingController::StoreVolumes() {
    SettingsStore* store = SettingsStore::Instance();
    if (!store) return;
    // The volumes are gathered and committed in one call; a missing slider adds no entry, so its
    // stored volume stays.
    SettingsStore::Entries volumes;
    if (Slider* s = bgmSlider.Get()) volumes.emplace_back(kBgmKey, CheckValue(s->value()));
    if (Slider* s = effectSlider.Get()) volumes.emplace_back(kEftKey, CheckValue(s->value()));
    if (!volumes.empty()) store->Commit(volumes);
}

void SettingController::Close() {
    StoreVolumes();
    HideBackdrop();
    SoundMngr::Play(Sound::CMM);
    ResumeGame();
    gameObject()->SetActive(false);
}

void SettingController::ChangePace(bool relaxed) {
    PlayerChoices::SetRelaxedPace(relaxed);
    SoundMngr::Play(Sound::CMM);
    for (GameObject* mark : World::Current()->FindAll(kPaceMarkName, false))
        mark->SetActive(relaxed);
    // Going back to the normal pace ends here: an order whose countdown was removed gets no new
    // one from this method.
    if (!relaxed) return;
    // The order under way stops being timed, and is not late: an untimed order never is.
    UIMngr* ui = UIMngr::Instance();
    if (GameObject* countdown = ui ? ui->timer.Get() : nullptr) {
        Destroy(countdown);
        ui->timer = nullptr;
    }
    if (GameMngr* gm = GameMngr::Instance()) gm->isTimeOut = false;
}

void SettingController::ChangeTextSize(int size) {
    PlayerChoices::SetTextSize(size);
    // The size is read back because SetTextSize clamps it: 5 is kept as 2, and the scale becomes
    // 1.5.
    TextScale::Set(PlayerChoices::TextScaleFor(PlayerChoices::TextSize()));
    SoundMngr::Play(Sound::CMM);
}

void SettingController::ChangeCalm(bool calm) {
    PlayerChoices::SetCalmMotion(calm);
    SoundMngr::Play(Sound::CMM);
}

void SettingController::ChangeTicketHelp(int mode) {
    // A number outside the modes may pass through the cast, since SetTicketHelpMode clamps it: 7
    // ends as Never.
    PlayerChoices::SetTicketHelpMode(static_cast<PlayerChoices::TicketHelp>(mode));
    SoundMngr::Play(Sound::CMM);
}

void SettingController::ShowTitleAsk(bool asking) {
    if (GameObject* button = btnTitle.Get()) button->SetActive(!asking);
    if (GameObject* ask = o_TitleAsk.Get()) ask->SetActive(asking);
}

void SettingController::AskBackToTitle() {
    ShowTitleAsk(true);
    SoundMngr::Play(Sound::CMM);
}

void SettingController::StayInTheDay() {
    ShowTitleAsk(false);
    SoundMngr::Play(Sound::CMM);
}

void SettingController::BackToTitle() {
    // 1. The sliders' volumes are the only thing the panel holds unstored.
    StoreVolumes();

    // 2. The title must not start paused.
    HideBackdrop();
    SoundMngr::Play(Sound::CMM);
    ResumeGame();
    gameObject()->SetActive(false);

    // 3. The scene changes at the end of the frame.
    if (SceneMngr* scenes = SceneMngr::Instance())
        scenes->Move(kTitleScene);
    else
        Log::Error("SettingController: no scene manager to go back to the title");
}

void SettingController::PauseGame() {
    if (SoundMngr* sound = SoundMngr::Instance()) sound->Resume(true, false);
    // The time scale is global and stays 0 until ResumeGame, so every way out of the panel has to
    // call that.
    GameClock::SetTimeScale(0);
}

void SettingController::ResumeGame() {
    if (SoundMngr* sound = SoundMngr::Instance()) sound->Resume(false, false);
    GameClock::SetTimeScale(1);
}

void SettingController::Quit() {
    Device::RequestQuit();
}

// The search by name serves scenes without a UIMngr. Where there is one, its reference is final,
// even when empty, so callers must expect null.
GameObject* SettingController::Backdrop() {
    if (UIMngr* ui = UIMngr::Instance()) return ui->o_Back.Get();
    World* world = World::Current();
    return world ? world->Find("o_Back") : nullptr;
}

void SettingController::HideBackdrop() {
    if (GameObject* back = Backdrop()) back->SetActive(false);
}
