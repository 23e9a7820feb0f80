// Levelled diagnostic log on standard error. Has no effect on play.
#pragma once

#include <string_view>

namespace Log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

void SetLevel(Level level);
Level GetLevel();

void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

}  // namespace Log
