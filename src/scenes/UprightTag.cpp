#include "scenes/UprightTag.h"

#include <cmath>

#include "engine/GameObject.h"

namespace {

// Degrees: what rounding leaves of a turn undone.
constexpr float kStill = 0.01f;

}  // namespace

void UprightTag::Update() {
    // The station's turn is read before this frame's tweens move it on, so the tag trails the
    // turn by one frame's step at most: a few degrees at the bottle's fastest.
    GameObject& tag = go();
    if (std::fabs(tag.rotationZ()) > kStill) tag.SetRotationZ(0.f);
}
