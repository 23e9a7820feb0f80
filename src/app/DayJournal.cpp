/*
 * Turns a played day into one JSON text and back, refusing a text that does not hold together.
 * AddFrame folds frame lengths into runs while a day is recorded; ToText writes the fields out and
 * FromText reads them back in the same shapes, so the two have to change together. The small
 * readers in the unnamed namespace check JSON values and throw Refusal, which FromText catches and
 * turns into the caller's error text. Load and Write only add the file handling around that pair.
 */
#include "app/DayJournal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

using nlohmann::json;

namespace {

// Highest enumerator values FromText accepts. Whole refuses negatives, so the casts to Kind and
// Key stay within 0 to these; an enumerator added after Wheel or Back would be refused until the
// bound moves with it.
constexpr int kMaxKind = static_cast<int>(InputEvent::Kind::Wheel);
constexpr int kMaxKey = static_cast<int>(Key::Back);

json RectJson(const Rect& r) {
    return json::array({r.x, r.y, r.w, r.h});
}

json ScreenJson(const DayJournal::Screen& s) {
    return {{"width", s.width}, {"height", s.height}, {"viewport", RectJson(s.viewport)}};
}

// Reading fails by throwing this; FromText turns it into the error text.
struct Refusal {
    std::string why;
};

// A store's text is any bytes (a damaged save is kept aside as it was read); JSON holds only
// UTF-8, so other bytes go as their hex digits under "bytes".
bool IsUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// The JSON type marks the form: a plain string is the text itself, an object with "bytes" is hex,
// and FromText picks its reader by that type. A byte 0xE9 is written as "e9", high half first, so
// the hex is twice the text's length.
json StoredText(const std::string& text) {
    if (IsUtf8(text)) return text;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(text.size() * 2);
    for (const unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return {{"bytes", hex}};
}

// A missing field and a null one differ: null is returned like any other value, which is how
// FromText tells a day without a seed from a journal that lacks the entry. The reference points
// into the document and lives only as long as it does.
const json& Field(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name))
        throw Refusal{std::string("no \"") + name + "\""};
    return object.at(name);
}

float Float(const json& value, const char* what) {
    if (!value.is_number()) throw Refusal{std::string(what) + " is not a number"};
    const double d = value.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined.
    // 1e39 is refused here, since the largest float is about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw Refusal{std::string(what) + " is out of range"};
    return static_cast<float>(d);
}

double Double(const json& value, const char* what) {
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw Refusal{std::string(what) + " is not a number"};
    return value.get<double>();
}

// The parser keeps non-negative whole numbers as unsigned and negative ones as signed, so a seed
// above the int64 range arrives intact through the first branch, while -1 reaches the second and
// is refused. 3.0 is held as a float and fails the first test.
template <typename Int>
Int Whole(const json& value, const char* what, Int max = std::numeric_limits<Int>::max()) {
    if (!value.is_number_integer()) throw Refusal{std::string(what) + " is not a whole number"};
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) throw Refusal{std::string(what) + " is too large"};
        return static_cast<Int>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(max))
        throw Refusal{std::string(what) + " is out of range"};
    return static_cast<Int>(i);
}

const std::string& Text(const json& value, const char* what) {
    if (!value.is_string()) throw Refusal{std::string(what) + " is not text"};
    return value.get_ref<const std::string&>();
}

// A size of 0 means any length; otherwise the count must match exactly, so callers may index up to
// it without further checks. An event of 6 values gives "an event is not a list of 7".
const json& Array(const json& value, const char* what, std::size_t size = 0) {
    if (!value.is_array() || (size && value.size() != size))
        throw Refusal{std::string(what) + " is not a list" +
                      (size ? " of " + std::to_string(size) : std::string())};
    return value;
}

// A store text written as its bytes' hex digits.
std::string BytesOf(const json& value) {
    const std::string& hex = Text(Field(value, "bytes"), "a store text's bytes");
    if (hex.size() % 2 != 0) throw Refusal{"a store text's bytes are cut short"};
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw Refusal{"a store text's bytes are not hex digits"};
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // Two digits make a byte: "e9" gives 14 << 4 | 9 = 233. The even length checked above keeps
    // hex[i + 1] in range.
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(digit(hex[i]) << 4 | digit(hex[i + 1]));
    return bytes;
}

Rect ReadRect(const json& value) {
    const json& a = Array(value, "a viewport", 4);
    return {Float(a[0], "a viewport"), Float(a[1], "a viewport"), Float(a[2], "a viewport"),
            Float(a[3], "a viewport")};
}

