#include "ui/CText.h"

#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "ui/LangMngr.h"

void CText::Start() {
    if (auto* label = go().GetComponent<TextLabel>()) label->SetText(LangMngr::Get(key));
}
