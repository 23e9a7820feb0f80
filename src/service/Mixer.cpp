#include "service/Mixer.h"

#include "data/Ingredient.h"
#include "service/Cup.h"
#include "ui/AlertMngr.h"

void Mixer::Init() {
    status = MixerStatus::NORMAL;
    list.clear();
    capacity = 4;
}

bool Mixer::CheckIsPour() const {
    // A busy jug says nothing: the player can see it blending or pouring.
    if (status != MixerStatus::NORMAL) return false;
    if (static_cast<std::int64_t>(list.size()) < capacity) return true;
    AlertMngr::Error(Cup::kFullAlertKey);
    return false;
}
