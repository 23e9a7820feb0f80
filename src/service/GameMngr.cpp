#include "service/GameMngr.h"

#include <string>

#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "engine/ui/Widget.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "stations/CupController.h"
#include "stations/Draggable.h"
#include "stations/FridgeController.h"
#include "ui/BtnClose.h"
#include "ui/MenuMngr.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

// The tutorial's Korean pages are taller than the others.
constexpr float kKoreanTutorialHeight = 1465.f;

// Tool ids of the save: what each gates on the counter.
constexpr std::int32_t kToolFridge = 100;
constexpr std::int32_t kToolBlender = 101;
constexpr std::int32_t kToolCoffeeMachine = 102;
constexpr std::int32_t kToolCupSize = 104;

}  // namespace

CatalogMap<std::int32_t, Coffee> GameMngr::g_Menu;
CatalogMap<std::int32_t, Ingredient2> GameMngr::g_Ingredient;

bool GameMngr::SetDatas() {
    return SetDatas(DataReader::fbData);
}

bool GameMngr::SetDatas(const std::optional<std::string>& fetched) {
    g_Menu.Clear();
    g_Ingredient.Clear();
    // The title checked a fetched text before handing it over, so a refusal here means the
    // text changed hands some other way; the bundled copy is still a sound game.
    if (fetched) {
        CatalogResult result = Catalog::Parse(*fetched);
        if (result) {
            SetDatas(*result.catalog);
            return true;
        }
        Log::Warning("fetched catalog refused, using the bundled one: " + result.error);
    }
    const std::optional<std::string> bundled = Resources::ReadText("data.json");
    if (!bundled) {
        Log::Error("the bundled catalog data.json is missing");
        return false;
    }
    CatalogResult result = Catalog::Parse(*bundled);
    if (!result) {
        Log::Error("the bundled catalog is refused: " + result.error);
        return false;
    }
    SetDatas(*result.catalog);
    return true;
}

void GameMngr::SetDatas(const Catalog& catalog) {
    g_Menu.Clear();
    g_Ingredient.Clear();
    // Keys are unique in a checked catalog, so every Add succeeds.
    for (const Coffee& coffee : catalog.menu.coffeeList) g_Menu.Add(coffee.no, coffee);
    for (const Ingredient2& ingr : catalog.ingredients.ingrList) g_Ingredient.Add(ingr.id, ingr);
}

void GameMngr::Awake() {
    if (instance != nullptr && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Closing the tutorial resumes the game through this manager.
    BtnClose::resumeGame = [] {
        if (instance) instance->ResumeGame();
    };
    Init();
}

void GameMngr::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    BtnClose::resumeGame = nullptr;
}

void GameMngr::Init() {
    // 1. The customer pictures.
    customers.clear();
    for (const std::string& path : Resources::ListSet("customer"))
        if (auto picture = Sprite::Load(path)) customers.push_back(std::move(picture));
    // The scene builder may add generated pictures after this; the first customer says if
    // there are too few.

    // 2. The shared containers.
    g_Mixer = std::make_unique<Mixer>();
    g_CoffeMachine = std::make_unique<CoffeeMachine>();
    g_Dispenser = std::make_unique<Dispenser>();

    // 3. The catalog, which the save's weights read.
    if (!SetDatas(DataReader::fbData)) Log::Error("GameMngr: no catalog could be loaded");
    SaveData::SetMenu(&g_Menu);

    // 4. The save.
    data = &DataReader::GetData();

    // 5 and 6 read scene objects.
    ApplySceneLinks();
}

void GameMngr::ApplySceneLinks() {
    if (m_sceneLinked || !o_Cup || !o_Tuto_P) return;
    m_sceneLinked = true;

    // 5. The cup's look follows the save.
    if (auto* cup = o_Cup->GetComponent<CupController>()) cup->SetSprite();

    // 6. The tutorial keeps only the page of the chosen language.
    SettingsStore* store = SettingsStore::Instance();
    const std::string lang = store ? store->GetString("lang") : std::string();
    GameObject* tuto = o_Tuto_P.Get();
    if (lang == "Korean")
        if (auto* panel = tuto->GetComponent<Widget>()) panel->size.y = kKoreanTutorialHeight;
    std::vector<GameObject*> pages;
    for (const auto& page : tuto->children()) pages.push_back(page.get());
    for (GameObject* page : pages)
        if (page->name != lang) Destroy(page);
}

void GameMngr::Start() {
    ApplySceneLinks();
    excludeIngrList.assign(std::begin(kExcludedExtras), std::end(kExcludedExtras));
}

