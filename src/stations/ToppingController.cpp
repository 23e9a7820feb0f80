/*
 * Runs a topping bottle from pick-up to its return home. A pointer press sets isDragging, touching
 * a drop area while carried starts the SprinkleTopping routine, and that routine adds one unit to
 * the cup and lets the pieces fall. It ends by itself through Rest, or early through Init when the
 * bottle is pulled away. GameMngr's curSpkTopping names the sprinkling topping for the other
 * bottles, and it is set and cleared together with the sprinkle flag. SetTopping must have
 * supplied a record before a press has any effect.
 */
#include "stations/ToppingController.h"

#include "data/CmmUtil.h"
#include "data/Topping.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "stations/SprinkleDropController.h"
#include "stations/StationLookup.h"
#include "stations/ToppingGrip.h"
#include "ui/ScreenSlide.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

constexpr float kTurnSeconds = 0.5f;
constexpr int kRainbowIdx = 4;
constexpr int kWhipIdx = 0;
constexpr int kPieceTurn = 120;  // degrees a piece may turn as it leaves the spout

}  // namespace

const std::array<Color32, 4> ToppingController::kRainbow = {
    Color32{0xED, 0x1C, 0x24, 0xFF}, Color32{0xFF, 0xF2, 0x00, 0xFF},
    Color32{0x22, 0xB1, 0x4C, 0xFF}, Color32{0x00, 0xA2, 0xE8, 0xFF}};

void ToppingController::SetTopping(std::shared_ptr<Topping> record) {
    topping = std::move(record);
    if (!topping) return;
    const std::string path = "Prefabs/t_" + std::to_string(topping->idx);
    World* world = go().world();
    // Topping 2 looks for "Prefabs/t_2". Without that template the path stays empty and EmitPiece
    // does nothing, though the unit still goes into the cup.
    particle = world && world->FindTemplate(path) ? path : std::string();
    if (topping->idx == kRainbowIdx) colors = kRainbow;
}

void ToppingController::Start() {
    initPos = ScreenSlide::AtRest(go());
    parent = StationLookup::FindAnywhere("Sprinkles");
    MakeGrip();
}

void ToppingController::MakeGrip() {
    const UIMngr* ui = UIMngr::Instance();
    GameObject* back = ui ? ui->o_Back.Get() : nullptr;
    // An existing grip is kept, so a second call makes no duplicate.
    if (!back || !back->parent() || m_grip) return;
    GameObject* grip = GameObject::Create("Grip_" + go().name, back->parent());
    // Placed directly after the backdrop among its siblings.
    grip->SetSiblingIndex(back->SiblingIndex() + 1);
    grip->AddComponent<ToppingGrip>()->bottle = this;
    m_grip = grip;
}

// The grip hangs beside the backdrop, not under the bottle, so it has to be destroyed separately.
void ToppingController::OnDestroy() {
    if (GameObject* grip = m_grip.Get()) Destroy(grip);
}

bool ToppingController::SprinklingUnderBackdrop() const {
    const GameMngr* game = GameMngr::Instance();
    const Topping* busy = game ? game->curSpkTopping.get() : nullptr;
    return busy && topping && busy->idx == topping->idx && BackdropShown();
}

void ToppingController::OnPointerDown(const PointerEvent&) {
    const GameMngr* game = GameMngr::Instance();
    if (!game || !topping) return;
    const Topping* busy = game->curSpkTopping.get();
    const bool free = !BackdropShown() && !busy;
    // Passes a bottle when nothing sprinkles and no popup is shown, or when the busy topping is
    // its own, popup or not. The busy cue is given only for another topping's sprinkle, and not
    // under a popup.
    if (!free && !(busy && busy->idx == topping->idx)) {
        if (busy && !BackdropShown()) BusyCue::Give(go());
        return;
    }
    isDragging = true;
    SoundMngr::Play(Sound::CLICK1);
}

// Climbs from the touched object to the root, so a contact with any child of the cup counts as the
// cup. A collider without an object is ignored too.
bool ToppingController::Ignored(const Collider2D& other) {
    const GameObject* owner = other.gameObject();
    if (!owner || owner->tag == "Sprinkle" || owner->GetComponent<SprinkleDropController>())
        return true;
    const GameMngr* game = GameMngr::Instance();
    const GameObject* cup = game ? game->o_Cup.Get() : nullptr;
    for (const GameObject* up = owner; up; up = up->parent())
        if (up == cup) return true;
    return false;
}

