#include "stations/ScoopController.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/Ingredient.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "stations/StationLookup.h"
#include "ui/ScreenSlide.h"
#include "ui/SoundMngr.h"

namespace {

constexpr const char* kLoadName = "Ices";
constexpr Vec3 kLoadOnScoop{-0.5f, -0.5f, 0};
// The scoop tips to kTipped to pour and swings back to kRest, in degrees.
constexpr float kTipped = 42.f;
constexpr float kRest = -13.f;
// The cubes are over the cup's opening this long after they start to slide: before they fall to
// its rim (the slide eases in).
constexpr float kGatherSeconds = 0.2f;

void SetPieces(GameObject* load, bool falling) {
    if (!load) return;
    for (const auto& child : load->children()) {
        if (auto* shape = child->GetComponent<Collider2D>()) shape->SetEnabled(falling);
        if (auto* body = child->GetComponent<Rigidbody2D>())
            body->SetBodyType(falling ? Rigidbody2D::BodyType::Dynamic
                                      : Rigidbody2D::BodyType::Kinematic);
    }
}

}  // namespace

void ScoopController::Awake() {
    GameObject* load = GenerateIce();
    Draggable::Awake();
    initIcePos = ScreenSlide::AtRest(load ? *load : go());
}

GameObject* ScoopController::GenerateIce() {
    World* world = go().world();
    GameObject* load = world->FindTemplate(pIce) ? world->Instantiate(pIce, gameObject())
                                                 : GameObject::Create(kLoadName, gameObject());
    if (!load) return nullptr;
    load->name = kLoadName;
    load->SetLocalPosition(kLoadOnScoop);
    SetPieces(load, false);
    return load;
}

GameObject* ScoopController::Load() const {
    return go().Find(kLoadName);
}

void ScoopController::OnPointerDown(const PointerEvent&) {
    const GameMngr* game = GameMngr::Instance();
    if (BackdropShown()) return;
    if (game && game->isDoing) {
        BusyCue::Give(go());
        return;
    }
    isDragging = true;
    SoundMngr::Play(Sound::CLICK1);
    SetOrders(gameObject(), true);
}

void ScoopController::OnPointerDrag(const PointerEvent& e) {
    if (!isDragging) return;
    go().SetPosition(PointerAt(e, 30));
}

void ScoopController::OnPointerUp(const PointerEvent&) {
    // 1.
    if (!isDragging) return;
    SetOrders(gameObject(), false);
    isDragging = false;

    // 2-3. Over a target the scoop stops at its anchor, busy.
    GameMngr* game = GameMngr::Instance();
    const Collider2D* area = curCollider.Get();
    Cup* cup = GameMngr::g_Cup.get();
    Mixer* mixer = GameMngr::g_Mixer.get();
    if (area && game && cup && mixer) {
        game->isDoing = true;
        const Vec3 at = Anchor(*area)->position();
        go().SetPosition({at.x, at.y, 10});
        const Target target = TargetOf(TargetName());

        // 4. Into the cup.
        if (target == Target::Cup && cup->CheckIsPour() && mixer->status != MixerStatus::POURING) {
            cup->Add(Ingredients::ICE);
            game->ingrList.push_back(Ingredients::ICE);
            StartRoutine("PourCup", PourCup());
            SoundMngr::Play(Sound::ICE_FALL);
            return;
        }
        // 5. Into the blender.
        if (target == Target::Mixer && mixer->CheckIsPour()) {
            mixer->SetStatus(MixerStatus::POURING);
            mixer->Add(std::make_shared<Ingredient>(IType::ICE));
            game->ingrList.push_back(Ingredients::ICE);
            StartRoutine("PourMixer", PourMixer());
            SoundMngr::Play(Sound::ICE_FALL);
            return;
        }
        game->isDoing = false;
    }

    // 6.
    go().SetPosition(initPos);
}

