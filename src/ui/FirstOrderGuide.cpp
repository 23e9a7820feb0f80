/*
 * Leads the player through one order by polling the game instead of listening for events. Start
 * decides whether the guide runs at all. After that, each Update takes a snapshot with Look, lets
 * GuidePlanner choose a step from it, has Point turn the step's names into positions, and has
 * Animate move the hand, ring and trail. m_pointing carries the result from Point to Animate and
 * to outside readers, and m_clock times the motion. End closes the guide, whether the order was
 * served or the player skipped.
 */
#include "ui/FirstOrderGuide.h"

#include <algorithm>
#include <cmath>

#include "data/DataReader.h"
#include "data/Drink.h"
#include "data/SaveData.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "platform/SettingsStore.h"
#include "service/GameMngr.h"
#include "stations/CmCupController.h"
#include "stations/DispenserController.h"
#include "stations/Draggable.h"
#include "stations/FridgeController.h"
#include "stations/StationLookup.h"
#include "ui/PlayerChoices.h"
#include "ui/UIMngr.h"

namespace {

using Kind = GuidePlanner::Kind;

constexpr std::int32_t kFirstDay = 1;

// A press: the hand bobs over the place, about once a second, in canvas units.
constexpr float kBobHeight = 18.f, kCalmBobHeight = 6.f;
constexpr float kBobPerSecond = 1.1f;
// A drag: the hand rests on the thing, carries it over and rests at its target, then again.
constexpr float kGrabRest = 0.35f, kCarry = 1.1f, kDropRest = 0.45f;
constexpr float kPi = 3.14159265f;
// The ring round where the finger goes breathes between these scales.
constexpr float kRingMin = 0.85f, kRingMax = 1.1f;

// Accepts null, so the result of a lookup can be passed straight in.
bool Shown(const GameObject* go) {
    return go && go->shown();
}

// A control is pressed a little below and right of its middle, so the finger leaves its
// caption readable; a station part where it stands.
constexpr float kControlRight = 0.3f, kControlDown = 0.22f;

// World y grows upward, so the downward shift is subtracted. A control 100 wide and 50 high with
// its corner at 0, 0 is pressed at 80, 14.
Vec3 PointOf(const GameObject& go) {
    if (const auto* widget = go.GetComponent<Widget>()) {
        const Rect r = widget->WorldRect();
        return {r.x + r.w * (0.5f + kControlRight), r.y + r.h * (0.5f - kControlDown), 0};
    }
    return go.position();
}

std::vector<int> Codes(const std::vector<Ingredients>& codes) {
    std::vector<int> out;
    out.reserve(codes.size());
    for (Ingredients code : codes) out.push_back(static_cast<int>(code));
    return out;
}

// Eases in and out: 0, 0.5 and 1 map to themselves, while 0.25 gives about 0.16. It expects t
// within 0 to 1, which Animate ensures by clamping.
float SmoothStep(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void FirstOrderGuide::Start() {
    // Only a new player's first day, and only until the guide was once finished or skipped.
    const SettingsStore* store = SettingsStore::Instance();
    // The exact comparison works because End stores this same 1. Without a store the guide counts
    // as not done.
    const bool done = store && store->GetFloat(kDoneKey) == 1.f;
    m_running = !done && DataReader::GetData().day == kFirstDay;
    gameObject()->SetActive(m_running);
}

bool FirstOrderGuide::HandShown() const {
    return m_running && Shown(o_Hand.Get());
}

void FirstOrderGuide::Skip() {
    End();
}

// The flag and the target are cleared along with the display, so Running, HandShown and pointing
// agree at once that nothing is shown. Without a store the guide still ends, but only for this
// scene.
void FirstOrderGuide::End() {
    m_running = false;
    m_pointing = {};
    if (SettingsStore* store = SettingsStore::Instance()) store->SetFloat(kDoneKey, 1.f);
    RequestFrames(false);
    gameObject()->SetActive(false);
}

void FirstOrderGuide::Update() {
    const GameMngr* game = GameMngr::Instance();
    if (!m_running || !game) return;
    // The guided order has been served.
    if (game->orderCnt > 0) {
        // Returning at once keeps the rest of the frame from showing the hand again or asking for
        // more frames.
        End();
        return;
    }
    if (const Dispenser* spout = GameMngr::g_Dispenser.get()) {
        const auto& under = spout->LayedObj();
        const bool cupUnder = under && *under != "Steam";
        // A latch: it sets when pouring is seen with a cup under the spout, holds after the
        // pouring stops, and clears once the cup is gone. It is updated before Look, which copies
        // it into the view, and also while a popup covers the game, so a pour finishing then is
        // not missed.
        m_cupPoured = cupUnder && (m_cupPoured || spout->Pouring());
    }
    // Under a popup, the tutorial or the settings the hand waits; so does the skip control.
    const bool covered = Draggable::BackdropShown();
    if (GameObject* bar = o_Bar.Get()) bar->SetActive(!covered);
    Point(covered ? GuidePlanner::Step{} : GuidePlanner::Next(Look()));
    Animate();
}

// Fills in only what can be found; a missing station leaves its fields at their defaults, and
// without the game or UI manager the whole view stays that way.
GuidePlanner::View FirstOrderGuide::Look() const {
    GuidePlanner::View view;
    const GameMngr* game = GameMngr::Instance();
    const UIMngr* ui = UIMngr::Instance();
    if (!game || !ui) return view;

    view.orderWaiting = Shown(StationLookup::FindAnywhere("Btn_OK"));
    const GameObject* cooking = ui->canvas ? ui->canvas->Find("P_Cooking") : nullptr;
    view.inWorkArea = Shown(cooking);
    view.place = ui->curIdx;
    view.placeFree = game->CanLeave(ui->curIdx);

    const Order& order = game->g_Order;
    // The recipe for the ordered temperature comes first and the order's additions follow it, in
    // one list of codes.
    view.expected = Codes(order.isIce ? order.coffee.listIce : order.coffee.listHot);
    for (int code : Codes(order.added)) view.expected.push_back(code);
    if (const Cup* cup = GameMngr::g_Cup.get()) {
        view.cup = Codes(cup->list);
        view.cupCapacity = cup->capacity;
        view.cupHome = cup->isOn;
    }

    if (const GameObject* fridge = game->o_Frige.Get())
        if (const auto* door = fridge->GetComponent<FridgeController>())
            view.fridgeOpen = door->isOpen;
    if (const Mixer* mixer = GameMngr::g_Mixer.get()) {
        view.mixerStatus = static_cast<int>(mixer->status);
        for (const auto& record : mixer->list)
            if (record) view.mixer.push_back(static_cast<int>(record->ToCode()));
    }

    if (const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get()) {
        // A full cup is not enough: the shot counts as ready only when the machine has finished
        // extracting and is not pouring.
        view.shotReady = machine->CupFull(0) && !machine->Extracting(0) && !machine->Pouring();
        view.pitcherDrink = machine->CurDrink();
        const auto& drink = machine->GetDrink();
        view.pitcherSteamed = drink && drink->status == IStatus::STEAMED;
    }
    if (const GameObject* shot = StationLookup::FindAnywhere("Cup_0"))
        if (const auto* cup = shot->GetComponent<CmCupController>())
            view.shotCupBack = !cup->Returning();
    // Everything but "Steam" is reported as "Cup", the same division Update uses for its latch.
    // With nothing under the spout the field is left alone.
    if (const Dispenser* spout = GameMngr::g_Dispenser.get())
        if (const auto& under = spout->LayedObj())
            view.underSpout = *under == "Steam" ? "Steam" : "Cup";
    view.spoutPoured = m_cupPoured;
    if (const GameObject* dispenser = StationLookup::FindAnywhere("Dispenser"))
        if (const auto* station = dispenser->GetComponent<DispenserController>())
            view.chosenDrink = station->curDrink;
    return view;
}

// The order of the lookups matters: the game manager's own references come first, then the panel
// now shown, and the whole scene last, so a name found in several places resolves to the one the
// player sees.
GameObject* FirstOrderGuide::Resolve(const std::string& name) const {
    const GameMngr* game = GameMngr::Instance();
    const UIMngr* ui = UIMngr::Instance();
    if (!game || !ui) return nullptr;
    if (name == "Cup") return game->o_Cup.Get();
    if (name == "Drop_Cup") return game->o_DropCup.Get();
    if (name == "Drop_Mixer") return game->o_MixerDrop.Get();
    if (name == "Drop_Dispenser") return game->o_DropDispenser.Get();
    if (name == "Drop_Stream") return game->o_DropSteam.Get();
    // A station part of the place shown first: fruits and jars are named by their codes alone.
    if (const GameObject* place = ui->Panels[static_cast<std::size_t>(ui->curIdx)].Get())
        if (GameObject* part = place->FindDeep(name)) return part;
    return StationLookup::FindAnywhere(name);
}

void FirstOrderGuide::Point(const GuidePlanner::Step& step) {
    // Update calls this every frame, mostly with an unchanged step. The clock restarts only on a
    // new one, and the comparison has to come before m_step is overwritten; otherwise the motion
    // would never restart.
    if (!(step == m_step)) m_clock = 0;
    m_step = step;

    Pointing now;
    now.kind = step.kind;
    // A step with one name yields one point, so front and back of the lists are the same place; a
    // drag yields two, the thing and then its target.
    for (const std::string* name : {&step.from, &step.to}) {
        if (name->empty()) continue;
        GameObject* go = Resolve(*name);
        if (!go) {
            now = {};  // a part this save does not have: nothing to point at
            break;
        }
        const Vec3 at = PointOf(*go);
        // The three lists grow together, so one index describes the same object in each.
        now.paths.push_back(go->Path());
        now.world.push_back(at);
        now.canvas.push_back(Canvas::FromWorld({at.x, at.y}));
    }
    m_pointing = now;
}

void FirstOrderGuide::PlaceTrail(bool shown) {
    GameObject* trail = o_Trail.Get();
    if (!trail) return;
    trail->SetActive(shown);
    // This must come before the points are read, since the canvas list may be empty when the trail
    // is hidden.
    if (!shown) return;
    // The dots stand evenly between the thing and its target, leaving both ends clear.
    const Vec2 from = m_pointing.canvas.front();
    const Vec2 to = m_pointing.canvas.back();
    const auto& dots = trail->children();
    const auto count = static_cast<float>(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // Dividing by one more than the count leaves a gap at either end: four dots stand at 0.2,
        // 0.4, 0.6 and 0.8 of the way.
        const float k = (static_cast<float>(i) + 1) / (count + 1);
        dots[i]->SetLocalPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0});
    }
}