namespace {

std::int32_t ToolLevel(const SaveData& save, std::int32_t tool) {
    const std::int32_t* level = save.toolDic.Find(tool);
    return level ? *level : 1;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void GameMngr::StartDay() {
    if (!data) data = &DataReader::GetData();

    // 1. The day's cup: 5, 7 or 10 units.
    g_Cup = std::make_unique<Cup>(CupCapacityFor(*data));

    // 2. The blender and its drop zone.
    const bool blender = ToolLevel(*data, kToolBlender) != 1;
    Show(o_Mixer, blender);
    Show(o_MixerDrop, blender);

    // 3. The fridge, stocked with what the player owns now.
    const bool fridge = ToolLevel(*data, kToolFridge) != 1;
    Show(o_Frige, fridge);
    if (fridge && o_Frige)
        if (auto* shelves = o_Frige->GetComponent<FridgeController>()) shelves->SetFruits();

    // 4. The coffee machine's steam group and second port.
    const std::int32_t machine = ToolLevel(*data, kToolCoffeeMachine);
    Show(o_CmSteam, machine > 1);
    Show(o_CmPort, machine > 2);

    // 5. The odds of extras.
    SetAddedWeights();

    // 6 to 8. The rows, the first order and its customer. A day a quit cut short goes on at its
    // next order; one played to its last order, at its settlement.
    InitDay();
    if (ResumeDay() && orderCnt >= MAX_ORDER) {
        DayEnd();
        return;
    }
    InitOrder();
    // The day begins with the blender clean (the last serve emptied it, or the scene is new),
    // so "Ice & Fruits" is prepared already: stepping back to it must not throw away what the
    // player put in during this first order.
    if (UIMngr* ui = UIMngr::Instance()) ui->checkStep[0] = true;
    StartRoutine("WaitOrder", WaitOrder());
}

std::map<int, double> GameMngr::AddedWeightsFor(std::size_t owned) {
    std::map<int, double> weights;
    if (owned > 10) {
        weights[0] = 4.5;
        weights[1] = 3.0;
    }
    if (owned > 15) weights[2] = 2.0;
    if (owned > 20) weights[3] = 1.5;
    if (owned > 25) weights[4] = 1.0;
    return weights;
}

void GameMngr::SetAddedWeights() {
    addedWeights = AddedWeightsFor(data ? data->ingrList.size() : 0);
}

std::map<int, double> GameMngr::AddedWeightsWithin(const std::map<int, double>& weights, int room) {
    std::map<int, double> within = weights;
    for (auto& [count, weight] : within)
        if (count > room) weight = 0;
    return within;
}

int GameMngr::CupCapacityFor(const SaveData& save) {
    return CmmUtil::Sum(ToolLevel(save, kToolCupSize)) + 4;
}

void GameMngr::InitDay() {
    SetSyrups();
    SetPowders();
    SetToppings();
    totalIngrPrice = 0;
    totalRevenue = 0;
    orderCnt = 0;
}

void GameMngr::DayEnd() {
    // 1. Close whatever popup is open.
    for (GameObject* popup : World::Current()->FindAll("Popup", false))
        for (const auto& child : popup->children()) child->SetActive(false);
    if (MenuMngr* book = MenuMngr::Instance()) book->Close();

    // 2. The fade and the settlement, a second later.
    StartRoutine("DayEndCo", DayEndCo());
}

bool GameMngr::CheckMove(int curIdx) {
    if (!CanLeave(curIdx)) return false;
    // Leaving the coffee machine sends the serving cup home first.
    if (curIdx == 3 && o_Cup)
        if (auto* cup = o_Cup->GetComponent<CupController>()) cup->SetInitPos();
    return true;
}

bool GameMngr::CanLeave(int curIdx) const {
    // Nothing is left in mid-air: a station object in hand would end hidden on another place.
    if (Draggable::AnyDragging()) return false;
    switch (curIdx) {
        case 0: {
            const MixerStatus jug = g_Mixer ? g_Mixer->status : MixerStatus::NORMAL;
            if (jug == MixerStatus::BLENDING || jug == MixerStatus::POURING) return false;
            return !isDoing;
        }
        case 1:
            return !isDoing;
        case 2:
            return curSpkPowder == nullptr;
        case 3: {
            if (g_CoffeMachine) {
                const CoffeeMachine& m = *g_CoffeMachine;
                if (m.Pouring() || m.SteamPouring() || m.Steaming() || !m.isExtracting())
                    return false;
            }
            return !(g_Dispenser && g_Dispenser->Pouring());
        }
        case 4: {
            if (curSpkTopping) return false;
            // Sprinkles still falling would land after the cup was served.
            const GameObject* sprinkles = o_Sprinkles.Get();
            return !sprinkles || sprinkles->childCount() == 0;
        }
        default:
            return true;
    }
}

void GameMngr::PauseGame() {
    GameClock::SetTimeScale(0);
    if (SoundMngr* sound = SoundMngr::Instance()) sound->audioSource.Pause();
}

void GameMngr::ResumeGame() {
    GameClock::SetTimeScale(1);
    if (SoundMngr* sound = SoundMngr::Instance()) sound->audioSource.Resume();
}

void GameMngr::ClearSaveData() {
    // The record in memory stays; the next run finds no progress and starts a new player.
    if (!DataReader::ClearStored()) Log::Error("GameMngr: the saved progress could not be cleared");
}
