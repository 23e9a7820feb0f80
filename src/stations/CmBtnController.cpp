#include "stations/CmBtnController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/Drink.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "stations/CmCupController.h"
#include "stations/Draggable.h"
#include "stations/StationLookup.h"
#include "stations/Streams.h"
#include "ui/AlertMngr.h"
#include "ui/SoundMngr.h"

namespace {

constexpr const char* kPitcher = "Steam";
constexpr float kTintSeconds = 0.5f;
constexpr std::size_t kCoffeeColor = 3;  // in GameMngr.drinkColors
// The shot runs from the port's child "Spout" into its shot cup "Cup_" and the port number.
constexpr const char* kSpout = "Spout";
constexpr float kStreamLinger = 0.5f;

}  // namespace

int CmBtnController::PortOf(std::string_view name, int part) {
    for (int i = 0; i < part; ++i) {
        const std::size_t cut = name.find('_');
        if (cut == std::string_view::npos) return 0;
        name.remove_prefix(cut + 1);
    }
    name = name.substr(0, name.find('_'));
    int port = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), port);
    // Only the two ports exist; anything else is the first.
    return error == std::errc() && port >= 0 && port <= 1 ? port : 0;
}

void CmBtnController::Awake() {
    num = PortOf(go().name, 2);
}

bool CmBtnController::IsCoffee() const {
    return go().name.find("Coffee") != std::string::npos;
}

void CmBtnController::OnPointerDown(const PointerEvent&) {
    if (Draggable::BackdropShown()) return;
    const bool started = IsCoffee() ? PressCoffee() : PressSteam();
    if (!started) return;
    SoundMngr::Play(Sound::BEEP);
    Tint(kActiveColor);
}

bool CmBtnController::ShotCupReturning() const {
    const GameObject* port = go().parent();
    const GameObject* shot = port ? port->Find("Cup_" + std::to_string(num)) : nullptr;
    const auto* cup = shot ? shot->GetComponent<CmCupController>() : nullptr;
    return cup && cup->Returning();
}

bool CmBtnController::PressCoffee() {
    CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    GameMngr* game = GameMngr::Instance();
    if (!machine || !game) return false;

    // 1-2. A shot runs already or the shot cup is not back yet (both busy), or the last shot
    // still waits in the shot cup.
    if (machine->Extracting(num) || ShotCupReturning()) {
        BusyCue::Give(go());
        return false;
    }
    if (machine->CupFull(num)) {
        AlertMngr::Error(kShotCupFullKey);
        return false;
    }

    // 3. The shot is counted as it is pulled.
    machine->SetExtracting(num, true);
    machine->SetCupFull(num, true);
    game->ingrList.push_back(Ingredients::COFFEE);
    SoundMngr::Play(Sound::COFFEE_MACHINE);
    StartRoutine("Pour", Pour());
    return true;
}

bool CmBtnController::PressSteam() {
    CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    GameMngr* game = GameMngr::Instance();
    const Dispenser* spout = GameMngr::g_Dispenser.get();
    if (!machine || !game) return false;

    // 1-3. Busy; the pitcher away at the dispenser; nothing in it.
    if (machine->SteamPouring() || machine->Steaming()) {
        BusyCue::Give(go());
        return false;
    }
    if (spout && spout->LayedObj() && *spout->LayedObj() == kPitcher) {
        AlertMngr::Error(kPitcherAwayKey);
        return false;
    }
    if (!machine->SteamFull()) {
        AlertMngr::Error(kPitcherEmptyKey);
        return false;
    }

    // 4. Milk that is not steamed yet is charged as steamed milk from now on; water, soda and
    // milk steamed before cost what they cost.
    machine->SetSteaming(true);
    Drink* drink = machine->GetDrink().get();
    const bool freshMilk =
        drink && drink->drink == IDrink::MILK && drink->status != IStatus::STEAMED;
    if (drink) drink->status = IStatus::STEAMED;
    SoundMngr::Play(Sound::STEAM);
    if (freshMilk) {
        auto& costs = game->ingrList;
        if (const auto milk = std::find(costs.begin(), costs.end(), Ingredients::MILK);
            milk != costs.end())
            costs.erase(milk);
        costs.push_back(Ingredients::MILK_STEAMED);
    }
    // The wand's clouds may have come with an upgrade bought during the run.
    GameObject* smoke = StationLookup::FindAnywhere("Smoke");
    ps = smoke ? smoke->GetComponent<ParticleEmitter>() : nullptr;
    if (ParticleEmitter* clouds = ps.Get()) clouds->Play();
    StartRoutine("Steaming", Steaming());
    return true;
}

void CmBtnController::Tint(Color32 to) {
    auto* sprite = go().GetComponent<SpriteRenderer>();
    if (!sprite) return;
    Tweens::ColorTo(
        &go(), [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; },
        to.ToColor(), kTintSeconds);
}

Routine CmBtnController::Pour() {
    // 1. The shot runs from the port's spout in the coffee's colour.
    const GameMngr* game = GameMngr::Instance();
    const Color coffee = game && game->drinkColors.size() > kCoffeeColor
                             ? game->drinkColors[kCoffeeColor]
                             : Color::FromBytes(0x4B, 0x2B, 0x22);
    const Ref<GameObject> stream =
        game ? Streams::Copy(game->p_Ani_Flow, go().parent(), coffee) : nullptr;
    const GameObject* port = go().parent();
    const GameObject* spout = port ? port->Find(kSpout) : nullptr;
    const GameObject* shot = port ? port->Find("Cup_" + std::to_string(num)) : nullptr;
    if (GameObject* copy = stream.Get(); copy && spout && shot)
        Streams::Hang(*copy, spout->position(), *shot);
    co_await Wait(kExtractSeconds);

    // 2. The shot waits in its cup; the port is free again.
    if (GameObject* copy = stream.Get()) Destroy(copy, kStreamLinger);
    if (CoffeeMachine* machine = GameMngr::g_CoffeMachine.get()) machine->SetExtracting(num, false);
    Tint(initColor);
}

Routine CmBtnController::Steaming() {
    co_await Wait(kSteamSeconds);
    if (CoffeeMachine* machine = GameMngr::g_CoffeMachine.get()) machine->SetSteaming(false);
    Tint(initColor);
    if (ParticleEmitter* clouds = ps.Get()) clouds->Stop();
}
