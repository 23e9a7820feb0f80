/*
 * Moves the serving cup between its home and the dispenser while keeping three things in step: the
 * object's position, the cup model's isOn flag (true at home, false under the spout) and the
 * dispenser's LayedObj, the name of what stands there. A press starts the carry, trigger contacts
 * store the target in curCollider, and the release reads that target to settle all three.
 * SetInitPos makes the same return home without a release.
 */
#include "stations/CupController.h"

#include "data/DataReader.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "ui/SoundMngr.h"

void CupController::SetSprite() {
    SetClearSprite(DataReader::GetData().isClear);
}

void CupController::SetClearSprite(bool isClear) {
    const std::shared_ptr<Sprite>& look = sprites[isClear ? 1 : 0];
    if (!look) return;
    if (auto* renderer = go().GetComponent<SpriteRenderer>()) renderer->sprite = look;
}

bool CupController::UnderSpout() const {
    const Dispenser* spout = GameMngr::g_Dispenser.get();
    return spout && spout->LayedObj() && *spout->LayedObj() == go().name;
}

void CupController::FreeSpout() {
    // Without this test, sending the cup home would also clear the entry of a pitcher standing
    // there.
    if (UnderSpout()) GameMngr::g_Dispenser->SetLayedObj(std::nullopt);
}

void CupController::ShowDispenserTarget(bool shown) {
    const GameMngr* game = GameMngr::Instance();
    if (GameObject* target = game ? game->o_DropDispenser.Get() : nullptr) target->SetActive(shown);
}

void CupController::SetInitPos() {
    if (!enabled()) return;
    // Ending the carry here makes a later release return early, so it cannot move the cup again.
    isDragging = false;
    go().SetPosition(initPos);
    if (GameMngr::g_Cup) GameMngr::g_Cup->isOn = true;
    FreeSpout();
}

void CupController::OnPointerDown(const PointerEvent&) {
    // 1-4. Not under a popup, nor while the dispenser, a shot or the steamed milk pours into it.
    if (!enabled()) return;
    if (BackdropShown()) return;
    const Dispenser* spout = GameMngr::g_Dispenser.get();
    const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    // A dispenser pour holds the cup only if the cup is the one under the spout; either pour of
    // the coffee machine holds it anywhere.
    if ((UnderSpout() && spout->Pouring()) ||
        (machine && (machine->SteamPouring() || machine->Pouring()))) {
        BusyCue::Give(go());
        return;
    }

    // 5. Picked up; its order stays, it is drawn on top already.
    isDragging = true;
    SoundMngr::Play(Sound::CLICK1);
    ShowDispenserTarget(true);
}

void CupController::OnTriggerEnter(Collider2D& other) {
    TrackTarget(other, Target::Dispenser, true);
}

void CupController::OnTriggerExit(Collider2D& other) {
    TrackTarget(other, Target::Dispenser, false);
}

void CupController::OnPointerUp(const PointerEvent&) {
    // 1-2.
    if (!enabled() || !isDragging) return;
    isDragging = false;
    Cup* cup = GameMngr::g_Cup.get();
    if (cup) cup->isOn = true;

    Dispenser* spout = GameMngr::g_Dispenser.get();
    const Collider2D* area = curCollider.Get();
    // Lifting the cup off the spout does not clear LayedObj, so dropping it back on the same place
    // fails this test and sends it home.
    if (area && spout && !spout->LayedObj()) {
        // 3. Under the spout, at the height of home.
        const GameObject* anchor = Anchor(*area);
        // With the anchor at (3, 2) and home at y = -1, the cup lands at (3, -1, 0).
        go().SetPosition({anchor->position().x, initPos.y, 0});
        spout->SetLayedObj(go().name);
        if (cup) cup->isOn = false;
        SoundMngr::Play(Sound::CLICK2);
    } else {
        // 4. Home, freeing the spout if it held this cup.
        FreeSpout();
        go().SetPosition(initPos);
    }

    // 5.
    ShowDispenserTarget(false);
}
