/*
 * Turns the coffee machine's state for one port into the fill picture of a shot cup. Each frame
 * Update reads that state, times the current phase and lets StepOf choose one of nine levels; the
 * child sprite made by Attach gets a new picture only when the level changes.
 */
#include "scenes/ShotContents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "scenes/CupArt.h"
#include "scenes/GameSceneArt.h"
#include "service/CoffeeMachine.h"
#include "service/GameMngr.h"
#include "stations/CmBtnController.h"

namespace {

// A shot takes as long to pull as the port runs, and runs out over the pour.
constexpr float kPullSeconds = 5.f;
constexpr float kRunOutSeconds = 4.5f;
// The cup counts as tipped once it has turned this far from upright (degrees).
constexpr float kTippedAt = 20.f;

}  // namespace

ShotContents* ShotContents::Attach(GameObject* shotCup) {
    auto* own = shotCup->GetComponent<SpriteRenderer>();
    GameObject* shot = GameObject::Create("Shot", shotCup);
    auto* look = shot->AddComponent<SpriteRenderer>(nullptr, own->sortingOrder + 1);
    look->sizeOverride = own->DrawSize();
    auto* view = shotCup->AddComponent<ShotContents>();
    view->shot = shot;
    view->port = CmBtnController::PortOf(shotCup->name, 1);
    return view;
}

// Extracting wins over full, and a full upright cup stays at the top step. Two seconds into a pull
// the level is 2 / 5 = 0.4, times 8 is 3.2, so step 3; the clamp holds the last step when a phase
// outlasts its time.
int ShotContents::StepOf(bool extracting, bool full, bool tipped, float since) {
    float level = 0;
    if (extracting)
        level = since / kPullSeconds;
    else if (full && tipped)
        level = 1 - since / kRunOutSeconds;
    else if (full)
        level = 1;
    return static_cast<int>(std::lround(std::clamp(level, 0.f, 1.f) * kSteps));
}

void ShotContents::Update() {
    const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    const bool extracting = machine && machine->Extracting(port);
    const bool full = machine && machine->CupFull(port);
    // full is false without a machine, so the null pointer is not followed here.
    const bool tipped =
        full && machine->Pouring() && std::fabs(go().localEulerAngles().z) > kTippedAt;

    // The clock of the running phase starts again whenever the phase changes.
    const int phase = extracting ? 1 : tipped ? 2 : 0;
    if (phase != m_phase) m_since = 0;
    m_phase = phase;
    m_since += GameClock::deltaTime();

    const int step = StepOf(extracting, full, tipped, m_since);
    // m_shown starts at -1, which no step equals, so the first frame sets a picture even for an
    // empty cup.
    if (step == m_shown) return;
    m_shown = step;
    std::shared_ptr<Sprite>& picture = m_steps[static_cast<std::size_t>(step)];
    if (!picture)
        picture = GameSceneArt::Make(CupArt::Shot(static_cast<float>(step) / kSteps), {1, 1},
                                     "shot_" + std::to_string(step));
    if (GameObject* o = shot.Get())
        if (auto* look = o->GetComponent<SpriteRenderer>()) look->sprite = picture;
}
