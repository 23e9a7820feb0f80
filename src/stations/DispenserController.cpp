#include "stations/DispenserController.h"

#include <memory>

#include "data/DataReader.h"
#include "data/Drink.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "stations/CupController.h"
#include "stations/StationLookup.h"
#include "stations/Streams.h"
#include "ui/AlertMngr.h"
#include "ui/SoundMngr.h"
#include "ui/UpgradeItem.h"

namespace {

constexpr std::int32_t kDispenserTool = 103;
constexpr const char* kPitcher = "Steam";
// The stream runs from the dispenser's child of this name, the tip of its nozzle.
constexpr const char* kNozzle = "Nozzle";
constexpr float kStreamLinger = 0.3f;

void ShowOn(GameObject* go, const std::vector<std::shared_ptr<Sprite>>& set, std::int32_t i) {
    if (!go || i < 0 || static_cast<std::size_t>(i) >= set.size() || !set[i]) return;
    if (auto* renderer = go->GetComponent<SpriteRenderer>()) renderer->sprite = set[i];
}

std::int32_t Level() {
    return UpgradeItem::ToolLevel(DataReader::GetData(), kDispenserTool);
}

// What stands under the spout, as a scene object: the pitcher or the serving cup.
GameObject* UnderSpout(const Dispenser& model) {
    const GameMngr* game = GameMngr::Instance();
    if (!model.LayedObj()) return nullptr;
    if (*model.LayedObj() == kPitcher) return StationLookup::FindAnywhere(kPitcher);
    return game ? game->o_Cup.Get() : nullptr;
}

Color DrinkColor(std::int32_t drink) {
    const GameMngr* game = GameMngr::Instance();
    if (!game || drink < 0 || static_cast<std::size_t>(drink) >= game->drinkColors.size())
        return Color::White();
    return game->drinkColors[static_cast<std::size_t>(drink)];
}

}  // namespace

void DispenserController::Awake() {
    curDrink = 0;
}

Dispenser* DispenserController::Model() const {
    return dispenser ? dispenser : GameMngr::g_Dispenser.get();
}

void DispenserController::SetSprites() {
    GameObject* window = btnDrink.Get();
    if (!window) return;
    ShowOn(window->child(0), drinks, curDrink);
    GameObject* label = window->child(1);
    auto* text = label ? label->GetComponent<TextLabel>() : nullptr;
    if (text && curDrink >= 0 && static_cast<std::size_t>(curDrink) < drinkTxts.size())
        text->SetText(drinkTxts[static_cast<std::size_t>(curDrink)]);
}

void DispenserController::Init() {
    curDrink = 0;
    SetSprites();
}

void DispenserController::ClickBtn(std::string_view btn) {
    // 1-2. Every press that is not under a popup beeps, refused ones too.
    if (Draggable::BackdropShown()) return;
    SoundMngr::Play(Sound::BEEP);

    // 3. With one drink there is nothing to choose.
    const std::int32_t level = Level();
    if (level <= 1 && btn != "Drink") return;

    // 4-5. The arrows go round the drinks on offer.
    if (btn == "L") {
        curDrink = curDrink - 1 < 0 ? level - 1 : curDrink - 1;
        SetSprites();
    } else if (btn == "R") {
        curDrink = curDrink + 1 > level - 1 ? 0 : curDrink + 1;
        SetSprites();
    } else if (btn == "Drink") {
        // 6.
        if (Dispenser* model = Model()) StartPour(*model);
    }
}

bool DispenserController::StartPour(Dispenser& model) {
    // 6.1. Nothing to pour into. A press during a pour has something under the spout: it
    // only beeps.
    if (model.Pouring()) return false;
    if (!model.LayedObj()) {
        AlertMngr::Error(kNothingUnderSpoutKey);
        return false;
    }

    // 6.2-6.4. Into the pitcher (filling it again replaces its drink), or into the cup if it
    // has room.
    auto record = std::make_shared<Drink>(static_cast<IDrink>(curDrink));
    if (*model.LayedObj() == kPitcher) {
        if (CoffeeMachine* machine = GameMngr::g_CoffeMachine.get()) {
            machine->SetDrink(record);
            machine->SetCurDrink(curDrink);
            machine->SetSteamFull(true);
        }
    } else {
        Cup* cup = GameMngr::g_Cup.get();
        if (!cup || !cup->CheckIsPour()) return false;
        cup->Add(*record);
    }

    // 6.5.
    model.SetPouring(true);
    if (GameMngr* game = GameMngr::Instance())
        game->ingrList.push_back(static_cast<Ingredients>(ToInt(Ingredients::WATER) + curDrink));
    SoundMngr::Play(Sound::POUR);
    if (static_cast<IDrink>(curDrink) == IDrink::SODA) SoundMngr::Play(Sound::SODA);
    StartRoutine("Pour", Pour());
    return true;
}

Routine DispenserController::Pour() {
    // 1. The stream, in the drink's colour, runs from the nozzle into what stands under it.
    const GameMngr* game = GameMngr::Instance();
    const Ref<GameObject> stream =
        game ? Streams::Copy(game->p_Ani_Flow, Streams::Place(3), DrinkColor(curDrink)) : nullptr;
    const Dispenser* model = Model();
    GameObject* nozzle = go().Find(kNozzle);
    GameObject* vessel = model ? UnderSpout(*model) : nullptr;
    if (GameObject* copy = stream.Get(); copy && nozzle && vessel)
        Streams::Hang(*copy, nozzle->position(), *vessel);
    co_await Wait(kPourSeconds);

    // 2. The spout is free; a filled pitcher stays where it stands.
    if (Dispenser* free = Model()) free->SetPouring(false);
    if (GameObject* copy = stream.Get()) Destroy(copy, kStreamLinger);
    if (!GameMngr::g_Cup || GameMngr::g_Cup->isOn) co_return;
    co_await Wait(kHomeDelay);

    // 3. The served cup goes back to its place, and the spout takes the next one.
    GameMngr* after = GameMngr::Instance();
    if (!after) co_return;
    if (GameObject* cup = after->o_Cup.Get())
        if (auto* look = cup->GetComponent<CupController>()) look->SetInitPos();
    if (GameObject* target = after->o_DropDispenser.Get()) target->SetActive(true);
}
