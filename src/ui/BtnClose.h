// Closes a panel at the touch of its button: hides it (a confirmation is destroyed instead),
// hides the modal backdrop unless the panel is a lasting message, and resumes the game when the
// panel is the tutorial.
#pragma once

#include <functional>

#include "engine/Object.h"
#include "ui/ButtonListener.h"

class GameObject;

class BtnClose : public TouchListener {
public:
    Ref<GameObject> pannel;  // the panel the button closes

    // The game's resume after the tutorial. The game manager sets it to its own ResumeGame; until
    // then the game resumes as the settings panel does.
    static inline std::function<void()> resumeGame;

    void OnTouch() override;
};
