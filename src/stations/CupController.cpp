#include "stations/CupController.h"

#include "data/DataReader.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "service/GameMngr.h"

void CupController::Start() {
    if (m_homeKnown) return;
    initPos = go().position();
    m_homeKnown = true;
}

void CupController::SetSprite() {
    SetClearSprite(DataReader::GetData().isClear);
}

void CupController::SetClearSprite(bool isClear) {
    const std::shared_ptr<Sprite>& look = sprites[isClear ? 1 : 0];
    if (!look) return;
    if (auto* renderer = go().GetComponent<SpriteRenderer>()) renderer->sprite = look;
}

void CupController::SetInitPos() {
    if (!enabled()) return;
    // Asked before its first frame: where it stands now is home.
    if (!m_homeKnown) Start();
    isDragging = false;
    go().SetPosition(initPos);
    if (GameMngr::g_Cup) GameMngr::g_Cup->isOn = true;
    if (Dispenser* spout = GameMngr::g_Dispenser.get()) {
        if (spout->LayedObj() && *spout->LayedObj() == go().name) spout->SetLayedObj(std::nullopt);
    }
}
