/*
 * Looks scene objects up by name through the current World, with a second search when the first
 * finds nothing; without a World the result is null.
 */
#include "stations/StationLookup.h"

#include "engine/GameObject.h"
#include "engine/World.h"

GameObject* StationLookup::FindAnywhere(std::string_view name) {
    World* world = World::Current();
    if (!world) return nullptr;
    if (GameObject* shown = world->Find(name)) return shown;
    return world->FindFirst(name, false);
}

GameObject* StationLookup::MixerContents() {
    GameObject* mixer = FindAnywhere("Mixer");
    return mixer ? mixer->Find("Igr") : nullptr;
}
