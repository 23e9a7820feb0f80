#include "ui/KeyboardControls.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputQueue.h"
#include "platform/World.h"
#include "ui/SettingController.h"
#include "ui/UIMngr.h"

namespace {

// A tap on the button: nothing while it is hidden or not interactable.
bool Press(Button* button) {
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
    button->Press();
    return true;
}

Button* ShownButton(const char* name) {
    GameObject* go = World::Current()->Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
}

void OpenSettings() {
    for (GameObject* panel : World::Current()->FindAll("Pn_Setting", false)) {
        if (panel->shown()) return;  // already open
        if (auto* settings = panel->GetComponent<SettingController>()) {
            settings->Open();
            return;
        }
    }
}

}  // namespace

void KeyboardControls::Update() {
    UIMngr* ui = UIMngr::Instance();
    if (!ui) return;
    // The backdrop behind a popup takes every key, as it takes every press.
    if (GameObject* back = ui->o_Back.Get(); back && back->shown()) return;

    if (Keyboard::PressedThisFrame(Key::Escape)) {
        OpenSettings();
    } else if (Keyboard::PressedThisFrame(Key::Left)) {
        Press(ui->btn_Move[0].Get());
    } else if (Keyboard::PressedThisFrame(Key::Right)) {
        Press(ui->btn_Move[1].Get());
    } else if (Keyboard::PressedThisFrame(Key::Enter)) {
        // In the lobby Enter takes the order; at the last place it serves.
        if (!Press(ShownButton("Btn_OK"))) Press(ui->btn_Move[2].Get());
    }
}
