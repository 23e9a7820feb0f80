/*
 * Holds one non-owning pointer to the current renderer, initially null.
 */
#include "engine/Renderer.h"

namespace {

Renderer* s_instance = nullptr;

}  // namespace

Renderer* Renderer::Instance() {
    return s_instance;
}

void Renderer::SetInstance(Renderer* renderer) {
    s_instance = renderer;
}
