#include "platform/SystemClipboard.h"

void OfferToSystemClipboard(const std::string&) {
    // SDL's clipboard is the desktop's own.
}
