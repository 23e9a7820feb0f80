#include "stations/MixerBtnController.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "stations/Draggable.h"
#include "stations/MixerController.h"
#include "ui/SoundMngr.h"

namespace {

constexpr Color kRunning = Color::FromBytes(229, 117, 102);
constexpr Color kAtRest = Color::FromBytes(183, 220, 253);
constexpr float kTint = 0.5f;

}  // namespace

void MixerBtnController::OnPointerDown(const PointerEvent&) {
    // 1.
    if (Draggable::BackdropShown()) return;

    // 2. Only an idle blender with something in it starts; one at work says it is busy.
    const Mixer* mixer = GameMngr::g_Mixer.get();
    if (!mixer) return;
    if (mixer->status != MixerStatus::NORMAL) {
        BusyCue::Give(go());
        return;
    }
    if (mixer->list.empty()) return;
    GameObject* blender = go().parent();
    auto* station = blender ? blender->GetComponent<MixerController>() : nullptr;
    if (!station) return;
    station->Shake();
    SoundMngr::Play(Sound::BEEP);
    StartRoutine("ChangeColor", ChangeColor());
}

Routine MixerBtnController::ChangeColor() {
    // 1. The button glows while the blender runs. The blend keeps to the blender's own status:
    //    the busy flag of the other stations is theirs to clear.
    auto* sprite = go().GetComponent<SpriteRenderer>();
    if (sprite) Tweens::SpriteColor(sprite, kRunning, kTint);
    co_await Wait(MixerController::kBlendSeconds);

    // 2. Back to rest.
    sprite = go().GetComponent<SpriteRenderer>();
    if (sprite) Tweens::SpriteColor(sprite, kAtRest, kTint);
}
