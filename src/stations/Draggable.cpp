/*
 * Supplies the carry that the station objects build on: a press sets isDragging, drags move the
 * object while that flag holds, and trigger contacts keep curCollider pointing at the drop target.
 * The release is left to the derived classes, which read curCollider, clear isDragging and use
 * initPos as the way back. The static helpers serve those releases and outside callers, and a
 * shared list of live instances answers whether anything is being carried.
 */
#include "stations/Draggable.h"

#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Pointer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "ui/ScreenSlide.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

constexpr int kLift = 10;  // sorting steps a carried object rises above the scene
constexpr const char* kDropTag = "Drop";

}  // namespace

std::vector<Draggable*> Draggable::s_live;

Draggable::Draggable() {
    s_live.push_back(this);
}

Draggable::~Draggable() {
    // AnyDragging follows these pointers, so an entry left behind would make it read a destroyed
    // object.
    std::erase(s_live, this);
}

Draggable::Target Draggable::TargetOf(std::string_view name) {
    if (name == "Drop_Cup") return Target::Cup;
    if (name == "Drop_Mixer") return Target::Mixer;
    if (name == "Drop_Dispenser") return Target::Dispenser;
    return Target::Other;
}

void Draggable::Awake() {
    initPos = ScreenSlide::AtRest(go());
}

void Draggable::OnPointerDown(const PointerEvent&) {
    if (BackdropShown()) return;
    isDragging = true;
    SoundMngr::Play(Sound::CLICK1);
    // A release in a derived class must undo this once with SetOrders(..., false); otherwise each
    // pickup would leave the sprites 10 steps higher.
    SetOrders(gameObject(), true);
}

void Draggable::OnTriggerEnter(Collider2D& other) {
    if (IsDropArea(other)) curCollider = &other;
}

void Draggable::OnTriggerExit(Collider2D& other) {
    if (IsDropArea(other)) curCollider = nullptr;
}

void Draggable::OnPointerDrag(const PointerEvent& e) {
    if (!isDragging) return;
    const Vec3 at = PointerAt(e, 10);
    // Only x and y come from the pointer; z stays at -1 whatever depth was used for the
    // conversion.
    go().SetPosition({at.x, at.y, -1});
}

void Draggable::SetOrders(GameObject* go, bool isDown) {
    if (!go) return;
    std::vector<SpriteRenderer*> sprites;
    go->GetComponentsInChildren<SpriteRenderer>(sprites);
    // The shift is relative, so the parts keep their order among themselves: 2 and 5 become 12 and
    // 15.
    for (SpriteRenderer* sprite : sprites) sprite->sortingOrder += isDown ? kLift : -kLift;
}

void Draggable::SetCollider(Collider2D* collider) {
    curCollider = collider;
}

bool Draggable::IsDropArea(const Collider2D& area) {
    const GameObject* owner = area.gameObject();
    return owner && owner->tag == kDropTag;
}

bool Draggable::BackdropShown() {
    const UIMngr* ui = UIMngr::Instance();
    const GameObject* back = ui ? ui->o_Back.Get() : nullptr;
    return back && back->shown();
}

GameObject* Draggable::Anchor(const Collider2D& area) {
    GameObject* target = area.gameObject();
    GameObject* first = target ? target->child(0) : nullptr;
    return first ? first : target;
}

std::string_view Draggable::TargetName() const {
    const Collider2D* area = curCollider.Get();
    const GameObject* owner = area ? area->gameObject() : nullptr;
    // The view points into the object's own name, so use it before that object is destroyed or
    // renamed.
    return owner ? std::string_view(owner->name) : std::string_view();
}

void Draggable::PutInsideMask(GameObject* go, GameObject* holder) {
    if (!go || !holder) return;
    go->SetParent(holder);
    std::vector<SpriteRenderer*> sprites;
    go->GetComponentsInChildren<SpriteRenderer>(sprites, true);
    for (SpriteRenderer* sprite : sprites)
        sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
}

bool Draggable::AnyDragging() {
    World* world = World::Current();
    if (!world) return false;
    for (const Draggable* drag : s_live)
        if (drag->isDragging && drag->go().world() == world && drag->go().shown()) return true;
    return false;
}

void Draggable::StopGlide(GameObject* go) {
    if (!go) return;
    Tweens::Kill(go);
    // Killing the glide stops it midway, so any tilt it had given the object is cleared here; the
    // position is left to the drag.
    go->SetLocalEulerAngles({});
}

Vec3 Draggable::PointerAt(const PointerEvent& e, float depth) {
    return Camera::ScreenToWorld(e.screen, depth);
}

void Draggable::TrackTarget(Collider2D& other, Target only, bool entering) {
    const GameObject* owner = other.gameObject();
    // The name alone decides here; unlike the base handlers, no tag is checked.
    if (!owner || TargetOf(owner->name) != only) return;
    curCollider = entering ? &other : nullptr;
}
