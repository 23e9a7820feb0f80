// A row of tabs over a stack of pages: one toggle per page in a toggle group, and each page is
// shown exactly while its tab is on. Canvas units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

class GameObject;
class Toggle;

class GameSceneTabs {
public:
    struct Tab {
        std::string name;  // the toggle's object name
        std::int32_t key;  // its caption's language key
        GameObject* page;
    };

    // The row under a node `rowName` of `parent` at `at`, tabs `size` wide and `step` apart from
    // the left; the first tab starts on.
    static std::vector<Toggle*> Build(GameObject* parent, const std::string& rowName, Vec2 at,
                                      Vec2 size, float step, const std::vector<Tab>& tabs);
};
