#include "engine/ui/LineBreaks.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

// ICU locales: "lb=strict" keeps small kana and closing marks off a line's start, "lw=phrase"
// breaks Japanese between phrases.
constexpr const char* kJapanese = "ja@lb=strict;lw=phrase";
constexpr const char* kStrict = "ja@lb=strict";

struct IteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};
using IteratorPtr = std::unique_ptr<UBreakIterator, IteratorCloser>;
using TextPtr = std::unique_ptr<UText, TextCloser>;

// Opening an iterator loads and compiles its rules; one per locale is kept for the run. Labels
// lay out on the main thread only.
UBreakIterator* Iterator(const char* locale) {
    static std::map<std::string, IteratorPtr> iterators;
    auto& slot = iterators[locale];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(ubrk_open(UBRK_LINE, locale, nullptr, 0, &status));
        if (U_FAILURE(status)) slot.reset();
    }
    return slot.get();
}

const char* Locale(TextLanguage language) {
    switch (language) {
        case TextLanguage::Japanese:
            return kJapanese;
        case TextLanguage::Korean:
            return "ko";
        case TextLanguage::English:
            break;
    }
    return "en";
}

// Runs `visit(offset, ruleStatus)` for each break ICU finds after the text's start. False when
// ICU cannot take the text.
template <typename Visit>
bool ForEachBreak(std::string_view text, const char* locale, Visit visit) {
    UBreakIterator* it = Iterator(locale);
    if (!it) return false;
    UErrorCode status = U_ZERO_ERROR;
    TextPtr utext(
        utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
    ubrk_setUText(it, utext.get(), &status);
    if (U_FAILURE(status)) return false;
    for (std::int32_t at = ubrk_next(it); at != UBRK_DONE; at = ubrk_next(it))
        visit(static_cast<std::size_t>(at), ubrk_getRuleStatus(it));
    // The iterator is shared: leave it holding no pointer into `text`.
    static const UChar kNothing[1] = {0};
    status = U_ZERO_ERROR;
    ubrk_setText(it, kNothing, 0, &status);
    return true;
}

// The code point that starts at `at`, and the one that ends there.
UChar32 After(std::string_view text, std::size_t at) {
    if (at >= text.size()) return U_SENTINEL;
    auto i = static_cast<std::int32_t>(at);
    UChar32 c = 0;
    U8_NEXT(text.data(), i, static_cast<std::int32_t>(text.size()), c);
    return c;
}
UChar32 Before(std::string_view text, std::size_t at) {
    if (at == 0) return U_SENTINEL;
    auto i = static_cast<std::int32_t>(at);
    UChar32 c = 0;
    U8_PREV(text.data(), 0, i, c);
    return c;
}

// A line feed, a carriage return or another character after which a line must end. Read from the
// character itself: the phrase rules mark every break they find as a hard one.
bool HardBreak(UChar32 c) {
    if (c < 0) return false;
    switch (static_cast<ULineBreak>(u_getIntPropertyValue(c, UCHAR_LINE_BREAK))) {
        case U_LB_MANDATORY_BREAK:
        case U_LB_CARRIAGE_RETURN:
        case U_LB_LINE_FEED:
        case U_LB_NEXT_LINE:
            return true;
        default:
            return false;
    }
}

// A space a Korean line may end after (the "keep all" rule breaks nowhere else).
bool Space(UChar32 c) {
    return c >= 0 && (u_isUWhiteSpace(c) || c == 0x3000);
}

// What a character is to the Japanese phrase rule: the letters of a word by script, and the
// rest (punctuation, symbols, spaces), where the strict rules decide alone.
enum class Letter { Other, Hiragana, Katakana, Kanji, Latin };

Letter LetterOf(UChar32 c) {
    if (c < 0) return Letter::Other;
    // The prolonged sound mark and the iteration marks belong to the word they lengthen.
    if (c == 0x30FC || c == 0x30FD || c == 0x30FE) return Letter::Katakana;
    if (c == 0x309D || c == 0x309E) return Letter::Hiragana;
    if (c == 0x3005) return Letter::Kanji;
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(c, &status)) {
        case USCRIPT_HIRAGANA:
            return Letter::Hiragana;
        case USCRIPT_KATAKANA:
            return Letter::Katakana;
        case USCRIPT_HAN:
            return Letter::Kanji;
        case USCRIPT_LATIN:
            return Letter::Latin;
        default:
            return u_isdigit(c) ? Letter::Latin : Letter::Other;
    }
}

