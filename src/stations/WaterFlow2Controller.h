// The stream of the blender's jug, a shot cup or the steam pitcher tipped over the serving cup:
// it falls at once, runs, and dries up before the copy is destroyed. While its pourer tips, it
// follows the pourer's lip.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Animator;
class GameObject;

class WaterFlow2Controller : public Behaviour {
public:
    Ref<Animator> ani;
    // Where it runs from (a point on the tipped pourer) and what it runs into.
    Ref<GameObject> lip, vessel;

    // Hangs the stream from `from` into `into` now and every frame after.
    void Follow(GameObject* from, GameObject* into);

    // The copy has started: the stream runs its course.
    void Start() override;
    // The lip moves while the pourer tips: the stream keeps hanging from it.
    void Update() override;
    Routine Flow();

private:
    void Hang();
};
