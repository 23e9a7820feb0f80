#include "stations/StationLookup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

GameObject* StationLookup::FindAnywhere(std::string_view name) {
    World* world = World::Current();
    if (!world) return nullptr;
    if (GameObject* shown = world->Find(name)) return shown;
    const std::vector<GameObject*> all = world->FindAll(name, false);
    return all.empty() ? nullptr : all.front();
}

GameObject* StationLookup::MixerContents() {
    GameObject* mixer = FindAnywhere("Mixer");
    return mixer ? mixer->Find("Igr") : nullptr;
}
