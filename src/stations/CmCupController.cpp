#include "stations/CmCupController.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "stations/CmBtnController.h"
#include "stations/Streams.h"
#include "stations/WaterFlow2Controller.h"
#include "ui/ScreenSlide.h"
#include "ui/SoundMngr.h"

namespace {

// The shot cup tips over the cup's opening from its right, away from its handle, pouring from
// its child "Lip" on the rim.
constexpr const char* kLip = "Lip";
constexpr float kTipped = 90.f;
constexpr float kLipSide = 0.3f;
constexpr Color kShotColor = Color::FromBytes(0x4B, 0x2B, 0x22);
constexpr float kStreamLinger = 1.f;

}  // namespace

void CmCupController::Start() {
    num = CmBtnController::PortOf(go().name, 1);
    initPos = ScreenSlide::AtRest(go());
}

void CmCupController::OnPointerDown(const PointerEvent&) {
    const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    if (BackdropShown() || !machine) return;
    if (machine->Extracting(num) || machine->Pouring()) {
        BusyCue::Give(go());
        return;
    }
    isDragging = true;
    SoundMngr::Play(Sound::CLICK1);
    StopGlide(gameObject());
    m_returning = false;
}

bool CmCupController::CanPour() const {
    // In this order: the cup's own full alert shows only for a shot that could go in.
    const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    const Cup* cup = GameMngr::g_Cup.get();
    if (!curCollider || !machine || !cup) return false;
    if (TargetOf(TargetName()) != Target::Cup || !machine->CupFull(num)) return false;
    return cup->CheckIsPour() && cup->isOn && !machine->Pouring() && !machine->SteamPouring();
}

void CmCupController::OnPointerUp(const PointerEvent&) {
    if (!isDragging) return;
    isDragging = false;
    if (!CanPour()) {
        go().SetPosition(initPos);
        return;
    }

    const GameMngr* game = GameMngr::Instance();
    const GameObject* cup = game ? game->o_Cup.Get() : nullptr;
    const GameObject* lip = go().Find(kLip);
    if (cup && lip)
        go().SetPosition(
            Streams::StandToPour(*lip, kTipped, 1, Streams::OverOpening(*cup, kLipSide)));
    Tweens::RotateLocal(gameObject(), {0, 0, kTipped}, 1.f).SetEase(Ease::OutQuart);
    GameMngr::g_Cup->Add(Ingredients::COFFEE);
    GameMngr::g_CoffeMachine->SetPouring(true);
    SoundMngr::Play(Sound::POUR);
    StartRoutine("Pour", Pour());
}

Routine CmCupController::Pour() {
    // 1. The shot runs into the cup.
    const GameMngr* game = GameMngr::Instance();
    const Ref<GameObject> stream =
        game ? Streams::Copy(game->p_Ani_Pour, Streams::Place(3), kShotColor) : nullptr;
    if (GameObject* copy = stream.Get())
        if (auto* flow = copy->GetComponent<WaterFlow2Controller>())
            flow->Follow(go().Find(kLip), game->o_Cup.Get());
    co_await Wait(kPourSeconds);

    // 2. Empty, upright and home; the port takes the next shot once it is there (the flight
    // goes on while the place is away, so it, not this routine, says when).
    if (GameObject* copy = stream.Get()) Destroy(copy, kStreamLinger);
    Tweens::RotateLocal(gameObject(), {0, 0, 0}, kHomeSeconds);
    m_returning = true;
    Tweens::Move(gameObject(), initPos, kHomeSeconds)
        .SetEase(Ease::OutBack)
        .OnComplete([self = Ref<CmCupController>(this)] {
            if (CmCupController* cup = self.Get()) cup->m_returning = false;
        });
    if (CoffeeMachine* machine = GameMngr::g_CoffeMachine.get()) {
        machine->SetCupFull(num, false);
        machine->SetPouring(false);
    }
}
