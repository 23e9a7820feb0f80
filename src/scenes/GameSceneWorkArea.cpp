// The work area in world units: the kitchen wall, the five places and what stands on them, and
// the serving cup that every place fills. The worktop's top edge is at y = -3.1; things stand on
// it with their feet a little below so their shadows fall on the wood.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "scenes/CupArt.h"
#include "scenes/CupContents.h"
#include "scenes/GameSceneAmbient.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "scenes/PitcherContents.h"
#include "scenes/PlaceDressing.h"
#include "scenes/ShotContents.h"
#include "scenes/StationTag.h"
#include "scenes/UprightTag.h"
#include "service/GameMngr.h"
#include "stations/CmBtnController.h"
#include "stations/CmCupController.h"
#include "stations/CupController.h"
#include "stations/DBtnController.h"
#include "stations/DispenserController.h"
#include "stations/FridgeController.h"
#include "stations/Init1.h"
#include "stations/Init4.h"
#include "stations/MixerBtnController.h"
#include "stations/MixerContainerController.h"
#include "stations/MixerController.h"
#include "stations/ScoopController.h"
#include "stations/SprinkleDropController.h"
#include "stations/SteamController.h"
#include "stations/ToppingWipController.h"
#include "ui/UIMngr.h"

namespace {

using K = GameSceneKit;

constexpr Vec2 kView{17.78f, 10.f};

// Sorting orders: the wall, then furniture, stations, their moving parts, the cup on top.
constexpr int kWallOrder = -100;
constexpr int kBackOrder = -20;
constexpr int kStationOrder = 0;
constexpr int kPartOrder = 4;
constexpr int kCupOrder = 20;

// The serving cup stands at the right end of every place (syrup pumps slide it along x).
constexpr Vec3 kCupHome{6.2f, -2.2f, 0};
constexpr Vec2 kCupSize{1.7f, 2.0f};
constexpr Vec3 kDropCup{6.2f, -1.1f, 0};
constexpr Vec2 kDropCupBox{2.2f, 2.6f};
// High enough over the rim that the tipped jug pours from above it.
constexpr Vec2 kDropCupAnchor{0, 1.3f};
// What falls in is seen inside the cup down to its floor and over its rim, no wider than its
// opening, and drawn between the drink and the glass's front.
constexpr Vec3 kCupOpening{0, 1.475f, 0};
constexpr Vec2 kCupOpeningSize{1.3f, 4.55f};
// The inside of the cup that falling pieces come to rest in: floor and sides, local.
constexpr float kCupFloorY = -0.85f, kCupSideX = 0.55f;

// Place 0.
constexpr Vec3 kIceBin{-6.4f, -2.45f, 0};
constexpr Vec2 kIceBinSize{2.8f, 1.7f};
constexpr Vec3 kScoop{-6.1f, -1.25f, 0};
constexpr Vec2 kScoopSize{1.8f, 0.9f};
constexpr float kScoopRest = -13.f;  // the scoop swings back to this after a pour
constexpr Vec3 kFridge{-2.3f, -0.75f, 0};
constexpr Vec2 kFridgeSize{3.4f, 5.f};
constexpr Vec3 kFruits{-1.5f, 0.1f, 0};
constexpr Vec3 kMixer{2.2f, -2.6f, 0};
constexpr Vec2 kMixerBase{1.7f, 1.3f};
constexpr Vec3 kJug{0, 1.75f, 0};
constexpr Vec2 kJugSize{1.7f, 2.4f};
// The blend is drawn inside the glass (local to the jug: its middle and size), as deep as the
// contents object has risen above its rest; the jug pours from its lip, the spout's tip.
constexpr Vec2 kShakeSize{1.2f, 2.f};
constexpr float kJugInsideY = -0.1f;
constexpr Vec3 kShakeRest{0, -2.05f, 0};
constexpr Vec3 kJugLip{0.79f, 1.1f, 0};
constexpr float kJugFloorY = -1.05f, kJugSideX = 0.72f;
constexpr Color kMixerBtnRest = Color::FromBytes(183, 220, 253);
constexpr Vec3 kMixerBtn{0, -0.05f, 0};
constexpr float kMixerBtnSize = 0.55f;
constexpr Vec3 kDropMixer{2.2f, -0.6f, 0};
constexpr Vec2 kDropMixerBox{1.8f, 2.6f};

// Place 1: the syrup tray under the pumps' slots and the long shelf the bottles stand on over
// the cup's path (its board's top at y = -0.95).
constexpr float kSyrupTrayX = -1.6f, kSyrupTrayY = -3.05f;
constexpr Vec2 kSyrupTray{12.6f, 1.f};
constexpr float kBottleShelfX = -1.9f, kBottleShelfY = -1.2f;
constexpr Vec2 kBottleShelf{13.f, 0.7f};

// Place 2: the jars' row stands right of the order ticket's column, so the spoons standing up
// out of the first row's jars keep clear of the ticket; the upper shelf carries that row.
constexpr Vec3 kPowderRow{3.6f, 0, 0};
constexpr Vec3 kPowderShelf{-0.6f, 0.35f, 0};
constexpr Vec2 kPowderShelfSize{8.6f, 0.7f};

// Place 3. The dispenser: its window and label plate on top, the pour button on the nozzle's
// housing, the nozzle's tip under it, and the tray at the counter's edge that the cup and the
// pitcher stand on (local to the dispenser).
constexpr Vec3 kDispenser{-6.6f, -0.75f, 0};
constexpr Vec2 kDispenserSize{2.5f, 4.9f};
constexpr Vec3 kDrinkShow{0, 1.79f, 0};
constexpr Vec2 kDrinkPic{0.8f, 0.85f};
constexpr Vec3 kDrinkLabel{0, -0.74f, 0};  // below the window, on the label plate
constexpr float kDrinkLabelFont = 34.f;    // canvas units
constexpr Vec2 kDrinkLabelBox{100, 40};
constexpr Color kLabelInk = Color::FromBytes(74, 52, 38);
// What pours: water, milk and soda (by IDrink), then coffee.
constexpr Color kWaterColor = Color::FromBytes(170, 214, 240);
constexpr Color kMilkColor = Color::FromBytes(250, 247, 238);
constexpr Color kSodaColor = Color::FromBytes(214, 240, 226);
constexpr Color kCoffeeColor = Color::FromBytes(111, 64, 40);
constexpr Vec3 kDispLeft{-0.78f, 1.05f, 0}, kDispRight{0.78f, 1.05f, 0};
// The pour button sits on the nozzle's housing, over a cup standing under it, and stays in
// front of it (and of the cup's glass front) to take the press.
constexpr Vec3 kDispPour{0, 0.47f, 0};
constexpr float kDispBtn = 0.5f, kDispPourSize = 0.55f;
constexpr int kDispPourOrder = kCupOrder + 3;
constexpr Vec3 kNozzle{0, -0.01f, 0};
constexpr Vec3 kDropDispenser{-6.6f, -2.3f, 0};
constexpr Vec2 kDropDispenserBox{2.f, 1.6f};
// The cup stands at the anchor's x, the pitcher 0.5 right of it and 0.8 below it (their own
// rules), both on the tray with the nozzle over their openings.
constexpr Vec2 kDropDispenserAnchor{-0.25f, 0.6f};
constexpr Vec3 kMachine{-0.9f, -0.5f, 0};
constexpr Vec2 kMachineSize{5.6f, 5.2f};
constexpr Vec2 kPortSize{1.5f, 1.9f};
constexpr Vec3 kPort0{-2.4f, -0.45f, 0}, kPort1{-0.6f, -0.45f, 0};  // the spouts
constexpr Vec3 kPortHead{0, 0.4f, 0};
constexpr Vec3 kPortButton{0, 1.05f, 0};
constexpr Vec3 kPortSpout{0, -0.2f, 0};  // the tip of the head's spouts
constexpr float kPortButtonSize = 0.55f;
constexpr Vec3 kShotCup{0, -1.3f, 0};  // under the spout, on the drip tray
constexpr Vec2 kShotCupSize{0.95f, 0.95f};
constexpr Vec3 kShotCupLip{-0.33f, 0.24f, 0};  // the rim away from the handle
constexpr Vec3 kSteamButton{1.35f, 1.2f, 0};
constexpr float kSteamButtonSize = 0.7f;
constexpr Vec3 kSteamWand{2.55f, 0.45f, 0};
constexpr Vec2 kSteamWandSize{0.9f, 2.3f};
constexpr Vec3 kPitcher{2.86f, -1.f, 0};  // the pitcher's home, where SetPos puts it
constexpr Vec2 kPitcherSize{1.2f, 1.4f};
constexpr Vec3 kPitcherLip{-0.52f, 0.6f, 0};  // the spout
constexpr Vec3 kSmoke{2.95f, -0.55f, 0};
constexpr Vec2 kDropStreamBox{1.4f, 1.8f};

// Place 4.
constexpr Vec3 kToppingTray{-3.5f, -3.05f, 0};
constexpr Vec2 kToppingTraySize{10.f, 0.9f};
constexpr Vec3 kWhip{-7.5f, -2.35f, 10};
constexpr Vec2 kWhipSize{1.1f, 2.f};
// Like the row's bottles' tags, and wider into the room left of the row for the longer name.
constexpr Vec3 kWhipTagAt{-0.12f, -0.45f, 0};
constexpr Vec2 kWhipTagSize{1.74f, 0.74f};
constexpr Vec3 kCupBottom{6.2f, -3.0f, 0};
// The bottles' own target hangs over the cup: a bottle held at it and turned upside down has its
// spout just over the cup's opening, the whole bottle in sight above the rim.
constexpr Vec3 kDropTopping{6.2f, -0.05f, 0};
constexpr Vec2 kDropToppingBox{2.2f, 1.6f};
constexpr Vec2 kCupBottomBox{1.4f, 0.4f};

// The blend in the jug: the contents picture cut to how far its object has risen above its rest,
// drawn in the jug's own frame over the glass's inside so it tips with the glass and never
// leaves it. Upright it fills from the floor; tipped past 45 degrees it lies along the wall
// that faces down.
class JugContents : public SpriteRenderer {
public:
    using SpriteRenderer::SpriteRenderer;
    void Draw(Renderer& renderer) override {
        const GameObject* shake = gameObject();
        const GameObject* jug = shake ? shake->parent() : nullptr;
        if (!sprite || !jug || color.a <= 0.f) return;
        const float depth = shake->localPosition().y - kShakeRest.y;
        const float amount = std::clamp(depth / kShakeSize.y, 0.f, 1.f);
        if (amount <= 0.f) return;
        float tilt = std::fmod(jug->localEulerAngles().z, 360.f);
        if (tilt > 180.f) tilt -= 360.f;
        if (tilt < -180.f) tilt += 360.f;
        SpriteDraw d;
        d.sprite = sprite.get();
        d.transform = jug->LocalToWorld() * Affine{1, 0, 0, 1, 0, kJugInsideY, 0};
        d.size = DrawSize();
        d.pivot = {0.5f, 0.5f};
        d.tint = color;
        d.fillAmount = amount;
        d.fill = std::fabs(tilt) < 45.f ? FillMethod::Vertical : FillMethod::Horizontal;
        d.fillFromEnd = tilt < 0;  // turned clockwise, the right wall faces down
        renderer.DrawSprite(d);
    }
};

// A station that is not bought yet leaves a locked spot where it will stand: the spot shows
// exactly while the station does not.
class StandIn : public Behaviour {
public:
    Ref<GameObject> spot;
    void OnEnable() override { Show(false); }
    void OnDisable() override { Show(true); }

private:
    void Show(bool shown) {
        if (GameObject* go = spot.Get()) go->SetActive(shown);
    }
};

GameObject* Panel(int index, GameObject* parent) {
    GameObject* panel = GameObject::Create("Place_" + std::to_string(index), parent);
    panel->SetActive(index == 0);
    return panel;
}

// A clickable world sprite: a sprite with a circle collider the pointer can find.
GameObject* Knob(const std::string& name, GameObject* parent, const std::string& art, float size,
                 Vec3 pos, int order) {
    GameObject* go = K::Sprite2D(name, parent, art, {size, size}, pos, order);
    go->AddComponent<Collider2D>()->SetCircle(size / 2);
    return go;
}

// The area a station object is pressed and carried by: it senses drop targets and lets falling
// pieces pass through it.
Collider2D* SenseArea(GameObject* go) {
    auto* area = go->AddComponent<Collider2D>();
    area->SetTrigger(true);
    return area;
}

// A floor and two sides inside a container of height `height`, that falling pieces land in.
void Walls(GameObject* container, float floorY, float sideX, float height) {
    constexpr float kThick = 0.16f;
    GameObject* walls = GameObject::Create("Walls", container);
    walls->AddComponent<Collider2D>()->SetBox({2 * sideX + kThick, kThick}, {0, floorY});
    for (float x : {-sideX, sideX})
        walls->AddComponent<Collider2D>()->SetBox({kThick, height}, {x, floorY + height / 2});
}

void BuildIceAndFruits(GameObject* place, GameMngr& game) {
    PlaceDressing::Build(0, place, kBackOrder);
    K::Sprite2D("IceBin", place, "ice_bin", kIceBinSize, kIceBin, kStationOrder);
    GameObject* scoop = K::Sprite2D("Scoop", place, "scoop", kScoopSize, kScoop, kPartOrder);
    scoop->SetLocalEulerAngles({0, 0, kScoopRest});
    SenseArea(scoop)->SetBox(kScoopSize);
    // It takes its first load of ice from the bin, and pours it into the glass's opening.
    scoop->AddComponent<ScoopController>()->rimHalfWidth = CupArt::kRimHalfWidth;

    // Where the fridge and the blender will stand, until they are bought.
    GameObject* fridgeSpot =
        K::Sprite2D("FridgeSpot", place, "locked_slot", kFridgeSize, kFridge, kBackOrder + 2);
    GameObject* mixerSpot = K::Sprite2D("MixerSpot", place, "locked_small", {2.f, 3.f},
                                        {kMixer.x, kMixer.y + 0.9f, 0}, kBackOrder + 2);

    // The fridge, shown once it is bought.
    GameObject* fridge =
        K::Sprite2D("Frige", place, "fridge_closed", kFridgeSize, kFridge, kStationOrder);
    SenseArea(fridge)->SetBox(kFridgeSize);
    auto* door = fridge->AddComponent<FridgeController>();
    door->sprites = {GameSceneArt::Load("fridge_closed", kFridgeSize),
                     GameSceneArt::Load("fridge_open", kFridgeSize)};
    GameObject* fruits = GameObject::Create("Fruits", fridge);
    fruits->SetLocalPosition(kFruits);
    fruits->SetActive(false);
    door->o_Fruits = fruits;
    game.o_Frige = fridge;
    fridge->AddComponent<StandIn>()->spot = fridgeSpot;

    // The blender: base, button, jug with its blend, and the holder of what was dropped in.
    GameObject* mixer =
        K::Sprite2D("Mixer", place, "blender_base", kMixerBase, kMixer, kStationOrder);
    GameObject* jug =
        K::Sprite2D("Container", mixer, "blender_jug", kJugSize, kJug, kPartOrder + 1);
    SenseArea(jug)->SetBox(kJugSize);
    Walls(jug, kJugFloorY, kJugSideX, kJugSize.y);
    GameObject* shake = GameObject::Create("Shake", jug);
    shake->SetLocalPosition(kShakeRest);
    auto* contents = shake->AddComponent<JugContents>(
        GameSceneArt::Load("blender_shake", kShakeSize), kPartOrder);
    contents->sizeOverride = kShakeSize;
    contents->color = Color::Clear();
    GameObject::Create(MixerController::kLip, jug)->SetLocalPosition(kJugLip);
    jug->AddComponent<MixerContainerController>();
    GameObject* button =
        Knob("MixerBtn", mixer, "blender_button", kMixerBtnSize, kMixerBtn, kPartOrder);
    button->GetComponent<SpriteRenderer>()->color = kMixerBtnRest;
    button->AddComponent<MixerBtnController>();
    GameObject::Create("Igr", mixer);
    mixer->AddComponent<MixerController>();
    game.o_Mixer = mixer;
    mixer->AddComponent<StandIn>()->spot = mixerSpot;
    game.o_MixerDrop = K::DropTarget("Drop_Mixer", place, kDropMixer, kDropMixerBox, {0, 0.4f});

    auto* init = place->AddComponent<Init1>();
    init->mixer = mixer;
    init->fridge = fridge;
}

void BuildSyrups(GameObject* place) {
    // The pumps are rebuilt under this place every day, so the furniture is the place's own
    // picture rather than a child.
    const float ppu = 100.f;
    const float left = kView.x / 2, top = kView.y / 2;
    std::vector<GameSceneArt::Piece> pieces;
    for (const PlaceDressing::Piece& piece : PlaceDressing::Of(1))
        pieces.push_back({piece.name, (left + piece.at.x - piece.size.x / 2) * ppu,
                          (top - piece.at.y - piece.size.y / 2) * ppu, piece.size.x * ppu,
                          piece.size.y * ppu, piece.svg});
    pieces.push_back({"syrup_tray", (left + kSyrupTrayX - kSyrupTray.x / 2) * ppu,
                      (top - kSyrupTrayY - kSyrupTray.y / 2) * ppu, kSyrupTray.x * ppu,
                      kSyrupTray.y * ppu});
    pieces.push_back({"powder_shelf", (left + kBottleShelfX - kBottleShelf.x / 2) * ppu,
                      (top - kBottleShelfY - kBottleShelf.y / 2) * ppu, kBottleShelf.x * ppu,
                      kBottleShelf.y * ppu});
    const std::string svg = GameSceneArt::Compose(static_cast<int>(kView.x * ppu),
                                                  static_cast<int>(kView.y * ppu), pieces);
    auto* look = place->AddComponent<SpriteRenderer>(GameSceneArt::Make(svg, kView, "syrup_place"),
                                                     kBackOrder);
    look->sizeOverride = kView;
}

void BuildPowders(GameObject* place, GameMngr& game) {
    // The jars go here, first child of the place.
    GameObject::Create("Row", place)->SetLocalPosition(kPowderRow);
    game.powderTits = PowderTitles();
    PlaceDressing::Build(2, place, kBackOrder);
    K::Sprite2D("PowderShelf", place, "powder_shelf", kPowderShelfSize, kPowderShelf,
                kBackOrder + 1);
}

void BuildCoffeeAndDrink(GameObject* place, GameMngr& game) {
    // The dispenser: its window shows the chosen drink, the arrows choose, the drop pours.
    GameObject* dispenser =
        K::Sprite2D("Dispenser", place, "dispenser", kDispenserSize, kDispenser, kStationOrder);
    GameObject* show = GameObject::Create("DrinkShow", dispenser);
    show->SetLocalPosition(kDrinkShow);
    K::Sprite2D("Pic", show, "drink_water", kDrinkPic, {0, 0, 0}, kPartOrder);
    // The drink's name on the label plate: a text label scaled from canvas units to the world.
    GameObject* label = GameObject::Create("Label", show);
    label->SetLocalPosition(kDrinkLabel);
    const float perUnit = 1.f / Canvas::kUnitsPerWorld;
    label->SetLocalScale({perUnit, perUnit, 1});
    K::Label(label, "", kDrinkLabelFont, kDrinkLabelBox, kLabelInk, true)->bestFit = true;
    Knob("D_L", dispenser, "d_left", kDispBtn, kDispLeft, kPartOrder)
        ->AddComponent<DBtnController>();
    Knob("D_R", dispenser, "d_right", kDispBtn, kDispRight, kPartOrder)
        ->AddComponent<DBtnController>();
    Knob("D_Drink", dispenser, "d_pour", kDispPourSize, kDispPour, kDispPourOrder)
        ->AddComponent<DBtnController>();
    GameObject::Create("Nozzle", dispenser)->SetLocalPosition(kNozzle);
    auto* station = dispenser->AddComponent<DispenserController>();
    station->btnDrink = show;
    for (const char* drink : {"drink_water", "drink_milk", "drink_soda"})
        station->drinks.push_back(GameSceneArt::Load(drink, kDrinkPic));
    // The drinks' names as the catalog gives them in the chosen language.
    for (std::int32_t code : {31, 32, 33}) {
        const Ingredient2* drink = GameMngr::g_Ingredient.Find(code);
        station->drinkTxts.push_back(drink ? drink->GetName() : std::string());
    }
    station->SetSprites();
    game.drinkColors = {kWaterColor, kMilkColor, kSodaColor, kCoffeeColor};
    game.o_DropDispenser = K::DropTarget("Drop_Dispenser", place, kDropDispenser, kDropDispenserBox,
                                         kDropDispenserAnchor);
    game.o_DropDispenser->SetActive(false);

    // The coffee machine: the first port is always there, the second and the steam wand come
    // with its upgrades.
    K::Sprite2D("CoffeeMachine", place, "coffee_machine", kMachineSize, kMachine, kStationOrder);
    BuildMachineSteam(place, kMachine + Vec3{0, kMachineSize.y / 2, 0}, kStationOrder + 1);
    // A port's origin is its spout: the shot runs down from there into the shot cup.
    auto port = [&](int n, Vec3 at) {
        GameObject* group = GameObject::Create("Port_" + std::to_string(n), place);
        group->SetLocalPosition(at);
        K::Sprite2D("Head", group, "cm_port", kPortSize, kPortHead, kPartOrder);
        Knob("Btn_Coffee_" + std::to_string(n), group, "blender_button", kPortButtonSize,
             kPortButton, kPartOrder + 1)
            ->AddComponent<CmBtnController>();
        GameObject* shot = K::Sprite2D("Cup_" + std::to_string(n), group, "shot_cup", kShotCupSize,
                                       kShotCup, kPartOrder + 2);
        shot->AddComponent<Collider2D>()->SetBox(kShotCupSize);
        GameObject::Create("Lip", shot)->SetLocalPosition(kShotCupLip);
        shot->AddComponent<CmCupController>();
        GameObject::Create("Spout", group)->SetLocalPosition(kPortSpout);
        ShotContents::Attach(shot);
        return group;
    };
    // Until the second port is bought, a plate closes its half of the machine.
    GameObject* blank =
        K::Sprite2D("PortBlank", place, "cm_port_blank", kPortSize, kPort1 + kPortHead, kPartOrder);
    port(0, kPort0);
    game.o_CmPort = port(1, kPort1);
    game.o_CmPort->AddComponent<StandIn>()->spot = blank;

    GameObject* steam = GameObject::Create("SteamGroup", place);
    K::Sprite2D("Wand", steam, "steam_wand", kSteamWandSize, kSteamWand, kPartOrder);
    Knob("Btn_Steam", steam, "steam_button", kSteamButtonSize, kSteamButton, kPartOrder + 1)
        ->AddComponent<CmBtnController>();
    GameObject* pitcher =
        K::Sprite2D("Steam", steam, "pitcher", kPitcherSize, kPitcher, kPartOrder + 2);
    SenseArea(pitcher)->SetBox(kPitcherSize);
    GameObject::Create("Lip", pitcher)->SetLocalPosition(kPitcherLip);
    pitcher->AddComponent<SteamController>();
    PitcherContents::Attach(pitcher);
    GameObject* smoke = GameObject::Create("Smoke", steam);
    smoke->SetLocalPosition(kSmoke);
    auto* puff = smoke->AddComponent<ParticleEmitter>();
    puff->rate = 14;
    puff->lifetime = 1.1f;
    puff->speedMin = 0.5f;
    puff->speedMax = 1.1f;
    puff->gravity = {0, 0.6f};
    puff->startColor = Color{1, 1, 1, 0.8f};
    puff->endColor = Color{1, 1, 1, 0};
    puff->startSize = 0.25f;
    puff->endSize = 0.7f;
    puff->sortingOrder = kPartOrder + 3;
    game.o_CmSteam = steam;
    game.o_DropSteam = K::DropTarget("Drop_Stream", steam, kPitcher, kDropStreamBox, {0, 0});
    game.o_DropSteam->SetActive(false);

    PlaceDressing::Build(3, place, kBackOrder);

    auto* init = place->AddComponent<Init4>();
    init->dispenser = dispenser;
    init->steam = pitcher;
}

void BuildToppings(GameObject* place) {
    GameObject* row = GameObject::Create("Row", place);  // the bottles; first child of the place
    GameObject* whip = K::Sprite2D("Topping_35", row, "whip_bottle", kWhipSize, kWhip, kPartOrder);
    SenseArea(whip)->SetBox(kWhipSize);
    GameObject::Create("Spout", whip)->SetLocalPosition({0, kWhipSize.y / 2, 0});
    whip->AddComponent<ToppingWipController>();
    StationTag::Attach(whip, kWhipTagAt, kWhipTagSize, kPartOrder)->go().AddComponent<UprightTag>();
    // The cup's own drop target is hidden here, so the bottles have one of their own over it,
    // and the pieces that fall into the cup end at its bottom.
    K::DropTarget("Drop_Topping", place, kDropTopping, kDropToppingBox, {0, 0});
    GameObject* bottom = GameObject::Create("SprinkleDrop", place);
    bottom->SetLocalPosition(kCupBottom);
    SenseArea(bottom)->SetBox(kCupBottomBox);
    bottom->AddComponent<SprinkleDropController>();
    PlaceDressing::Build(4, place, kBackOrder);
    K::Sprite2D("ToppingTray", place, "topping_tray", kToppingTraySize, kToppingTray,
                kBackOrder + 1);
}

}  // namespace

