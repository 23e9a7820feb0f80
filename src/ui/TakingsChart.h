// The settlement's chart of the last days: per day a bar of revenue, one of ingredient cost and
// one of profit, from a shared zero line (a loss hangs below it), each day's number underneath.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/DayRecords.h"

class GameObject;
class Image;
class TextLabel;

class TakingsChart : public Behaviour {
public:
    struct Column {
        Ref<GameObject> root;
        std::array<Ref<Image>, 3> bars;  // revenue, cost, profit
        Ref<TextLabel> day;
    };

    // --- wired by the template ---
    std::array<Column, DayRecords::kDays> columns;
    Ref<Image> o_Zero;                  // the zero line across the plot
    float plotBottom = 0, plotTop = 0;  // local y of the plot's lower and upper edge

    // Where a value stands between `lo` and `hi` (lo <= 0 <= hi) on the plot, as a local y.
    static float YOf(float value, float lo, float hi, float bottom, float top);

    void Show(const std::vector<DayRecords::Day>& days);
};
