// The command line: every flag, and the errors that end in exit code 2.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

// The arguments go in without a program name, and an empty error string stands for success.
TEST(CommandLine, AcceptsEveryFlag) {
    const ParseResult r = ParseCommandLine({"--headless", "--automation", "--data-dir", "/tmp/x",
                                            "--db-url", "http://127.0.0.1:9/db", "--lang",
                                            "Japanese", "--seed", "42", "--fullscreen"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.automation);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.dbUrl, "http://127.0.0.1:9/db");
    EXPECT_EQ(r.options.lang, "Japanese");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.window, Options::Window::Fullscreen);
    // The scheme may be in capitals, and "embedded:" is accepted with nothing after it.
    for (const char* url : {"https://db.example.com/?auth=x", "HTTP://127.0.0.1/", "embedded:"})
        EXPECT_EQ(ParseCommandLine({"--db-url", url}).error, "") << url;
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    // The seed cases cover a sign, trailing letters and a number beyond 32 bits. "extra" after a
    // valid flag shows that a stray word is refused too, and "embedded:other" that nothing may
    // follow that form.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--lang", "French"}, "--lang must be"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--seed", "99999999999"}, "--seed needs a whole number"},
        {{"--headless", "extra"}, "unknown option \"extra\""},
        {{"--db-url", "file:///etc/passwd"}, "--db-url must be an http:// or https:// address"},
        {{"--db-url", "ftp://example.com/db"}, "--db-url must be"},
        {{"--db-url", "example.com/db"}, "--db-url must be"},
        {{"--db-url", "embedded:other"}, "--db-url must be"},
    };
    // Only part of the message is compared, so its wording can grow around it. A wrongly accepted
    // case fails as well, because an empty error contains none of these parts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const ParseResult r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

// Playing a journal again and writing one out show nothing: neither asks for a window.
TEST(CommandLine, TheReplaysRunWithoutAWindow) {
    // `--headless` is not passed here, so the option can only come from the replay flag itself.
    for (const char* flag : {"--replay", "--export-replay"}) {
        SCOPED_TRACE(flag);
        const ParseResult r = ParseCommandLine({flag, "/tmp/day.json"});
        ASSERT_EQ(r.error, "");
        EXPECT_TRUE(r.options.headless);
    }
}
