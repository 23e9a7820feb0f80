// Easing curves: t in 0..1 maps to eased progress (0 at 0, 1 at 1; OutBack overshoots between).
#pragma once

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    OutQuart,
    InOutQuart,
    InOutQuint,
    InOutExpo,
    OutBack,
};

float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);
