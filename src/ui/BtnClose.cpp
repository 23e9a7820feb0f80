/*
 * Picks what to do from the panel's name, tested by substring except for the tutorial, which must
 * match exactly. With no panel it logs and still clicks, so the touch is heard.
 */
#include "ui/BtnClose.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "ui/SettingController.h"
#include "ui/SoundMngr.h"

void BtnClose::OnTouch() {
    GameObject* panel = pannel.Get();
    if (!panel) {
        Log::Warning("BtnClose: " + go().Path() + " has no panel to close");
        SoundMngr::Play(Sound::CMM);
        return;
    }
    // Copied first, because the name is tested again after the panel may have been destroyed.
    const std::string name = panel->name;

    // A lasting message sits over whatever opened it, so the backdrop stays as it was.
    if (name.find("Alert2") == std::string::npos) SettingController::HideBackdrop();
    SoundMngr::Play(Sound::CMM);
    if (name.find("Confirm") != std::string::npos)
        World::Current()->Destroy(panel);
    else
        panel->SetActive(false);
    if (name == "Tuto") {
        if (resumeGame)
            resumeGame();
        else
            SettingController::ResumeGame();
    }
}
