/*
 * Answers questions about the device from SDL, the system clock and the C time functions.
 * Language, time and data folder each look first in one mutex-guarded set of overrides and ask the
 * system when none is set. The clipboard uses that same set as its storage while SDL's video is
 * not running. FormatTime and ParseTime are a pair built on the device's time zone, with calendar
 * arithmetic of their own for text that names its zone. The quit request is a separate atomic flag
 * that callers raise, poll and clear.
 */
#include "platform/Device.h"

#include <SDL.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "engine/Log.h"
#include "platform/SystemClipboard.h"

namespace {

// One mutex guards all these fields, so every access has to hold it. An empty optional means that
// the system's own answer is used.
struct Overrides {
    std::mutex mutex;
    std::optional<std::string> language;
    std::optional<std::int64_t> now;
    std::optional<std::string> prefPath;
    std::string clipboard;  // where there is no window to hold one
};

// Built on first use, which keeps it valid even for a call made while other static objects are
// still being set up.
Overrides& TheOverrides() {
    static Overrides overrides;
    return overrides;
}

// Atomic, so that it can be raised and polled from different threads without the overrides' mutex.
std::atomic<bool> g_quit{false};

struct SdlFree {
    void operator()(void* p) const { SDL_free(p); }
};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    // Taking off 399 makes the division round down below zero: year -1 gives era -1 and year 399
    // of that era, not era 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: (153 * months + 2) / 5 yields the uneven month lengths, so April (1)
    // starts at day 31 and May (2) at day 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day zero to 1970-01-01. That date has
    // era 4, year 369 and day 306, so doe is 135080 and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The month must be 1 to 12, as it indexes the table; ParseTime tests that first. 2000 is a leap
// year, 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// A cursor over the text that reads fixed-width ASCII digits and literal characters.
class Reader {
public:
    explicit Reader(const std::string& text) : m_text(text) {}

    // Takes exactly `count` digits, with no sign or space. On failure `out` is left unset and the
    // cursor stays behind the digits already read, so callers give up rather than try again.
    bool Digits(int count, int* out) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= m_text.size() || m_text[m_pos] < '0' || m_text[m_pos] > '9') return false;
            value = value * 10 + (m_text[m_pos++] - '0');
        }
        *out = value;
        return true;
    }
    // Moves on only when the character matches, which lets ParseTime try 'T' and then a space at
    // the same place.
    bool Literal(char c) {
        if (m_pos >= m_text.size() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    [[nodiscard]] std::optional<char> Peek() const {
        return m_pos < m_text.size() ? std::optional<char>(m_text[m_pos]) : std::nullopt;
    }
    [[nodiscard]] bool AtEnd() const { return m_pos == m_text.size(); }

private:
    // A reference, so the text must outlive the reader.
    const std::string& m_text;
    std::size_t m_pos = 0;
};

}  // namespace

std::string Device::Language() {
    {
        Overrides& o = TheOverrides();
        std::lock_guard lock(o.mutex);
        if (o.language) return *o.language;
    }
    // SDL hands over the list as one block, freed by SdlFree. The list ends with an entry whose
    // language is null, so an empty list is caught by the test on the first entry.
    std::unique_ptr<SDL_Locale, SdlFree> locales(SDL_GetPreferredLocales());
    if (!locales || !locales.get()[0].language) return "English";
    return LanguageForLocale(locales.get()[0].language);
}

// Only the part before the first separator counts, in lower case: "ko_KR.UTF-8" becomes "ko". It
// is compared whole, so "kok" is not taken for Korean.
std::string Device::LanguageForLocale(const std::string& code) {
    std::string language;
    for (const char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast to unsigned char matters: tolower is undefined for a negative char.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language == "ko" || language == "kor") return "Korean";
    if (language == "ja" || language == "jpn") return "Japanese";
    return "English";
}

void Device::SetLanguageOverride(std::optional<std::string> language) {
    Overrides& o = TheOverrides();
    std::lock_guard lock(o.mutex);
    o.language = std::move(language);
}

