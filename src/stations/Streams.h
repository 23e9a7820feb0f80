// The streams the stations pour with: copies of a stream template, tinted with what pours.
#pragma once

#include <string>

#include "engine/Math.h"

class GameObject;

class Streams {
public:
    // A copy of the template at `path` under `parent`, its sprites tinted `tint`; null when the
    // scene registers no such template or there is no parent.
    static GameObject* Copy(const std::string& path, GameObject* parent, Color tint);
    // The root of place `index` of the work area; null without a screen manager.
    static GameObject* Place(int index);
};