void FirstOrderGuide::Animate() {
    GameObject* hand = o_Hand.Get();
    GameObject* ring = o_Ring.Get();
    // The check for points guards the front and back calls below, which need a list that is not
    // empty.
    const bool pointing = m_pointing.kind != Kind::None && !m_pointing.canvas.empty();
    if (hand) hand->SetActive(pointing);
    if (ring) ring->SetActive(pointing);
    PlaceTrail(pointing && m_pointing.kind == Kind::Drag);
    // Frames are requested only while there is something to point at, so a hidden hand does not
    // keep the frame loop busy.
    RequestFrames(pointing, true);
    if (!pointing || !hand) return;
    m_clock += GameClock::deltaTime();

    const Vec2 from = m_pointing.canvas.front();
    const Vec2 to = m_pointing.canvas.back();
    Vec2 at = from;
    if (m_pointing.kind == Kind::Press) {
        const float bob = PlayerChoices::CalmMotion() ? kCalmBobHeight : kBobHeight;
        // The bob starts at the place itself, reaches its full depth after about 0.45 seconds and
        // is back after about 0.9.
        at.y -= bob * (0.5f - 0.5f * std::cos(2 * kPi * kBobPerSecond * m_clock));
    } else {
        const float cycle = kGrabRest + kCarry + kDropRest;
        const float t = std::fmod(m_clock, cycle);
        // A cycle lasts 1.9 seconds. Clamping produces both rests: up to 0.35 the value stays 0,
        // at 0.9 it is 0.5, and from 1.45 it stays 1 until the hand jumps back to the start.
        const float carried = std::clamp((t - kGrabRest) / kCarry, 0.f, 1.f);
        const float k = SmoothStep(carried);
        at = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
    }
    hand->SetLocalPosition({at.x, at.y, 0});
    if (ring) {
        // This has the same phase as the bob, so on a press the ring is widest when the hand is
        // lowest. It is placed at the last point, which for a press is the pressed place itself.
        const float breath = 0.5f - 0.5f * std::cos(2 * kPi * kBobPerSecond * m_clock);
        const float scale = kRingMin + (kRingMax - kRingMin) * breath;
        ring->SetLocalPosition({to.x, to.y, 0});
        ring->SetLocalScale({scale, scale, 1});
    }
}
