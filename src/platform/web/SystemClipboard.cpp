#include "platform/SystemClipboard.h"

#include <emscripten.h>

namespace {

// clang-format off
// The browser takes the text only during a player's gesture and over a secure page; a refusal
// leaves the game's own copy, which the paste button reads, as it was.
EM_JS(void, daybrew_offer_clipboard, (const char* text), {
    try {
        if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
    } catch (e) {
    }
});
// clang-format on

}  // namespace

void OfferToSystemClipboard(const std::string& text) {
    daybrew_offer_clipboard(text.c_str());
}