// Hiragana that end a phrase: the case particles, the conjunctive て/で and the final ones.
bool Particle(UChar32 c) {
    static constexpr std::u32string_view kParticles = U"をがはにでとものへやてからばねよ";
    return c > 0 && kParticles.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// Words that begin with a particle's letter, which the dictionary sometimes cuts right after
// it (コインも|らいます): never a phrase's start.
bool StartsWithParticleLetter(std::string_view text, std::size_t at) {
    static constexpr std::string_view kHeads[] = {"もら", "でき"};
    for (std::string_view head : kHeads) {
        const std::size_t first = head.size() / 2;  // both letters take three bytes
        if (at >= first && text.substr(at - first, head.size()) == head) return true;
    }
    return false;
}

// The Japanese phrase rule over a break the dictionary found: between two letters of words a
// line ends only after a particle. A word keeps its okurigana, particles and auxiliaries
// (提供する, ください, お客さん) and a compound its parts (作業台, いちごピューレ).
bool PhraseBoundary(std::string_view text, std::size_t at) {
    const UChar32 before = Before(text, at), after = After(text, at);
    if (LetterOf(before) == Letter::Other || LetterOf(after) == Letter::Other) return true;
    if (LetterOf(before) != Letter::Hiragana || !Particle(before) ||
        StartsWithParticleLetter(text, at))
        return false;
    // も ends many words in kana (もも, さつまいも): it is the particle only after a word of
    // another script or after the particles it joins (ても, でも, にも, とも, からも).
    if (before != U'も') return true;
    const UChar32 word = Before(text, at - U8_LENGTH(before));
    static constexpr std::u32string_view kJoins = U"てでにとら";
    return LetterOf(word) != Letter::Hiragana ||
           kJoins.find(static_cast<char32_t>(word)) != std::u32string_view::npos;
}

bool Inside(const std::vector<TextSpan>& whole, std::size_t at) {
    for (const TextSpan& span : whole)
        if (at > span.from && at < span.to) return true;
    return false;
}

// Every character boundary of `text` (malformed bytes count as one character each).
std::vector<std::size_t> CharacterBoundaries(std::string_view text) {
    std::vector<std::size_t> out;
    std::int32_t i = 0;
    const auto n = static_cast<std::int32_t>(text.size());
    while (i < n) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, n, c);
        out.push_back(static_cast<std::size_t>(i));
    }
    return out;
}

}  // namespace

namespace LineBreaks {

std::vector<LineBreak> Find(std::string_view text, TextLanguage language) {
    return Find(text, language, {});
}

std::vector<LineBreak> Find(std::string_view text, TextLanguage language,
                            const std::vector<TextSpan>& whole) {
    std::vector<LineBreak> out;
    if (text.empty()) return out;
    const bool ok = ForEachBreak(text, Locale(language), [&](std::size_t at, std::int32_t) {
        const bool mandatory = HardBreak(Before(text, at));
        if (!mandatory && at < text.size()) {
            if (Inside(whole, at)) return;
            if (language == TextLanguage::Korean && !Space(Before(text, at))) return;
            if (language == TextLanguage::Japanese && !PhraseBoundary(text, at)) return;
        }
        out.push_back({at, mandatory});
    });
    // Without the rules the text still ends somewhere: at its line feeds and at its end.
    if (!ok) {
        out.clear();
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') out.push_back({i + 1, true});
    }
    if (out.empty() || out.back().at != text.size()) out.push_back({text.size(), false});
    return out;
}

std::vector<std::size_t> Emergency(std::string_view text) {
    std::vector<std::size_t> out;
    if (text.empty()) return out;
    ForEachBreak(text, kStrict, [&](std::size_t at, std::int32_t) { out.push_back(at); });
    if (out.size() <= 1) return CharacterBoundaries(text);
    if (out.back() != text.size()) out.push_back(text.size());
    return out;
}

}  // namespace LineBreaks
