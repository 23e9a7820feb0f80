// The machine's clipboard where SDL's is not it (private to the platform layer): in a page SDL
// keeps the text to itself, so what the game copies is offered to the browser's clipboard too.
#pragma once

#include <string>

// Hands `text` to the system's clipboard where SDL's clipboard does not reach it; nothing where
// it does (the desktop).
void OfferToSystemClipboard(const std::string& text);