std::int64_t Device::Now() {
    {
        Overrides& o = TheOverrides();
        std::lock_guard lock(o.mutex);
        if (o.now) return *o.now;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Device::SetNowOverride(std::optional<std::int64_t> seconds) {
    Overrides& o = TheOverrides();
    std::lock_guard lock(o.mutex);
    o.now = seconds;
}

std::string Device::NowText() {
    return FormatTime(Now());
}

std::string Device::FormatTime(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Fails for a moment whose year does not fit the fields; the caller then gets empty text.
    if (!localtime_r(&t, &local)) return "";
    const long offset = local.tm_gmtoff;
    // The sign is printed on its own, so hours and minutes come from the absolute value. An offset
    // of -12600 gives 12600 / 3600 = 3 and 210 % 60 = 30, written "-03:30".
    const long absolute = offset < 0 ? -offset : offset;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', absolute / 3600,
                  absolute / 60 % 60);
    return text;
}

std::optional<std::int64_t> Device::ParseTime(const std::string& text) {
    Reader in(text);
    int year, month, day, hour, minute, second;
    // The chain stops at the first mismatch, so the variables, which start unset, are read only
    // after each has been filled.
    if (!in.Digits(4, &year) || !in.Literal('-') || !in.Digits(2, &month) || !in.Literal('-') ||
        !in.Digits(2, &day))
        return std::nullopt;
    if (!in.Literal('T') && !in.Literal(' ')) return std::nullopt;
    if (!in.Digits(2, &hour) || !in.Literal(':') || !in.Digits(2, &minute) || !in.Literal(':') ||
        !in.Digits(2, &second))
        return std::nullopt;
    // The order matters: DaysInMonth is reached only once the month is known to be 1 to 12. A leap
    // second (60) is refused.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;

    // The written time taken as if it were UTC; the zone below corrects it.
    const std::int64_t wallClock =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
        std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;

    const auto zone = in.Peek();
    if (zone == 'Z') {
        in.Literal('Z');
        return in.AtEnd() ? std::optional(wallClock) : std::nullopt;
    }
    if (zone == '+' || zone == '-') {
        in.Literal(*zone);
        int offsetHours, offsetMinutes;
        if (!in.Digits(2, &offsetHours) || !in.Literal(':') || !in.Digits(2, &offsetMinutes) ||
            !in.AtEnd() || offsetHours > 18 || offsetMinutes > 59)
            return std::nullopt;
        const std::int64_t offset =
            (std::int64_t{offsetHours} * 3600 + std::int64_t{offsetMinutes} * 60) *
            (*zone == '-' ? -1 : 1);
        // A zone ahead of UTC reaches a given wall-clock time earlier, so its offset is taken off:
        // 13:45:07+09:00 is 04:45:07 UTC.
        return wallClock - offset;
    }
    if (!in.AtEnd()) return std::nullopt;

    // No zone: the device's local time. A time that the clock skips (the hour a clock change
    // jumps over) names no moment.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether summer time applies on that date; 0 or 1 would assert it and
    // could shift the result by an hour.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime moves a time that does not exist to a neighbouring one and rewrites the fields, so a
    // skipped 02:30 may come back as 03:30. Any changed field therefore means that there was no
    // such time.
    if (local.tm_year != year - 1900 || local.tm_mon != month - 1 || local.tm_mday != day ||
        local.tm_hour != hour || local.tm_min != minute || local.tm_sec != second)
        return std::nullopt;
    return static_cast<std::int64_t>(t);
}

bool Device::ShowErrorBox(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    Log::Warning(std::string("no message box: ") + SDL_GetError());
    return false;
}

std::string Device::ClipboardText() {
    // Both clipboard functions make this same test, so text set without video is read back from
    // memory. The two stores are not synced when video starts or stops.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        std::unique_ptr<char, SdlFree> text(SDL_GetClipboardText());
        return text ? std::string(text.get()) : std::string();
    }
    Overrides& o = TheOverrides();
    std::lock_guard lock(o.mutex);
    return o.clipboard;
}

bool Device::SetClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (SDL_SetClipboardText(text.c_str()) == 0) {
            // Reached only after SDL has accepted the text; a refused text is not offered further.
            OfferToSystemClipboard(text);
            return true;
        }
        Log::Warning(std::string("the clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    Overrides& o = TheOverrides();
    std::lock_guard lock(o.mutex);
    o.clipboard = text;
    return true;
}

// Only raises the flag: the program goes on until something polls QuitRequested, and the flag
// stays up until ClearQuitRequest.
void Device::RequestQuit() {
    g_quit.store(true);
}
bool Device::QuitRequested() {
    return g_quit.load();
}
void Device::ClearQuitRequest() {
    g_quit.store(false);
}

std::string Device::PrefPath() {
    {
        Overrides& o = TheOverrides();
        std::lock_guard lock(o.mutex);
        // An override is returned as it was given; the trimming of slashes below does not apply to
        // it.
        if (o.prefPath) return *o.prefPath;
    }
    // Both names are part of the folder's path, so changing either would make the game look for
    // existing user data somewhere else.
    std::unique_ptr<char, SdlFree> path(SDL_GetPrefPath("daybrew", "Daybrew"));
    if (!path) {
        Log::Error(std::string("no user data folder: ") + SDL_GetError());
        return "";
    }
    // SDL ends the path with a separator. The size test in the loop keeps a bare "/" from becoming
    // empty.
    std::string dir = path.get();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

void Device::SetPrefPathOverride(std::optional<std::string> dir) {
    Overrides& o = TheOverrides();
    std::lock_guard lock(o.mutex);
    o.prefPath = std::move(dir);
}
