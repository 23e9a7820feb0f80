/*
 * Draws up to one column per day on a scale shared by all bars. Show first widens the range over
 * every value of every day, then turns zero and each value into a local y with YOf, and stretches
 * each bar between the two. Line and bars use the same range, so they always agree.
 */
#include "ui/TakingsChart.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {

// A bar never vanishes entirely: a zero day still shows a sliver on the line.
constexpr float kLeastBar = 4.f;

}  // namespace

float TakingsChart::YOf(float value, float lo, float hi, float bottom, float top) {
    // An empty range would divide by zero. Otherwise the mapping is linear: 0 in -50..150 on a
    // plot from 0 to 200 lands at 50.
    if (hi <= lo) return bottom;
    return bottom + (top - bottom) * (value - lo) / (hi - lo);
}

void TakingsChart::Show(const std::vector<DayRecords::Day>& days) {
    // The scale covers every bar: the highest value on top, the deepest loss at the bottom.
    float lo = 0, hi = 1;
    // Starting from 0 and 1 keeps zero on the scale and the range at least 1 wide, even with no
    // days or only zeros.
    for (const DayRecords::Day& d : days)
        for (const float v : {static_cast<float>(d.revenue), static_cast<float>(d.cost),
                              static_cast<float>(d.Profit())}) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    const float zero = YOf(0, lo, hi, plotBottom, plotTop);
    if (Image* line = o_Zero.Get()) {
        const Vec3 at = line->gameObject()->localPosition();
        line->gameObject()->SetLocalPosition({at.x, zero, at.z});
    }

    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        GameObject* root = column.root.Get();
        if (!root) continue;
        // Columns without a day are hidden; days past the last column are not drawn, though they
        // still count in the scale.
        root->SetActive(c < days.size());
        if (c >= days.size()) continue;
        const DayRecords::Day& d = days[c];
        if (TextLabel* label = column.day.Get()) label->SetText(std::to_string(d.day));
        const float values[] = {static_cast<float>(d.revenue), static_cast<float>(d.cost),
                                static_cast<float>(d.Profit())};
        for (std::size_t b = 0; b < column.bars.size(); ++b) {
            Image* bar = column.bars[b].Get();
            if (!bar) continue;
            const float end = YOf(values[b], lo, hi, plotBottom, plotTop);
            const float height = std::max(kLeastBar, std::abs(end - zero));
            // The position is the bar's middle, so half the height keeps one edge on the zero
            // line: zero 50 and end 20 give height 30 and middle 35.
            const float mid = end >= zero ? zero + height / 2 : zero - height / 2;
            GameObject* go = bar->gameObject();
            const Vec3 at = go->localPosition();
            go->SetLocalPosition({at.x, mid, at.z});
            bar->size = {bar->size.x, height};
        }
    }
}