Routine ScoopController::PourCup() {
    // 1. Tip the scoop over the cup.
    Tweens::RotateLocal(gameObject(), {0, 0, kTipped}, 0.7f);
    const Ref<GameObject> load = Load();
    co_await Wait(0.4f);

    // 2. The ice slides down into the cup, out of sight below its rim; on its way down to the
    // rim each cube comes over the opening.
    if (GameObject* ice = load.Get()) {
        PutInsideMask(ice, StationLookup::FindAnywhere("Fruit_Mask"));
        Tweens::MoveY(ice, -3.2f, 0.5f).SetRelative().SetEase(Ease::InOutQuart);
        const GameMngr* game = GameMngr::Instance();
        if (const GameObject* cup = game ? game->o_Cup.Get() : nullptr)
            GatherOver(*ice, cup->position().x);
    }
    co_await Wait(0.8f);

    // 3. Swing back home, the load gone into the cup; a fresh one follows.
    Tweens::RotateLocal(gameObject(), {0, 0, kRest}, 1.f);
    Tweens::Move(gameObject(), initPos, 1.f).SetEase(Ease::OutBack);
    if (GameObject* ice = load.Get()) Destroy(ice);
    StartRoutine("PourInit", PourInit());
}

void ScoopController::GatherOver(GameObject& load, float cupX) const {
    // The load keeps its shape, its middle over the cup's; a cube still past the rim's edge
    // comes in beside it.
    struct Cube {
        GameObject* go;
        float x, half;
    };
    std::vector<Cube> cubes;
    float left = 0, right = 0;
    for (const auto& child : load.children()) {
        Rect bounds;
        const auto* look = child->GetComponent<SpriteRenderer>();
        if (!look || !look->WorldBounds(bounds)) continue;
        const Cube cube{child.get(), bounds.x + bounds.w / 2, bounds.w / 2};
        left = cubes.empty() ? cube.x - cube.half : std::min(left, cube.x - cube.half);
        right = cubes.empty() ? cube.x + cube.half : std::max(right, cube.x + cube.half);
        cubes.push_back(cube);
    }
    const float shift = cupX - (left + right) / 2;
    for (const Cube& cube : cubes) {
        const float room = std::max(0.f, rimHalfWidth - cube.half);
        const float x = cupX + std::clamp(cube.x + shift - cupX, -room, room);
        Tweens::MoveX(cube.go, cube.go->position().x + x - cube.x, kGatherSeconds)
            .SetEase(Ease::OutQuad);
    }
}

Routine ScoopController::PourMixer() {
    // 1. Tip the scoop; the ice falls freely into the blender and stays there.
    Tweens::RotateLocal(gameObject(), {0, 0, kTipped}, 0.7f);
    if (GameObject* load = Load()) {
        SetPieces(load, true);
        if (GameObject* contents = StationLookup::MixerContents()) load->SetParent(contents);
    }
    co_await Wait(0.7f);

    // 2. Swing back home and fetch a fresh load.
    Tweens::RotateLocal(gameObject(), {0, 0, kRest}, 1.f);
    Tweens::Move(gameObject(), initPos, 1.f).SetEase(Ease::OutBack);
    StartRoutine("PourInit", PourInit());
    co_await Wait(0.9f);

    // 3. The blender takes the next ingredient.
    if (GameMngr::g_Mixer) GameMngr::g_Mixer->SetStatus(MixerStatus::NORMAL);
}

Routine ScoopController::PourInit() {
    // 1.
    co_await Wait(0.8f);

    // 2. A fresh load slides onto the scoop from the bin's side.
    if (GameObject* load = GenerateIce()) {
        load->SetPosition({initIcePos.x - 0.8f, initIcePos.y - 0.4f, 0});
        Tweens::Move(load, initIcePos, 0.3f);
    }
    co_await Wait(0.4f);

    // 3. The scoop can be picked up again.
    if (GameMngr* game = GameMngr::Instance()) game->isDoing = false;
}
