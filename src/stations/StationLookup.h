// Finding the scene objects the stations name, whether or not they are shown yet: the work
// area is hidden while the scene is built and while the player stands at the counter.
#pragma once

#include <string_view>

class GameObject;

class StationLookup {
public:
    // A scene object by name, the shown one first; null when there is none.
    static GameObject* FindAnywhere(std::string_view name);
    // "Mixer/Igr": the holder of what has been dropped into the blender.
    static GameObject* MixerContents();
};
