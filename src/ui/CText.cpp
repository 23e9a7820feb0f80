/*
 * Looks the key up afresh on each Apply, so after the table changes Relabel only has to visit the
 * components again.
 */
#include "ui/CText.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "ui/LangMngr.h"

void CText::Start() {
    Apply();
}

void CText::Apply() {
    if (auto* label = go().GetComponent<TextLabel>()) label->SetText(LangMngr::Get(key));
}

void CText::Relabel(const World& world) {
    world.ForEachObject([](GameObject& go) {
        if (auto* text = go.GetComponent<CText>(); text && text->Alive()) text->Apply();
    });
}
