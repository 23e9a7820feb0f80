/*
 * Keeps one live instance for other code to reach and passes a scene change to the World once its
 * index is known to be in range.
 */
#include "ui/SceneMngr.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Device.h"

void SceneMngr::Awake() {
    if (instance != nullptr && instance != this && instance->Alive()) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void SceneMngr::OnDestroy() {
    // A duplicate turned away in Awake ends here too, and must not clear the pointer to the one
    // kept.
    if (instance == this) instance = nullptr;
}

void SceneMngr::Move(int idx) {
    World* world = go().world();
    if (idx < 0 || idx >= world->SceneCount()) {
        Log::Error("SceneMngr: there is no scene " + std::to_string(idx));
        return;
    }
    world->LoadScene(idx);
}

void SceneMngr::Quit() {
    Device::RequestQuit();
}
