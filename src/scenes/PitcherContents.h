// The steam pitcher shows what the dispenser put in it: the drink's surface at its rim, and
// once the milk is steamed, foam heaped over it. Drawn again only when that changes.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

class PitcherContents : public Behaviour {
public:
    // Puts the contents on `pitcher`, drawn just over the pitcher's own sprite.
    static PitcherContents* Attach(GameObject* pitcher);

    Ref<GameObject> contents;

    void Update() override;

private:
    int m_drink = -2;  // the IDrink value shown, -1 for empty; -2 before the first picture
    bool m_steamed = false;
};
