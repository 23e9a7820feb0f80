#include "stations/Streams.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "ui/UIMngr.h"

GameObject* Streams::Copy(const std::string& path, GameObject* parent, Color tint) {
    if (!parent) return nullptr;
    World* world = parent->world();
    if (!world || !world->FindTemplate(path)) return nullptr;
    GameObject* copy = world->Instantiate(path, parent);
    if (!copy) return nullptr;
    std::vector<SpriteRenderer*> sprites;
    copy->GetComponentsInChildren<SpriteRenderer>(sprites, true);
    for (SpriteRenderer* sprite : sprites) sprite->color = tint;
    return copy;
}

GameObject* Streams::Place(int index) {
    UIMngr* ui = UIMngr::Instance();
    return ui ? ui->Panels[static_cast<std::size_t>(index)].Get() : nullptr;
}
