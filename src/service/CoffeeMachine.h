// The coffee machine's state: two shot ports and the steam pitcher, as flags.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

// Holds flags that callers set and read back; no setter checks or changes another flag, so keeping
// them consistent is up to the callers. GameMngr::CanLeave reads them to hold the player at place
// 3 during a pour, steaming or extraction.
class Drink;

class CoffeeMachine {
public:
    CoffeeMachine() { Init(); }
    void Init();

    bool Steaming() const { return m_isSteaming; }
    void SetSteaming(bool v) { m_isSteaming = v; }
    // `port` must be 0 or 1, as the array is indexed without a range check.
    bool Extracting(int port) const { return m_isExtracting[port]; }
    void SetExtracting(int port, bool v) { m_isExtracting[port] = v; }
    bool CupFull(int port) const { return m_isCupFull[port]; }
    void SetCupFull(int port, bool v) { m_isCupFull[port] = v; }
    bool SteamFull() const { return m_isSteamFull; }
    void SetSteamFull(bool v) { m_isSteamFull = v; }
    bool Pouring() const { return m_isPouring; }
    void SetPouring(bool v) { m_isPouring = v; }
    bool SteamPouring() const { return m_isSteamPouring; }
    void SetSteamPouring(bool v) { m_isSteamPouring = v; }
    std::int32_t CurDrink() const { return m_CurDrink; }
    void SetCurDrink(std::int32_t v) { m_CurDrink = v; }
    // The reference is to the member itself: copy the pointer to keep the drink past the next
    // SetDrink or Init.
    const std::shared_ptr<Drink>& GetDrink() const { return m_Drink; }
    void SetDrink(std::shared_ptr<Drink> d) { m_Drink = std::move(d); }

    // True when neither port is pulling a shot (the name is the historical one).
    bool isExtracting() const { return !m_isExtracting[0] && !m_isExtracting[1]; }

private:
    bool m_isSteaming = false;
    std::array<bool, 2> m_isExtracting{};
    std::array<bool, 2> m_isCupFull{};
    bool m_isSteamFull = false;
    bool m_isPouring = false;
    bool m_isSteamPouring = false;
    // Starts at -1 beside an empty m_Drink; later each has its own setter.
    std::int32_t m_CurDrink = -1;
    std::shared_ptr<Drink> m_Drink;
};
