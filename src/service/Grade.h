// The grade of a served drink.
#pragma once

#include <cstdint>

enum class Grade : std::int32_t { S = 0, A = 1, B = 2, C = 3, D = 4 };

inline const char* GradeLetter(Grade g) {
    static const char* const kLetters[] = {"S", "A", "B", "C", "D"};
    return kLetters[static_cast<int>(g)];
}
