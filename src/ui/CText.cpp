#include "ui/CText.h"

#include "engine/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "ui/LangMngr.h"

void CText::Start() {
    if (auto* label = go().GetComponent<TextLabel>()) label->SetText(LangMngr::Get(key));
}
