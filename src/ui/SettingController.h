// The settings panel of the game scene: two volume sliders, stored under "sBgm" and "sEft", the
// player's choices (relaxed pace, text size, calm motion, the ticket's recipe), each stored and
// applied as it is touched, and the way back to the title. The game stands still (time scale
// 0, both channels paused) while the panel is open.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/PlayerChoices.h"

class GameObject;
class Slider;
class Toggle;

class SettingController : public Behaviour {
public:
    static constexpr const char* kBgmKey = "sBgm";
    static constexpr const char* kEftKey = "sEft";
    // What a slider at 0 is stored as: a stored 0 would read as "never stored" at the next start.
    static constexpr float kMutedVolume = 0.00001f;
    // The HUD's mark of the relaxed pace.
    static constexpr const char* kPaceMarkName = "PaceMark";
    static constexpr int kTitleScene = 0;

    // --- wired by the scene builder ---
    Ref<Slider> bgmSlider;
    Ref<Slider> effectSlider;
    Ref<Toggle> paceToggle;
    Ref<Toggle> calmToggle;
    std::array<Ref<Toggle>, PlayerChoices::kTextSizes> textSizeToggles;
    std::array<Ref<Toggle>, PlayerChoices::kTicketHelpModes> ticketHelpToggles;
    Ref<GameObject> btnTitle;    // the way back to the title
    Ref<GameObject> o_TitleAsk;  // in its place, the question whether to leave the day

    // The stored volumes [music, effects]; on the first run it stores 1 under both.
    static std::array<float, 2> GetValue();
    static float CheckValue(float v) { return v == 0.f ? kMutedVolume : v; }

    void Open();
    // The sliders and the choices' controls as stored.
    void SetValues();
    void ChangeVolumBgm();
    void ChangeVolumEffect();
    void Close();

    // Bound to the choices' controls: each stores the choice and applies it at once.
    void ChangePace(bool relaxed);
    void ChangeTextSize(int size);
    void ChangeCalm(bool calm);
    void ChangeTicketHelp(int mode);
    // The way back to the title asks first; no keeps the panel as it was.
    void AskBackToTitle();
    void StayInTheDay();
    // Commits what the panel holds (the sliders' volumes), lets the game run again and loads the
    // title. Everything else the game keeps is already in the store.
    void BackToTitle();

    // Both channels and the game clock; the settings panel and the tutorial's default resume.
    static void PauseGame();
    static void ResumeGame();
    static void Quit();

    // The modal backdrop shown behind popups: the screen manager's o_Back, or, in a scene with
    // no screen manager, a shown object named "o_Back". Null when there is none.
    static GameObject* Backdrop();
    static void HideBackdrop();

private:
    // Stores both sliders' volumes in one transaction.
    void StoreVolumes();
    void ShowTitleAsk(bool asking);
};