DayJournal::Screen ReadScreen(const json& value) {
    constexpr int kMaxSide = 1 << 16;
    return {Whole<int>(Field(value, "width"), "a screen width", kMaxSide),
            Whole<int>(Field(value, "height"), "a screen height", kMaxSide),
            ReadRect(Field(value, "viewport"))};
}

}  // namespace

// Summed in 64 bits because a single run may already hold up to UINT32_MAX frames, and capped
// rather than wrapped: two runs of 3,000,000,000 give 4,294,967,295, not the 1,705,032,704 a
// 32-bit sum would leave.
std::uint32_t DayJournal::FrameCount() const {
    std::uint64_t n = 0;
    for (const Steps& s : steps) n += s.count;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX));
}

void DayJournal::AddFrame(float seconds) {
    // Compared by value: the same length written twice is the same float.
    if (!steps.empty() && steps.back().seconds == seconds) {
        ++steps.back().count;
        return;
    }
    steps.push_back({seconds, 1});
}

// A sound played 3 times before the day and 8 times by its end becomes 5. Entries past the end of
// soundsAtStart, or that are not whole numbers, keep what they had.
std::string DayJournal::EndState(json state, const std::vector<int>& soundsAtStart) {
    if (json& sounds = state["sounds"]; sounds.is_array())
        for (std::size_t i = 0; i < sounds.size() && i < soundsAtStart.size(); ++i)
            if (sounds[i].is_number_integer()) sounds[i] = sounds[i].get<int>() - soundsAtStart[i];
    // Bytes that are not UTF-8 become U+FFFD here instead of throwing, so the result can itself be
    // written as a JSON string by ToText.
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string DayJournal::Fingerprint(const std::string& document) {
    // FNV-1a, 64 bits: tells two documents apart, which is all it is for.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : document) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    // Sixteen hex digits and the terminator. The length follows the colon, so two documents of
    // different size never share a fingerprint even if their hashes collide.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return std::string(out, 16) + ":" + std::to_string(document.size());
}

std::string DayJournal::ToText() const {
    json j;
    j["format"] = kFormat;
    j["version"] = version;
    j["seed"] = seed ? json(*seed) : json(nullptr);
    j["random"] = randomState;
    j["catalog"] = catalog;
    j["clock"] = {
        {"dt", clock.dt},     {"unscaledDt", clock.unscaledDt},     {"timeScale", clock.timeScale},
        {"time", clock.time}, {"unscaledTime", clock.unscaledTime}, {"frame", clock.frame}};
    j["screen"] = ScreenJson(screen);
    json entries = json::array();
    for (const auto& [key, value] : store) {
        if (const auto* text = std::get_if<std::string>(&value))
            entries.push_back({key, StoredText(*text)});
        else
            entries.push_back({key, std::get<float>(value)});
    }
    j["store"] = std::move(entries);
    json runs = json::array();
    for (const Steps& s : steps) runs.push_back({s.seconds, s.count});
    j["steps"] = std::move(runs);
    // Written as bare lists, so position is the only label: FromText reads e[0] to e[6] in exactly
    // this order.
    json inputs = json::array();
    for (const Event& e : events)
        inputs.push_back({e.frame, static_cast<int>(e.input.kind), e.input.screen.x,
                          e.input.screen.y, static_cast<int>(e.input.key), e.input.wheel.x,
                          e.input.wheel.y});
    j["events"] = std::move(inputs);
    json changes = json::array();
    for (const ScreenChange& c : screens) changes.push_back({c.frame, ScreenJson(c.screen)});
    j["screens"] = std::move(changes);
    j["devicePauses"] = devicePauses;
    j["end"] = {{"save", endSave}, {"state", endState}};
    return j.dump();
}

std::optional<DayJournal> DayJournal::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; clamped to 0 it cannot turn into a huge size, and the failed
    // stream then makes the read below report the error.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    if (size > kMaxBytes) {
        *error = path + " is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return std::nullopt;
    }
    in.seekg(0);
    std::string text(size, '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    std::optional<DayJournal> journal = FromText(text, error);
    if (!journal) *error = path + ": " + *error;
    return journal;
}

