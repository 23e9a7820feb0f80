/*
 * Holds one text factor shared by the whole program, with a counter that moves only when Set
 * receives a different value.
 */
#include "engine/ui/TextScale.h"

namespace {
float g_factor = 1.f;
unsigned g_generation = 0;
}  // namespace

float TextScale::Factor() {
    return g_factor;
}

void TextScale::Set(float factor) {
    if (factor == g_factor) return;
    g_factor = factor;
    ++g_generation;
}

unsigned TextScale::Generation() {
    return g_generation;
}
