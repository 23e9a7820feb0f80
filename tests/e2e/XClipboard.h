// What a program on an X server holds on its clipboard, asked for as any other program asks (a
// window of the test's own requests the CLIPBOARD selection as UTF-8 text). Kept apart: Xlib's
// macros clash with GoogleTest's names.
#pragma once

#include <optional>
#include <string>

// The text, or none when nobody holds the clipboard or no answer comes within `waitMs`.
std::optional<std::string> ReadXClipboard(const std::string& display, int waitMs);
