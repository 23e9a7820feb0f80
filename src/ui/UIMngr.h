// The game scene's screen manager: the HUD, the lobby and the five places of the work area,
// stepping between them and serving, the fade, the day banner, the settlement and shop hand-over,
// the decorations and the reward offer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Button;
class Celebration;
class GameObject;
class ServeShow;
class Image;
class TextLabel;

class UIMngr : public Behaviour {
public:
    static UIMngr* Instance() { return instance; }

    // --- wired by the scene builder ---
    Ref<GameObject> canvas;  // children "P_Cooking" and "P_Order"
    Ref<GameObject> canvas_Back;
    std::array<Ref<GameObject>, 5> Panels;
    Ref<Image> amountCup;
    Ref<Image> amountDay;
    Ref<TextLabel> txt_Day;
    Ref<TextLabel> txt_Money;
    std::array<Ref<Button>, 3> btn_Move;  // previous, next, serve (inside the serve group)
    Ref<GameObject> o_TitleDot;
    Ref<TextLabel> o_TitleTxt;
    std::string p_Charge = "Prefabs/Charge";
    Ref<GameObject> o_Upgrade;
    Ref<GameObject> o_BtnNext;
    Ref<GameObject> o_Fade;
    Ref<GameObject> o_Back;
    std::string p_StartDay = "Prefabs/StartDay";
    std::string o_Timer = "Prefabs/Timer";
    std::string p_timeR = "Prefabs/TimeR";
    std::array<Ref<GameObject>, 2> AlertTxt;
    Ref<ServeShow> serveShow;  // the served cup on its way to the customer
    Ref<Celebration> celebration;

    // --- state ---
    std::int16_t curIdx = 0;
    Ref<GameObject> timer;
    std::int16_t nextCnt = 0;
    std::array<bool, 5> checkStep{};
    // The language keys of the five places' titles.
    static constexpr std::array<std::int32_t, 5> titleKeys{220, 221, 222, 223, 224};

    void Awake() override;
    void Start() override;
    // Every frame: the moves look disabled while the place cannot be left.
    void Update() override;
    void OnDestroy() override;

    void Init() {}
    void StartDay();
    void SetHud();
    void SetMoney();
    void Move(bool isPrev);
    void ChangePlace(bool isLobby);
    void FillAmountCup();
    void FadeInOut(std::function<void()> callback);
    void ShowCharge();
    void NextDay();
    void SetDeco();
    void ShowAdConfirm();

    Routine StartDayCo();
    Routine FadeIntOutCo(std::function<void()> callback);
    Routine ShowChargeCo();

    // "{0:#,###;;0}": digits grouped by three, a leading minus for a negative amount, "0" for 0.
    static std::string FormatMoney(long long amount);

    // The full-screen advertisement the settlement asks for from day 3 on. The ad manager sets
    // it when it comes up; until then the request is only logged.
    static inline std::function<void()> adsShow;
    // The settlements from this day on ask for a full-screen advertisement.
    static constexpr std::int32_t kFirstAdDay = 3;

private:
    static inline UIMngr* instance = nullptr;
    // How each move is drawn now: faded, and whether it shows the place held by a station.
    struct MoveLook {
        bool dimmed = false, held = false;
    };
    std::array<MoveLook, 3> m_moveLooks{};
    void ShowMovesHeld(bool held);
};
