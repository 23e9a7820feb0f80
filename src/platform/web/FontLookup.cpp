#include "platform/FontLookup.h"

// The page's data carries a subset of Noto Sans CJK with exactly the characters the game's
// documents hold (made at build time by tools/web.sh), in both weights.
std::string FontLookup::CjkFont() {
    return "/fonts/DaybrewCJK-Regular.otf";
}
