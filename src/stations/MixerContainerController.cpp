#include "stations/MixerContainerController.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "service/GameMngr.h"
#include "stations/MixerController.h"
#include "stations/Streams.h"
#include "ui/SoundMngr.h"

namespace {

bool Blended() {
    const Mixer* mixer = GameMngr::g_Mixer.get();
    return mixer && mixer->status == MixerStatus::BLENDED;
}

}  // namespace

void MixerContainerController::OnPointerDown(const PointerEvent&) {
    // Like every other press, refused under a popup.
    if (!Blended() || BackdropShown()) return;
    isDragging = true;
    SoundMngr::Play(Sound::CLICK1);
    SetOrders(gameObject(), true);
}

void MixerContainerController::OnPointerDrag(const PointerEvent& e) {
    if (!isDragging || !Blended()) return;
    go().SetPosition(PointerAt(e, 10));
}

void MixerContainerController::OnTriggerEnter(Collider2D& other) {
    TrackTarget(other, Target::Cup, true);
}

void MixerContainerController::OnTriggerExit(Collider2D& other) {
    TrackTarget(other, Target::Cup, false);
}

void MixerContainerController::OnPointerUp(const PointerEvent&) {
    // 1.
    if (!isDragging) return;
    SetOrders(gameObject(), false);
    isDragging = false;

    // 2. Over a cup with room for the whole blend: pour from beside it, the jug's lip over the
    // cup's opening once it is tipped.
    const Collider2D* area = curCollider.Get();
    const Cup* cup = GameMngr::g_Cup.get();
    GameObject* blender = go().parent();
    auto* station = blender ? blender->GetComponent<MixerController>() : nullptr;
    if (area && cup && station && Blended() && cup->CheckCapacityMixer()) {
        const GameMngr* game = GameMngr::Instance();
        const GameObject* served = game ? game->o_Cup.Get() : nullptr;
        const GameObject* lip = go().Find(MixerController::kLip);
        if (served && lip)
            go().SetPosition(Streams::StandToPour(*lip, MixerController::kJugPoured, 1,
                                                  Streams::OverOpening(*served, kLipSide)));
        station->Pour(initPos);
        return;
    }

    // 3. Anywhere else it goes home; the blend waits.
    go().SetPosition(initPos);
}
