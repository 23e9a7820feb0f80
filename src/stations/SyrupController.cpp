#include "stations/SyrupController.h"

#include "data/Syrup.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "stations/Draggable.h"
#include "ui/SoundMngr.h"

namespace {

// The serving cup's x at its place, and how long it stays under a pump.
constexpr float kCupHomeX = 6.2f;
constexpr float kCupUnderPump = 1.f;
constexpr float kStroke = 0.5f;

}  // namespace

const std::array<Color, 7> SyrupController::kColors = {
    Color::FromBytes(0xF1, 0xF1, 0xF1), Color::FromBytes(0xF3, 0xDB, 0x94),
    Color::FromBytes(0xE2, 0xB3, 0x7B), Color::FromBytes(0xA6, 0x82, 0x4A),
    Color::FromBytes(0x3C, 0x0E, 0x12), Color::FromBytes(0xE6, 0xAA, 0xBA),
    Color::FromBytes(0x6F, 0x8C, 0xC1),
};

void SyrupController::Start() {
    pump = go().Find("Pump");
    drop = go().Find("Drop");
    if (GameObject* d = drop.Get(); d && syrup)
        if (auto* sprite = d->GetComponent<SpriteRenderer>()) sprite->color = syrup->color;
}

void SyrupController::OnPointerDown(const PointerEvent&) {
    // 1. Not under a popup, not while a pump works, not into a full cup (which says so).
    GameMngr* game = GameMngr::Instance();
    Cup* cup = GameMngr::g_Cup.get();
    if (Draggable::BackdropShown() || !game || !syrup || !cup) return;
    if (game->isDoing) {
        BusyCue::Give(go());
        return;
    }
    if (!cup->CheckIsPour()) return;

    // 2.
    game->isDoing = true;
    SoundMngr::Play(Sound::SYRUP);
    cup->Add(*syrup);
    if (GameObject* d = drop.Get())
        if (auto* animator = d->GetComponent<Animator>()) animator->SetTrigger("Click");

    // 3. The cup slides under the pump for the stroke, then back to its place.
    if (GameObject* served = game->o_Cup.Get()) {
        Tweens::MoveX(served, go().position().x, 0);
        Tweens::MoveLocalX(served, kCupHomeX, 0).SetDelay(kCupUnderPump);
    }

    // 4.
    game->ingrList.push_back(static_cast<Ingredients>(IngredientBlock::kSyrup + syrup->idx));
    StartRoutine("Pump", Pump());
}

Routine SyrupController::Pump() {
    // 1. The head goes down and the drop falls into the cup.
    if (GameObject* d = drop.Get())
        Tweens::MoveY(d, -2, kStroke).SetRelative().SetEase(Ease::InOutQuart);
    if (GameObject* p = pump.Get())
        Tweens::MoveLocalY(p, -1, kStroke).SetRelative().SetEase(Ease::InOutQuart);
    co_await Wait(kStroke);

    // 2. The head comes back up.
    if (GameObject* p = pump.Get())
        Tweens::MoveLocalY(p, 1, kStroke).SetRelative().SetEase(Ease::InOutQuart);
    co_await Wait(kStroke);

    // 3. The next drop waits in the nozzle.
    if (GameObject* d = drop.Get()) Tweens::MoveY(d, 2, 0).SetRelative();
    co_await Wait(0.3f);

    // 4. The next pump may work.
    if (GameMngr* game = GameMngr::Instance()) game->isDoing = false;
}
