// A button of the coffee machine on the "Coffee & Drink" place: a port's coffee button pulls a
// shot into that port's shot cup; the steam button steams the drink in the pitcher standing at
// the nozzle. The button glows while its work runs.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ParticleEmitter;

class CmBtnController : public Behaviour {
public:
    // Seconds a shot takes, and a steaming.
    static constexpr float kExtractSeconds = 5.f;
    static constexpr float kSteamSeconds = 5.f;
    // The alerts: a port whose shot cup still holds its shot, the pitcher under the dispenser,
    // and an empty pitcher.
    static constexpr int kShotCupFullKey = 441;
    static constexpr int kPitcherAwayKey = 442;
    static constexpr int kPitcherEmptyKey = 443;
    static constexpr Color32 kActiveColor{0xE5, 0x75, 0x66, 0xFF};

    Ref<ParticleEmitter> ps;  // the steam clouds ("Smoke"), looked up at every steam press
    Color32 initColor{0xB7, 0xDC, 0xFD, 0xFF};
    int num = 0;  // the port of a coffee button

    // Creation: the port from the name ("Btn_Coffee_1"); a name without one is port 0.
    void Awake() override;
    void OnPointerDown(const PointerEvent& e) override;
    // A shot runs into the port's shot cup.
    Routine Pour();
    // The steam wand heats the pitcher.
    Routine Steaming();

    // The port a name gives in its third underscore-separated part; 0 when it gives none.
    static int PortOf(std::string_view name, int part);

private:
    bool IsCoffee() const;
    // Whether the port's shot cup is on its way back under it.
    bool ShotCupReturning() const;
    bool PressCoffee();
    bool PressSteam();
    void Tint(Color32 to);
};
