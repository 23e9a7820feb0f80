#include "stations/Streams.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "ui/UIMngr.h"

namespace {

// A stream never shrinks to nothing, whatever stands under it.
constexpr float kShortest = 0.05f;
// How high over the opening a pourer's lip is held: the stream is seen falling in.
constexpr float kLipOverRim = 0.6f;

}  // namespace

GameObject* Streams::Copy(const std::string& path, GameObject* parent, Color tint) {
    if (!parent) return nullptr;
    World* world = parent->world();
    if (!world || !world->FindTemplate(path)) return nullptr;
    GameObject* copy = world->Instantiate(path, parent);
    if (!copy) return nullptr;
    std::vector<SpriteRenderer*> sprites;
    copy->GetComponentsInChildren<SpriteRenderer>(sprites, true);
    for (SpriteRenderer* sprite : sprites) sprite->color = tint;
    return copy;
}

GameObject* Streams::Place(int index) {
    UIMngr* ui = UIMngr::Instance();
    return ui ? ui->Panels[static_cast<std::size_t>(index)].Get() : nullptr;
}

Vec3 Streams::Opening(const GameObject& vessel) {
    Rect bounds;
    const auto* look = vessel.GetComponent<SpriteRenderer>();
    if (!look || !look->WorldBounds(bounds)) return vessel.position();
    return {bounds.x + bounds.w / 2, bounds.y + bounds.h, vessel.position().z};
}

void Streams::Hang(GameObject& stream, Vec3 from, const GameObject& vessel) {
    stream.SetPosition(from);
    // A vessel with a glass front is seen into: the stream runs in over what it holds (its
    // steam too) and behind the glass. Any other vessel hides the stream's end behind itself.
    const GameObject* glass = vessel.Find(kGlass);
    const auto* into = (glass ? *glass : vessel).GetComponent<SpriteRenderer>();
    std::vector<SpriteRenderer*> pictures;
    stream.GetComponentsInChildren<SpriteRenderer>(pictures, true);
    if (pictures.empty()) return;
    const float length = pictures.front()->DrawSize().y;
    if (length <= 0) return;
    const float drop = std::max(kShortest, from.y - (Opening(vessel).y - kIntoRim));
    const Vec3 scale = stream.localScale();
    stream.SetLocalScale({scale.x, drop / length, 1});
    for (SpriteRenderer* picture : pictures)
        if (into) picture->sortingOrder = into->sortingOrder - 1;
}

Vec3 Streams::StandToPour(const GameObject& lip, float tippedDeg, float facing, Vec3 lipAt) {
    const Vec3 p = lip.localPosition();
    const float a = tippedDeg * std::numbers::pi_v<float> / 180.f;
    const float x = p.x * facing, y = p.y;
    return {lipAt.x - (x * std::cos(a) - y * std::sin(a)),
            lipAt.y - (x * std::sin(a) + y * std::cos(a)), 0};
}

Vec3 Streams::OverOpening(const GameObject& vessel, float side) {
    const Vec3 opening = Opening(vessel);
    return {opening.x + side, opening.y + kLipOverRim, 0};
}
