// The day's settlement panel: pays the day's takings into the money, advances and saves the day,
// then reveals its four lines one by one and shows the screen manager's next button.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameMngr;
class GameObject;
class TakingsChart;
class TextLabel;

class ChargeController : public Behaviour {
public:
    static constexpr std::int32_t kMoneyCap = 9999999;

    // --- wired by the template ---
    Ref<TextLabel> txt_Day;
    Ref<GameObject> o_Revenue;  // each line's child at index 1 is its value label
    Ref<GameObject> o_Ingr;
    Ref<GameObject> o_Profit;
    Ref<GameObject> o_Amount;
    const std::string FORMAT = "{0:#,###;;0}";
    // Under the totals, one chip per served order: its grade and its takings.
    struct OrderChip {
        Ref<GameObject> root;
        Ref<TextLabel> grade;
        Ref<TextLabel> takings;
    };
    static constexpr std::size_t kOrderChips = 4;
    std::array<OrderChip, kOrderChips> orderChips;
    Ref<GameObject> o_Orders;  // the chips with their heading; shown with the revenue
    Ref<TakingsChart> chart;   // the last days; shown with the new amount

    void Start() override { Show(); }
    void Show();
    Routine ShowCo();
    void Close();

    // The settlement's numbers, kept apart from the panel so they can be checked on their own.
    struct Settlement {
        std::int32_t revenue;  // the day's revenue truncated toward zero
        std::int32_t ingredientCost;
        std::int32_t profit;
        std::int32_t newAmount;  // money + profit, capped at kMoneyCap
    };
    static Settlement Settle(std::int32_t money, float totalRevenue, std::int32_t totalIngrPrice);
    // The day after `day`; the last day a 32-bit number holds stays the last.
    static std::int32_t NextDay(std::int32_t day);

private:
    void ShowOrders(const GameMngr* gm);
};
