// What the game asks of the device: its language, the local time as text, the user's data
// folder, the clipboard, and a way to end the program. Each has an override so tests and the
// command line can fix it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Device {
public:
    // "Korean", "Japanese" or "English" (every other language), from the first language the
    // user prefers.
    static std::string Language();
    // The same mapping for one locale code ("ko", "ko_KR", "ja-JP", "en_US.UTF-8", "C").
    static std::string LanguageForLocale(const std::string& code);
    static void SetLanguageOverride(std::optional<std::string> language);

    // Seconds since the epoch.
    static std::int64_t Now();
    static void SetNowOverride(std::optional<std::int64_t> seconds);
    // Local date and time with its offset from UTC, "2024-05-01T13:45:07+09:00": the offset
    // keeps the text one moment even in the hour a clock change repeats.
    static std::string NowText();
    static std::string FormatTime(std::int64_t seconds);
    // Reads what FormatTime writes; also a "Z" zone or no zone at all (local time), and a space
    // in place of the "T". None for anything else, or for a date or time that does not exist.
    static std::optional<std::int64_t> ParseTime(const std::string& text);

    // A message box over everything, for a fault that ends the program before it has a window;
    // false where the system has none to show.
    static bool ShowErrorBox(const std::string& title, const std::string& text);

    // The clipboard: the system's where the game has a window (SDL's), one in memory otherwise
    // (headless runs and tests). Setting it is false when the system refused the text.
    static std::string ClipboardText();
    static bool SetClipboardText(const std::string& text);

    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // The user's data folder for the game (created when missing), without a trailing slash;
    // empty when there is none. The override serves --data-dir.
    static std::string PrefPath();
    static void SetPrefPathOverride(std::optional<std::string> dir);
};