bool DayJournal::Write(const std::string& path, std::string* error) const {
    // Built before the file is opened, since opening truncates it: if ToText throws, the old file
    // is still there.
    const std::string text = ToText();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so the single check after it covers opening, writing
    // and flushing.
    out.close();
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<DayJournal> DayJournal::FromText(const std::string& text, std::string* error) {
    if (text.size() > kMaxBytes) {
        *error = "the journal is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return std::nullopt;
    }
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        *error = "the journal is not JSON";
        return std::nullopt;
    }
    try {
        const int format = Whole<int>(Field(j, "format"), "the format");
        if (format != kFormat)
            throw Refusal{"the journal is of format " + std::to_string(format) + ", not " +
                          std::to_string(kFormat)};
        DayJournal d;
        d.version = Text(Field(j, "version"), "the version");
        if (const json& seed = Field(j, "seed"); !seed.is_null())
            d.seed = Whole<std::uint64_t>(seed, "the seed");
        d.randomState = Text(Field(j, "random"), "the random state");
        d.catalog = Text(Field(j, "catalog"), "the catalog's fingerprint");
        const json& clock = Field(j, "clock");
        d.clock.dt = Float(Field(clock, "dt"), "the clock");
        d.clock.unscaledDt = Float(Field(clock, "unscaledDt"), "the clock");
        d.clock.timeScale = Float(Field(clock, "timeScale"), "the clock");
        d.clock.time = Double(Field(clock, "time"), "the clock's time");
        d.clock.unscaledTime = Double(Field(clock, "unscaledTime"), "the clock's time");
        d.clock.frame = Whole<std::uint64_t>(Field(clock, "frame"), "the clock's frame");
        d.screen = ReadScreen(Field(j, "screen"));
        for (const json& entry : Array(Field(j, "store"), "the store")) {
            Array(entry, "a store entry", 2);
            const std::string& key = Text(entry[0], "a store key");
            if (entry[1].is_string())
                d.store.emplace_back(key, entry[1].get<std::string>());
            else if (entry[1].is_object())
                d.store.emplace_back(key, BytesOf(entry[1]));
            else
                d.store.emplace_back(key, Float(entry[1], "a store value"));
        }
        for (const json& run : Array(Field(j, "steps"), "the frames")) {
            Array(run, "a run of frames", 2);
            const float seconds = Float(run[0], "a frame's length");
            if (seconds < 0) throw Refusal{"a frame's length is negative"};
            d.steps.push_back({seconds, Whole<std::uint32_t>(run[1], "a run's length")});
        }
        // The runs have to be read first, because their total bounds the frame numbers below. With
        // 3 frames, events at 1, 3, 3 pass, while 0, 4, or a 2 after a 3 are refused.
        const std::uint32_t frames = d.FrameCount();
        std::uint32_t last = 0;
        for (const json& e : Array(Field(j, "events"), "the events")) {
            Array(e, "an event", 7);
            Event event;
            event.frame = Whole<std::uint32_t>(e[0], "an event's frame");
            if (event.frame < 1 || event.frame > frames || event.frame < last)
                throw Refusal{"an event's frame is out of order"};
            last = event.frame;
            event.input.kind =
                static_cast<InputEvent::Kind>(Whole<int>(e[1], "an event's kind", kMaxKind));
            event.input.screen = {Float(e[2], "an event's place"), Float(e[3], "an event's place")};
            event.input.key = static_cast<Key>(Whole<int>(e[4], "an event's key", kMaxKey));
            event.input.wheel = {Float(e[5], "a wheel turn"), Float(e[6], "a wheel turn")};
            d.events.push_back(event);
        }
        // Restarted because the screen changes have an order of their own. Frame 0 passes here,
        // unlike for events.
        last = 0;
        for (const json& c : Array(Field(j, "screens"), "the screen changes")) {
            Array(c, "a screen change", 2);
            const auto frame = Whole<std::uint32_t>(c[0], "a screen change's frame");
            if (frame < last || frame > frames) throw Refusal{"a screen change is out of order"};
            last = frame;
            d.screens.push_back({frame, ReadScreen(c[1])});
        }
        for (const json& p : Array(Field(j, "devicePauses"), "the device pauses")) {
            const auto frame = Whole<std::uint32_t>(p, "a device pause's frame");
            if (frame > frames) throw Refusal{"a device pause is after the last frame"};
            d.devicePauses.push_back(frame);
        }
        const json& end = Field(j, "end");
        d.endSave = Text(Field(end, "save"), "the day's end save");
        d.endState = Text(Field(end, "state"), "the day's end state");
        return d;
    } catch (const Refusal& r) {
        *error = "the journal cannot be played: " + r.why;
    } catch (const json::exception& e) {
        *error = std::string("the journal cannot be played: ") + e.what();
    }
    return std::nullopt;
}
