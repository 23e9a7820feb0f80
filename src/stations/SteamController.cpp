/*
 * Moves the pitcher between its home, the dispenser's spout and the serving cup. OnPointerDown
 * refuses while the machine or the spout is at work, OnPointerUp picks the next place from the
 * area the pitcher touches, and Pour runs as a routine that empties it into the cup and glides it
 * home. The stations share their state through GameMngr: the spout holds the pitcher's name from
 * the moment it is laid there until FreeSpout, and the machine's steam-pouring flag stays up for
 * the length of Pour.
 */
#include "stations/SteamController.h"

#include <string_view>

#include "data/Drink.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "stations/Streams.h"
#include "stations/WaterFlow2Controller.h"
#include "ui/SoundMngr.h"

namespace {

// Under the spout the pitcher stands right of the anchor and low; it pours from the cup's left,
// turned to face it, from its child "Lip" at the spout.
constexpr Vec3 kUnderSpout{0.5f, -0.8f, 0};
constexpr const char* kLip = "Lip";
constexpr float kTipped = -100.f;
constexpr float kLipSide = -0.3f;
// Seconds the stream outlives the pour, while the pitcher already turns back.
constexpr float kStreamLinger = 1.f;

// The size test must come first: for "Cup" and "Dispenser" the unsigned 3 - 9 would wrap to a huge
// offset.
bool EndsWith(std::string_view name, std::string_view end) {
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}

void Show(const Ref<GameObject>& target, bool shown) {
    if (GameObject* go = target.Get()) go->SetActive(shown);
}

}  // namespace

void SteamController::SetPos() {
    isDragging = false;
    // A glide still running would carry the pitcher off kHome again.
    Tweens::Kill(gameObject());
    go().SetLocalPosition(kHome);
}

// Clears the spout only when the name laid there is this pitcher's, so a cup standing under it
// keeps its place.
void SteamController::FreeSpout() {
    Dispenser* spout = GameMngr::g_Dispenser.get();
    if (spout && spout->LayedObj() && *spout->LayedObj() == go().name)
        spout->SetLayedObj(std::nullopt);
}

void SteamController::GoHome() {
    FreeSpout();
    go().SetPosition(initPos);
}

void SteamController::OnPointerDown(const PointerEvent&) {
    const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    const Dispenser* spout = GameMngr::g_Dispenser.get();
    const GameMngr* game = GameMngr::Instance();
    if (BackdropShown() || !machine || !spout || !game) return;
    if (machine->SteamPouring() || spout->Pouring() || machine->Steaming()) {
        BusyCue::Give(go());
        return;
    }
    isDragging = true;
    SoundMngr::Play(Sound::CLICK1);
    StopGlide(gameObject());
    Show(game->o_DropSteam, true);
    // The spout's area is offered only while nothing is laid under it, the same condition
    // OnPointerUp tests before it accepts the pitcher.
    if (!spout->LayedObj()) Show(game->o_DropDispenser, true);
}

void SteamController::OnPointerUp(const PointerEvent&) {
    if (!isDragging) return;
    isDragging = false;
    GameMngr* game = GameMngr::Instance();
    if (game) Show(game->o_DropSteam, false);

    const Collider2D* area = curCollider.Get();
    const std::string_view target = TargetName();
    Dispenser* spout = GameMngr::g_Dispenser.get();
    CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    Cup* cup = GameMngr::g_Cup.get();

    // Under a free spout, to be filled.
    if (area && EndsWith(target, "Dispenser") && spout && !spout->LayedObj()) {
        // With the anchor at (2, 1) the pitcher stands at (2.5, 0.2); z is forced to 0.
        const Vec3 at = Anchor(*area)->position() + kUnderSpout;
        go().SetPosition({at.x, at.y, 0});
        // Picking the pitcher up again does not clear this name; GoHome and Pour do, through
        // FreeSpout.
        spout->SetLayedObj(go().name);
        if (game) Show(game->o_DropDispenser, false);
        return;
    }
    // Onto the serving cup at its place, with room and no shot pouring: it pours.
    if (area && target == "Drop_Cup" && machine && cup && machine->SteamFull() &&
        cup->CheckIsPour() && cup->isOn && !machine->Pouring()) {
        // Raised before the routine starts, so that OnPointerDown refuses the pitcher from the
        // first moment of the pour.
        machine->SetSteamPouring(true);
        const GameObject* served = game ? game->o_Cup.Get() : nullptr;
        // The -1 and kTipped must match the mirroring and the turn that Pour applies, or the lip
        // misses its point over the cup. The lip ends up 0.3 left of the middle of the opening.
        if (const GameObject* lip = go().Find(kLip); lip && served)
            go().SetPosition(
                Streams::StandToPour(*lip, kTipped, -1, Streams::OverOpening(*served, kLipSide)));
        StartRoutine("Pour", Pour());
        return;
    }
    // Back at the wand ("...Stream"), or anywhere else.
    GoHome();
}

Routine SteamController::Pour() {
    // 1. Off the spout, turned to face the cup and tipped.
    FreeSpout();
    // Kept from before the flip, because step 3 restores the scale from it.
    const Vec3 facing = go().localScale();
    go().SetLocalScale({-facing.x, facing.y, 0});
    Tweens::RotateLocal(gameObject(), {0, 0, kTipped}, 1.f);
    co_await Wait(0.3f);

    // 2. The drink runs into the cup.
    CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    const GameMngr* game = GameMngr::Instance();
    if (machine && machine->GetDrink() && GameMngr::g_Cup)
        GameMngr::g_Cup->Add(*machine->GetDrink());
    SoundMngr::Play(Sound::POUR);
    // A drink of -1, or one past the end of drinkColors, pours white: with three colours only 0 to
    // 2 are tinted.
    const std::int32_t drink = machine ? machine->CurDrink() : -1;
    const Color color =
        game && drink >= 0 && static_cast<std::size_t>(drink) < game->drinkColors.size()
            ? game->drinkColors[static_cast<std::size_t>(drink)]
            : Color::White();
    // Held as a Ref and asked again after the wait, since the copy may be destroyed in the
    // meantime.
    const Ref<GameObject> stream =
        game ? Streams::Copy(game->p_Ani_Pour, Streams::Place(3), color) : nullptr;
    if (GameObject* copy = stream.Get())
        if (auto* flow = copy->GetComponent<WaterFlow2Controller>())
            flow->Follow(go().Find(kLip), game->o_Cup.Get());
    co_await Wait(kPourSeconds);

    // 3. Empty, upright and home.
    if (GameObject* copy = stream.Get()) Destroy(copy, kStreamLinger);
    go().SetLocalScale({facing.x, facing.y, 0});
    Tweens::RotateLocal(gameObject(), {0, 0, 0}, 1.f);
    Tweens::Move(gameObject(), initPos, 1.f).SetEase(Ease::OutBack);
    // The machine is fetched anew after the wait. Its flags drop as the glide home begins, not
    // when it ends, so the pitcher can be taken up on the way.
    if (CoffeeMachine* emptied = GameMngr::g_CoffeMachine.get()) {
        emptied->SetSteamPouring(false);
        emptied->SetSteamFull(false);
        emptied->SetCurDrink(-1);
    }
}
