// The journal's text: everything that feeds the game comes back exactly, and text that is not a
// whole journal is refused with what is wrong rather than played.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>
#include <string>

#include "app/DayJournal.h"

namespace {

// Copies the float's bytes out so that two floats can be compared by representation. Unlike ==,
// this tells 0.f from -0.f and finds a NaN equal to itself.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Builds a small journal with every part filled, which the tests below read back or spoil by
// position. Its numbers depend on each other: four frames, events at frames 1 and 3 and a pause at
// 4, so adding or moving anything here can change what a spoiled case proves.
DayJournal Sample() {
    DayJournal d;
    d.version = "1.2.3";
    d.seed = 7;
    d.randomState = "1 2 3";
    d.catalog = DayJournal::Fingerprint("{}");
    d.clock = {1.f / 60.f, 1.f / 60.f, 1.f, 12.345678901234, 12.345678901234, 741};
    d.screen = {1280, 720, {0.f, 0.0312f, 1.f, 0.9375f}};
    d.store = {{"data", std::string("AAEAAAD/////")}, {"sBgm", 0.3f}};
    // Equal neighbours share a step: the two 0.016667f frames become one step with a count of 2,
    // so four frames give three steps.
    for (float dt : {0.016667f, 0.016667f, 0.0171234f, 0.1f / 3.f}) d.AddFrame(dt);
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.screen = {640.123f, 359.9f};
    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    key.key = Key::Escape;
    d.events = {{1, down}, {3, key}};
    d.screens = {{2, {1920, 1080, {0, 0, 1, 1}}}};
    d.devicePauses = {4};
    d.endSave = "end";
    d.endState = R"({"ok":true})";
    return d;
}

TEST(DayJournalText, EveryNumberComesBackToTheBit) {
    const DayJournal d = Sample();
    std::string error;
    const std::optional<DayJournal> back = DayJournal::FromText(d.ToText(), &error);
    ASSERT_TRUE(back) << error;
    // Stops the test here on a wrong count, because the lines below index into the steps read
    // back.
    ASSERT_EQ(back->steps.size(), 3u);
    EXPECT_EQ(back->steps[0].count, 2u);
    for (std::size_t i = 0; i < d.steps.size(); ++i)
        EXPECT_EQ(Bits(back->steps[i].seconds), Bits(d.steps[i].seconds));
    EXPECT_EQ(back->FrameCount(), 4u);
    EXPECT_EQ(back->clock.time, d.clock.time);
    EXPECT_EQ(back->clock.frame, 741u);
    EXPECT_EQ(Bits(back->events[0].input.screen.x), Bits(640.123f));
    EXPECT_EQ(back->events[1].input.key, Key::Escape);
    EXPECT_EQ(back->screen, d.screen);
    EXPECT_EQ(back->screens[0].screen.width, 1920);
    EXPECT_EQ(back->store, d.store);
    EXPECT_EQ(back->devicePauses, d.devicePauses);
    EXPECT_EQ(back->endState, d.endState);
    EXPECT_EQ(back->seed, 7u);
}

// A store may hold bytes that are not UTF-8 (a damaged save is kept aside as it was read), and
// a day's end may show such text: the journal is still written, and the store comes back exactly.
TEST(DayJournalText, BytesThatAreNotUtf8AreKeptExactly) {
    DayJournal d = Sample();
    // Seven bytes: A, B, 0xff, 0xfe, a zero, C, D. The zero is added as a std::string of length 1,
    // since inside a literal it would end the text early.
    const std::string damaged = "AB\xff\xfe" + std::string(1, '\0') + "CD";
    d.store.emplace_back("data.damaged.1", damaged);
    // The end state is compared later with what EndState returned, not with the raw 0xff, so the
    // test does not fix how such a byte is shown.
    d.endState = DayJournal::EndState({{"popups", {"\xff"}}}, {});
    std::string text, error;
    // By default nlohmann's dump throws on a string that is not UTF-8, so the store's raw bytes
    // have to be written in another form.
    ASSERT_NO_THROW(text = d.ToText());
    const std::optional<DayJournal> back = DayJournal::FromText(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->store, d.store);
    EXPECT_EQ(back->endState, d.endState);
}

TEST(DayJournalText, TextThatIsNotAWholeJournalIsRefused) {
    const nlohmann::json good = nlohmann::json::parse(Sample().ToText());
    struct Case {
        const char* name;
        // Edits the parsed journal in place, so that each case differs from a valid one by a
        // single fault.
        std::function<void(nlohmann::json&)> spoil;
        const char* said;
    };
    // The indexes follow the written arrays: a step starts with its length, an event with its
    // frame and then its kind. With four frames, an event at 5 lies past the end, while moving the
    // first event to 4 puts it after the second at 3. The length 1e300 fits a double but not a
    // float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {"another format", [](auto& j) { j["format"] = 2; }, "format 2"},
        {"no random state", [](auto& j) { j.erase("random"); }, "\"random\""},
        {"a frame's length below zero", [](auto& j) { j["steps"][0][0] = -1; }, "negative"},
        {"a frame's length beyond a float", [](auto& j) { j["steps"][0][0] = 1e300; }, "range"},
        {"an event after the last frame", [](auto& j) { j["events"][1][0] = 5; }, "order"},
        {"events out of order", [](auto& j) { j["events"][0][0] = 4; }, "order"},
        {"an unknown event kind", [](auto& j) { j["events"][0][1] = 9; }, "kind"},
        {"an unknown key", [](auto& j) { j["events"][1][4] = -1; }, "key"},
        {"an event cut short", [](auto& j) { j["events"][0].erase(6); }, "event"},
        {"a screen of absurd width", [](auto& j) { j["screen"]["width"] = 1 << 30; }, "large"},
        {"a pause after the last frame", [](auto& j) { j["devicePauses"][0] = 99; }, "pause"},
        {"a store value that is a list",
         [](auto& j) { j["store"][1][1] = nlohmann::json::array(); }, "store value"},
        {"no end", [](auto& j) { j.erase("end"); }, "\"end\""},
        {"a store text's bytes not hex",
         [](auto& j) {
             // The text is replaced by an object holding hex; 4 is a valid digit and g is not.
             j["store"][0][1] = {{"bytes", "4g"}};
         },
         "hex digits"},
        {"a store text's bytes cut short",
         [](auto& j) {
             // Three digits make one whole byte, 41, and half of another.
             j["store"][0][1] = {{"bytes", "414"}};
         },
         "cut short"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so faults do not add up and each message belongs to its own.
        nlohmann::json spoiled = good;
        c.spoil(spoiled);
        std::string error;
        EXPECT_FALSE(DayJournal::FromText(spoiled.dump(), &error)) << c.name;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(DayJournal::FromText("{\"format\":1", &error));
    EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
    // One byte over the limit. Spaces alone are not JSON either, so the expected word shows that
    // the size is what gets reported.
    EXPECT_FALSE(DayJournal::FromText(std::string(DayJournal::kMaxBytes + 1, ' '), &error));
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
}

}  // namespace
