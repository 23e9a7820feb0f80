#include "ui/SettingController.h"

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

std::array<float, 2> SettingController::GetValue() {
    SettingsStore* store = SettingsStore::Instance();
    if (!store) {
        Log::Warning("SettingController: no settings store, volumes at full");
        return {1.f, 1.f};
    }
    // A stored music volume is never 0, so 0 means this is the first run.
    if (store->GetFloat(kBgmKey) == 0.f) {
        store->SetFloat(kBgmKey, 1.f);
        store->SetFloat(kEftKey, 1.f);
    }
    return {store->GetFloat(kBgmKey), store->GetFloat(kEftKey)};
}

void SettingController::Open() {
    PauseGame();
    gameObject()->SetActive(true);
    SetValues();
}

void SettingController::SetValues() {
    SettingsStore* store = SettingsStore::Instance();
    if (!store) return;
    if (Slider* s = bgmSlider.Get()) s->SetValue(store->GetFloat(kBgmKey));
    if (Slider* s = effectSlider.Get()) s->SetValue(store->GetFloat(kEftKey));
}

void SettingController::ChangeVolumBgm() {
    SoundMngr* sound = SoundMngr::Instance();
    if (Slider* s = bgmSlider.Get(); s && sound) sound->GetSource(0).SetVolume(s->value());
}

void SettingController::ChangeVolumEffect() {
    SoundMngr* sound = SoundMngr::Instance();
    if (Slider* s = effectSlider.Get(); s && sound) sound->GetSource(1).SetVolume(s->value());
}

void SettingController::Close() {
    if (SettingsStore* store = SettingsStore::Instance()) {
        if (Slider* s = bgmSlider.Get()) store->SetFloat(kBgmKey, CheckValue(s->value()));
        if (Slider* s = effectSlider.Get()) store->SetFloat(kEftKey, CheckValue(s->value()));
    }
    HideBackdrop();
    SoundMngr::Play(Sound::CMM);
    ResumeGame();
    gameObject()->SetActive(false);
}

void SettingController::PauseGame() {
    if (SoundMngr* sound = SoundMngr::Instance()) sound->Resume(true, false);
    GameClock::SetTimeScale(0);
}

void SettingController::ResumeGame() {
    if (SoundMngr* sound = SoundMngr::Instance()) sound->Resume(false, false);
    GameClock::SetTimeScale(1);
}

void SettingController::Quit() {
    Device::RequestQuit();
}

GameObject* SettingController::Backdrop() {
    if (UIMngr* ui = UIMngr::Instance()) return ui->o_Back.Get();
    World* world = World::Current();
    return world ? world->Find("o_Back") : nullptr;
}

void SettingController::HideBackdrop() {
    if (GameObject* back = Backdrop()) back->SetActive(false);
}
