// The settings panel of the game scene: two volume sliders, stored under "sBgm" and "sEft". The
// game stands still (time scale 0, both channels paused) while the panel is open.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class Slider;

class SettingController : public Behaviour {
public:
    static constexpr const char* kBgmKey = "sBgm";
    static constexpr const char* kEftKey = "sEft";
    // What a slider at 0 is stored as: a stored 0 would read as "never stored" at the next start.
    static constexpr float kMutedVolume = 0.00001f;

    // --- wired by the scene builder ---
    Ref<Slider> bgmSlider;
    Ref<Slider> effectSlider;

    // The stored volumes [music, effects]; on the first run it stores 1 under both.
    static std::array<float, 2> GetValue();
    static float CheckValue(float v) { return v == 0.f ? kMutedVolume : v; }

    void Open();
    void SetValues();
    void ChangeVolumBgm();
    void ChangeVolumEffect();
    void Close();
    // Both channels and the game clock; the settings panel and the tutorial's default resume.
    static void PauseGame();
    static void ResumeGame();
    static void Quit();

    // The modal backdrop shown behind popups: the screen manager's o_Back, or, in a scene with
    // no screen manager, a shown object named "o_Back". Null when there is none.
    static GameObject* Backdrop();
    static void HideBackdrop();
};
