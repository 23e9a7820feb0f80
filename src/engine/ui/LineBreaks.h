// Where a line of text may end, by the Unicode line-breaking rules (ICU's rules for the text's
// language), with the tailorings the game's three languages read best in:
//   Japanese  the strict rules (no closing punctuation, no small kana and no prolonged sound mark
//             at the start of a line) and breaks between phrases only: after punctuation, a
//             space or a particle, never between a word and its okurigana, particles or
//             auxiliaries, nor inside a compound of kanji and katakana;
//   Korean    breaks at spaces only (the usual "keep all" of Korean typesetting);
//   English   the rules as they stand: between words and after hyphens.
// Spans given as kept whole (a highlighted term) never break inside.
// A pure function of the text: no font, no window.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

enum class TextLanguage { English, Korean, Japanese };

struct TextSpan {
    std::size_t from = 0, to = 0;  // byte offsets, [from, to)
};

struct LineBreak {
    std::size_t at = 0;      // byte offset where the next line would start
    bool mandatory = false;  // after a line feed (or another hard break)
};

namespace LineBreaks {

// Every place a line may end, ascending; the text's end is always the last. Empty text: none.
// Malformed UTF-8 is read as replacement characters and never breaks inside a byte sequence.
std::vector<LineBreak> Find(std::string_view text, TextLanguage language);
// The same, with no break that is not a line feed strictly inside any of `whole`.
std::vector<LineBreak> Find(std::string_view text, TextLanguage language,
                            const std::vector<TextSpan>& whole);

// For a piece too wide for a whole line: the places between characters where the strict rules
// still allow a break (never before closing punctuation or small kana), ascending, ending at the
// piece's end. Falls back to every character boundary when the rules allow none inside.
std::vector<std::size_t> Emergency(std::string_view text);

}  // namespace LineBreaks