void ToppingController::OnTriggerEnter(Collider2D& other) {
    if (IsDropArea(other)) curCollider = &other;
    // Only a bottle in the player's hand sprinkles.
    GameMngr* game = GameMngr::Instance();
    Cup* cup = GameMngr::g_Cup.get();
    // The sprinkle flag keeps a second contact from starting the routine again. CheckIsPour comes
    // last because it can raise the full-cup alert, which should not appear for a bottle that
    // would not pour anyway.
    if (sprinkle || !curCollider || !isDragging || !game || !cup || !cup->CheckIsPour()) return;
    sprinkle = true;
    game->curSpkTopping = topping;
    StartRoutine("SprinkleTopping", SprinkleTopping());
}

void ToppingController::OnTriggerExit(Collider2D& other) {
    if (sprinkle && !Ignored(other)) Init();
    if (IsDropArea(other)) curCollider = nullptr;
}

void ToppingController::OnPointerUp(const PointerEvent&) {
    if (!isDragging) return;
    isDragging = false;
    // A sprinkle under way goes on where it was let go; its own unit may have filled the cup,
    // which is no reason for an alert.
    if (curCollider && sprinkle) return;
    // Called for its alert alone; the result is not needed, as the bottle goes home either way.
    if (Cup* cup = GameMngr::g_Cup.get(); curCollider && cup) cup->CheckIsPour();
    Init();
}

// Clearing curSpkTopping here frees the other bottles at once, while this one is still gliding
// home. SprinkleTopping calls this instead of Init, as it is about to return and needs no
// stopping.
void ToppingController::Rest() {
    Tweens::RotateLocal(gameObject(), {0, 0, 0}, kTurnSeconds);
    Tweens::Move(gameObject(), initPos, kTurnSeconds);
    sprinkle = false;
    if (GameMngr* game = GameMngr::Instance()) game->curSpkTopping = nullptr;
    curCollider = nullptr;
    isDragging = false;
}

void ToppingController::Init() {
    // No pieces fall from a bottle on its way home.
    StopRoutine("SprinkleTopping");
    Rest();
}

void ToppingController::EmitPiece() {
    GameObject* holder = parent.Get();
    // The bottle's first child marks the spout, so the order of its children matters.
    GameObject* spout = go().child(0);
    if (particle.empty() || !holder || !spout) return;
    SoundMngr::Play(Sound::POP3);
    GameObject* piece = go().world()->Instantiate(particle, holder);
    if (!piece) return;
    piece->SetPosition(spout->position());
    // Whip pieces keep the template's angle; the others get a random turn.
    if (topping->idx != kWhipIdx)
        piece->SetLocalEulerAngles({0, 0, static_cast<float>(CmmUtil::GetRandNum(kPieceTurn))});
    if (topping->idx == kRainbowIdx)
        if (auto* sprite = piece->GetComponentInChildren<SpriteRenderer>())
            sprite->color = colors[static_cast<std::size_t>(CmmUtil::GetRandNum(3))].ToColor();
    // Bounds the life of a piece that reaches no SprinkleDropController.
    Destroy(piece, kPieceLife);
}

Routine ToppingController::SprinkleTopping() {
    // 1. The bottle tips over the cup.
    Tweens::RotateLocal(gameObject(), {0, 0, 180}, kTurnSeconds);
    co_await Wait(kTipSeconds);

    // 2. One unit goes in, if the cup still has room as it lands, and the first piece falls.
    GameMngr* game = GameMngr::Instance();
    Cup* cup = GameMngr::g_Cup.get();
    // Tests the room directly, since CheckIsPour could raise an alert. It is tested again because
    // the cup may have filled during the tip: with capacity 3, a list of 2 takes the unit and a
    // list of 3 does not.
    if (game && cup && static_cast<std::int64_t>(cup->list.size()) < cup->capacity) {
        cup->Add(*topping);
        game->ingrList.push_back(
            static_cast<Ingredients>(IngredientBlock::kTopping + topping->idx));
    }
    int count = 0;
    EmitPiece();
    co_await Wait(kPieceSeconds);

    // 3. The rest of the pieces, then home.
    for (;;) {
        // One piece fell before the loop and counts 1 to 21 drop the rest, making 22; at 22 the
        // bottle rests, about 2.6 s after it began to tip.
        if (++count >= kPieces) {
            Rest();
            co_return;
        }
        EmitPiece();
        co_await Wait(kPieceSeconds);
    }
}
