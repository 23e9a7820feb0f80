// Screenshots for looking at a screen in each language: with DAYBREW_SHOTS set to a folder, the
// end-to-end tests that call Shot write the frame there, and DAYBREW_SHOTS_LANG ("Korean",
// "English" or "Japanese") is the language they play in. Without them nothing is written and
// the game speaks English.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/DriverSession.h"

namespace Shots {

inline std::string Language() {
    const char* lang = std::getenv("DAYBREW_SHOTS_LANG");
    return lang && *lang ? lang : "English";
}

// Stores the language for the next start of the game on this data folder.
inline void UseLanguage(DriverSession& session) {
    session.Execute("setstr lang " + Language());
}

inline void Shot(DriverSession& session, const std::string& name) {
    const char* dir = std::getenv("DAYBREW_SHOTS");
    if (!dir || !*dir) return;
    session.Execute("screenshot " + std::string(dir) + "/" + name + "_" + Language() + ".png");
}

}  // namespace Shots
