/*
 * Checks the platform's device services: time as ISO-style text, the game language chosen from a
 * locale, the quit request and the user data folder. Checks that depend on the zone, the locale or
 * the data folder run under a ScopedEnv, which changes one environment variable and puts it back
 * at the end of its scope, so the host's settings don't decide the result. The overrides and the
 * quit request outlive a single call, so a test that sets one clears it again before it ends.
 * FormatTime and ParseTime are tested as inverses of each other.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope (and re-reads the time zone when it is TZ).
class ScopedEnv {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable changes. The last argument 1 makes setenv replace an existing value.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
        ::tzset();
    }
    // A variable that was not set is removed, not left empty, since an unset TZ and an empty one
    // can select different zones. Several of these in one scope undo in reverse order.
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
        ::tzset();
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* m_name;
    std::optional<std::string> m_old;
};

constexpr std::int64_t kMay1st = 1714538707;  // 2024-05-01 04:45:07 UTC

// POSIX zone rules, so the test needs no time-zone database.
constexpr const char* kSeoul = "KST-9";
// Five hours behind UTC, four in summer: daylight time starts on the second Sunday of March and
// ends on the first Sunday of November, at the default hour of 02:00.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
// POSIX gives the offset to add to local time to reach UTC, so zones east of it are negative:
// 10:15 minus 5:30 is 04:45. The angle brackets allow a sign and digits in the name.
constexpr const char* kKolkata = "<+0530>-5:30";

}  // namespace

TEST(DeviceTime, FormatsLocalTimeWithItsOffset) {
    struct Case {
        const char* zone;
        std::int64_t seconds;
        const char* text;
    };
    // 1709251199 is the last second of 29 February 2024 in UTC. Five hours earlier is 18:59:59 on
    // the same day, in standard time, hence -05:00 where May gives -04:00.
    const std::vector<Case> cases = {
        {"UTC0", kMay1st, "2024-05-01T04:45:07+00:00"},
        {kSeoul, kMay1st, "2024-05-01T13:45:07+09:00"},
        {kNewYork, kMay1st, "2024-05-01T00:45:07-04:00"},
        {kNewYork, 1709251199, "2024-02-29T18:59:59-05:00"},
        {kKolkata, kMay1st, "2024-05-01T10:15:07+05:30"},
        {"UTC0", 0, "1970-01-01T00:00:00+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone + std::string(" ") + c.text);
        ScopedEnv tz("TZ", c.zone);
        EXPECT_EQ(Device::FormatTime(c.seconds), c.text);
        EXPECT_EQ(Device::ParseTime(c.text), c.seconds);
    }
}

// Every moment reads back as itself, also in the hour that a clock change repeats, where the
// local wall-clock time alone would name two moments.
TEST(DeviceTime, TextReadsBackAsTheSameMoment) {
    constexpr std::int64_t kFallBack = 1730611800;  // 2024-11-03 05:30 UTC, 01:30 EDT
    for (const char* zone : {"UTC0", kSeoul, kNewYork, kKolkata}) {
        SCOPED_TRACE(zone);
        ScopedEnv tz("TZ", zone);
        // kFallBack + 3600 is the second 01:30 in New York. 1710054000 is 07:00 UTC on 10 March
        // 2024, when its clocks jump from 02:00 to 03:00, and 4102444800, the start of 2100,
        // doesn't fit a signed 32-bit count.
        for (std::int64_t t : {std::int64_t{0}, kMay1st, kFallBack, kFallBack + 3600, kFallBack + 1,
                               std::int64_t{1710054000}, std::int64_t{4102444800}, Device::Now()}) {
            const std::string text = Device::FormatTime(t);
            EXPECT_EQ(Device::ParseTime(text), t) << text;
        }
        // The two 01:30s of New York's fall-back night differ in their offset only.
        if (std::string(zone) == kNewYork) {
            EXPECT_EQ(Device::FormatTime(kFallBack), "2024-11-03T01:30:00-04:00");
            EXPECT_EQ(Device::FormatTime(kFallBack + 3600), "2024-11-03T01:30:00-05:00");
        }
    }
}

TEST(DeviceTime, OtherAcceptedForms) {
    ScopedEnv tz("TZ", kSeoul);
    struct Case {
        const char* text;
        std::int64_t seconds;
    };
    // Midnight at -04:45 is 04:45:00 UTC, seven seconds before kMay1st. The year 2000 divides by
    // 400, so it has a 29 February.
    const std::vector<Case> cases = {
        {"2024-05-01T04:45:07Z", kMay1st},    {"2024-05-01 13:45:07+09:00", kMay1st},
        {"2024-05-01 13:45:07", kMay1st},  // no zone: local time
        {"2024-05-01T13:45:07", kMay1st},     {"2024-05-01T00:00:00-04:45", 1714538700},
        {"2024-02-29T00:00:00Z", 1709164800}, {"2000-02-29T00:00:00Z", 951782400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Device::ParseTime(c.text), c.seconds);
    }
}

TEST(DeviceTime, MalformedTextsNameNoMoment) {
    ScopedEnv tz("TZ", kNewYork);
    // Near misses of the accepted forms: missing digits, dates that don't exist (1900 was no leap
    // year), fields out of range, and stray characters before or after. The text with a NUL inside
    // gives its length, 21, because a plain literal would end at the NUL.
    const std::vector<std::string> texts = {
        "",
        "garbage",
        "2024-05-01",
        "2024-05-01T12:00",
        "2024-5-01T12:00:00Z",
        "2024-05-1T12:00:00Z",
        "24-05-01T12:00:00Z",
        "2024/05/01 12:00:00",
        "2024-05-01_12:00:00Z",
        "2024-13-01T00:00:00Z",
        "2024-00-10T00:00:00Z",
        "2024-04-31T00:00:00Z",
        "2023-02-29T00:00:00Z",
        "1900-02-29T00:00:00Z",
        "2024-05-00T00:00:00Z",
        "2024-05-01T24:00:00Z",
        "2024-05-01T12:60:00Z",
        "2024-05-01T12:00:60Z",
        "2024-05-01T12:00:00+19:00",
        "2024-05-01T12:00:00+09:60",
        "2024-05-01T12:00:00+09",
        "2024-05-01T12:00:00+0900",
        "2024-05-01T12:00:00+09:00 ",
        " 2024-05-01T12:00:00Z",
        "2024-05-01T12:00:00Zjunk",
        "2024-05-01T12:00:00.5Z",
        "+2024-05-01T12:00:00Z",
        "２０２４-05-01T12:00:00Z",
        std::string("2024-05-01T12:00:00\0Z", 21),
        "2024-03-10 02:30:00",  // the hour New York's clocks skip in spring
        "5/1/2024 1:45:07 PM",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Device::ParseTime(text), std::nullopt);
    }
}

TEST(DeviceTime, NowFollowsItsOverride) {
    Device::SetNowOverride(kMay1st);
    EXPECT_EQ(Device::Now(), kMay1st);
    {
        ScopedEnv tz("TZ", kSeoul);
        EXPECT_EQ(Device::NowText(), "2024-05-01T13:45:07+09:00");
    }
    // The override must go before the real clock is read; the two readings are taken one after the
    // other, so they may differ slightly.
    Device::SetNowOverride(std::nullopt);
    const auto wall = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_LE(std::abs(Device::Now() - wall), 2);
}

TEST(DeviceLanguage, LocaleCodesMapToTheGamesLanguages) {
    struct Case {
        const char* code;
        const char* language;
    };
    // The whole language part has to match, without regard to case: "kok" and "jam" begin like
    // "ko" and "ja" but still fall back to English.
    const std::vector<Case> cases = {
        {"ko", "Korean"},      {"ko_KR", "Korean"},       {"ko-KR", "Korean"},
        {"KO", "Korean"},      {"ko_KR.UTF-8", "Korean"}, {"ja", "Japanese"},
        {"ja_JP", "Japanese"}, {"ja-JP", "Japanese"},     {"en", "English"},
        {"en_US", "English"},  {"fr_FR", "English"},      {"zh_CN", "English"},
        {"C", "English"},      {"POSIX", "English"},      {"", "English"},
        {"kok", "English"},  // Konkani, not Korean
        {"jam", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Device::LanguageForLocale(c.code), c.language);
    }
}

TEST(DeviceLanguage, ComesFromThePreferredLocaleUnlessOverridden) {
    {
        ScopedEnv language("LANGUAGE", "ja_JP");
        ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
        EXPECT_EQ(Device::Language(), "Japanese");
        Device::SetLanguageOverride("Korean");
        EXPECT_EQ(Device::Language(), "Korean");
        // Without this the Korean override would still hold and hide the German locale tested
        // below.
        Device::SetLanguageOverride(std::nullopt);
    }
    ScopedEnv language("LANGUAGE", "de_DE");
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(Device::Language(), "English");
}

TEST(DeviceQuit, RequestIsSeenUntilCleared) {
    Device::ClearQuitRequest();
    EXPECT_FALSE(Device::QuitRequested());
    Device::RequestQuit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::ClearQuitRequest();
    EXPECT_FALSE(Device::QuitRequested());
}

TEST(DevicePrefPath, UserDataFolderOrItsOverride) {
    // mkdtemp writes the folder's real name over the six X's, so from then on pattern is the path
    // itself.
    std::string pattern = (fs::temp_directory_path() / "daybrew-pref-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    {
        ScopedEnv home("XDG_DATA_HOME", pattern);
        const std::string dir = Device::PrefPath();
        // rfind from position 0 returns 0 only when dir starts with the temporary folder.
        EXPECT_EQ(dir.rfind(pattern + "/", 0), 0u) << dir;
        EXPECT_NE(dir.back(), '/');
        EXPECT_TRUE(fs::is_directory(dir)) << dir;
        Device::SetPrefPathOverride("/somewhere/else");
        // The override comes back as given, although no such folder was made here.
        EXPECT_EQ(Device::PrefPath(), "/somewhere/else");
        Device::SetPrefPathOverride(std::nullopt);
        EXPECT_EQ(Device::PrefPath(), dir);
    }
    fs::remove_all(pattern);
}
