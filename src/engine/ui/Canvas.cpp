#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"

GameObject* Canvas::Create(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<Canvas>();
    return go;
}

Canvas* Canvas::Of(const GameObject* go) {
    for (; go; go = go->parent())
        if (auto* c = go->GetComponent<Canvas>()) return c;
    return nullptr;
}

void Canvas::Fit() {
    GameObject& g = go();
    // The scale is a world scale: a canvas under a scaled parent still spans the camera's view.
    const Vec3 parentScale = g.parent() ? g.parent()->lossyScale() : Vec3::One();
    const float k = 1.f / kUnitsPerWorld;
    g.SetLocalEulerAngles({});
    g.SetLocalScale({parentScale.x != 0 ? k / parentScale.x : k,
                     parentScale.y != 0 ? k / parentScale.y : k, 1.f});
    g.SetPosition({0, 0, 0});
}
