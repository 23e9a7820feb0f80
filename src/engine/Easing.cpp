/*
 * Turns linear progress into eased progress, and gives each curve a printable name. Evaluate deals
 * with the ends first and then picks a formula, so the formulas only see t strictly between 0 and
 * 1. Neither function keeps state.
 */
#include "engine/Easing.h"

#include <cmath>

float Evaluate(Ease ease, float t) {
    // Exact ends matter for InOutExpo, whose formula gives about 0.0005 near 0 instead of 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Both halves meet at 0.5: the first gives 2 * 0.25, the second 1 - 1 / 2.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                            : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        // Passes 1 before settling: t = 0.5 gives 1 - 0.338 + 0.425, about 1.09.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        }
    }
    return t;
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::OutBack:
            return "OutBack";
    }
    return "?";
}