void BuildGameWorkArea(GameMngr& game, UIMngr& ui) {
    GameObject* root = GameObject::Create("Game");

    // The kitchen behind the places; only the work area shows it.
    GameObject* back = K::Sprite2D("canvas_Back", root, "kitchen", kView, {0, 0, 0}, kWallOrder);
    back->SetActive(false);
    ui.canvas_Back = back;

    GameObject* making = GameObject::Create("P_Making", root);
    making->SetActive(false);
    for (int i = 0; i < 5; ++i) ui.Panels[static_cast<std::size_t>(i)] = Panel(i, making);
    BuildIceAndFruits(ui.Panels[0].Get(), game);
    BuildSyrups(ui.Panels[1].Get());
    BuildPowders(ui.Panels[2].Get(), game);
    BuildCoffeeAndDrink(ui.Panels[3].Get(), game);
    BuildToppings(ui.Panels[4].Get());

    // The serving cup, with the mask its falling fruit and ice are drawn inside, and the view
    // that draws its drink and glass (its looks come from there).
    GameObject* cup = K::Sprite2D("Cup", making, "cup", kCupSize, kCupHome, kCupOrder);
    SenseArea(cup)->SetBox(kCupSize);
    Walls(cup, kCupFloorY, kCupSideX, kCupSize.y);
    auto* look = cup->AddComponent<CupController>();
    look->SetEnabled(false);  // only the "Coffee & Drink" place lets it be dragged
    GameObject* mask = GameObject::Create("Fruit_Mask", cup);
    mask->SetLocalPosition(kCupOpening);
    mask->AddComponent<SpriteMask>(kCupOpeningSize);
    CupContents::Attach(cup, mask, kCupOrder + 2);
    game.o_Cup = cup;
    game.o_DropCup = K::DropTarget("Drop_Cup", making, kDropCup, kDropCupBox, kDropCupAnchor);

    game.o_Sprinkles = GameObject::Create("Sprinkles", making);
}
