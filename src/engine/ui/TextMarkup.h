// Colour markup in label texts: <color='#rrggbb'>…</color>, <color=#rrggbb>…</color> and <b>…</b>.
// Anything else that looks like a tag is ordinary text, so a stray "<" never hides characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace TextMarkup {

struct Run {
    std::string text;  // UTF-8, no tags
    bool hasColor = false;
    Color color;  // valid when hasColor
    bool bold = false;
};

// Splits the text into runs of one style. Unclosed tags run to the end; a stray closing tag is
// dropped.
std::vector<Run> Parse(std::string_view markup);
// The text with every recognised tag removed.
std::string Strip(std::string_view markup);
// Code points outside tags.
int VisibleCount(std::string_view markup);
// The shortest prefix showing `visible` code points, never cut inside a tag or a UTF-8 sequence,
// with every tag it leaves open closed again at the end.
std::string Reveal(std::string_view markup, int visible);
// Code points in plain UTF-8 text.
int CodePointCount(std::string_view utf8);

}  // namespace TextMarkup
