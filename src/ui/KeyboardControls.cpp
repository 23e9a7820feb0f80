#include "ui/KeyboardControls.h"

#include "ads/AdMngr.h"
#include "engine/GameObject.h"
#include "engine/InputQueue.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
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

}  // namespace

void KeyboardControls::Update() {
    UIMngr* ui = UIMngr::Instance();
    if (!ui) return;
    // A full-screen or rewarded ad covers the game: no key reaches what lies under it.
    if (const AdMngr* ads = AdMngr::Instance(); ads && ads->ShownFormat()) return;
    // Escape opens the settings through their button, as a tap would (it also raises the
    // backdrop), and closes them again through their close button.
    if (Keyboard::PressedThisFrame(Key::Escape)) {
        if (!Press(ShownButton("Btn_SettingClose"))) {
            GameObject* back = ui->o_Back.Get();
            if (!back || !back->shown()) Press(ShownButton("Btn_Setting"));
        }
        return;
    }
    // The backdrop behind a popup takes every other key, as it takes every press.
    if (GameObject* back = ui->o_Back.Get(); back && back->shown()) return;

    if (Keyboard::PressedThisFrame(Key::Left)) {
        Press(ui->btn_Move[0].Get());
    } else if (Keyboard::PressedThisFrame(Key::Right)) {
        Press(ui->btn_Move[1].Get());
    } else if (Keyboard::PressedThisFrame(Key::Enter)) {
        // In the lobby Enter takes the order; at the last place it serves.
        if (!Press(ShownButton("Btn_OK"))) Press(ui->btn_Move[2].Get());
    }
}
