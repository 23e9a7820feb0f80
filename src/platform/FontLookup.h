// Where the machine keeps a CJK font that covers every script the game shows (private to the
// platform layer): fontconfig's answer on the desktop, the page's bundled subset in a browser.
#pragma once

#include <string>

namespace FontLookup {

// The regular weight's file, "" when there is none. A bold file sits beside it, "Regular" in
// its name replaced by "Bold".
std::string CjkFont();

}  // namespace FontLookup
