// Fills its object's text label from the language table when the label starts. The label keeps
// that text until Relabel: in the game a change of language shows only in the next scene; the
// title relabels itself at once when the player picks one.
#pragma once

#include <cstdint>

#include "engine/Component.h"

class World;

class CText : public Behaviour {
public:
    CText() = default;
    explicit CText(std::int32_t k) : key(k) {}

    std::int32_t key = 0;  // set in the scene

    void Start() override;
    // Takes the text of `key` from the table as it is now.
    void Apply();
    // Applies every live CText of the world, hidden ones included.
    static void Relabel(const World& world);
};
