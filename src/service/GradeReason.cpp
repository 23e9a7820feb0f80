/*
 * Turns a finished grading result into the line of text that explains it. Of copies the unit lists
 * and sets the flags, and Line then picks a text for each part that applies and fills in the unit
 * names.
 */
#include "service/GradeReason.h"

#include <utility>

#include "data/Catalog.h"

namespace {

// "a ×2, b": each code once, in the order it first comes, with its count past one.
std::string Names(const std::vector<Ingredients>& units,
                  const std::function<std::string(Ingredients)>& name) {
    // A vector searched in order keeps the first-come sequence, which a map sorted by code would
    // lose. Codes 7, 3, 7 become (7, 2) and (3, 1).
    std::vector<std::pair<Ingredients, int>> counted;
    for (Ingredients unit : units) {
        bool seen = false;
        for (auto& [code, n] : counted)
            if (code == unit) {
                ++n;
                seen = true;
            }
        if (!seen) counted.emplace_back(unit, 1);
    }
    std::string out;
    for (const auto& [code, n] : counted) {
        if (!out.empty()) out += ", ";
        out += name ? name(code) : std::to_string(ToInt(code));
        if (n > 1) out += " \u00d7" + std::to_string(n);
    }
    return out;
}

// Only the first placeholder is replaced; a pattern without one still shows the names, appended
// after a space.
std::string Fill(const std::string& pattern, const std::string& names) {
    std::string out = pattern;
    const std::size_t at = out.find("{0}");
    if (at == std::string::npos) return out + " " + names;
    return out.replace(at, 3, names);
}

}  // namespace

GradeReason GradeReason::Of(const Grading::Result& result, std::int32_t no, bool late,
                            int cupUnits) {
    GradeReason reason;
    reason.empty = cupUnits == 0;
    reason.late = late;
    // An empty cup leaves the whole recipe missing, so the lists stay empty and the line does not
    // name every unit.
    if (no != Catalog::kFreeChoiceNo && !reason.empty) {
        reason.missing = result.missingUnits;
        reason.extra = result.surplusUnits;
    }
    return reason;
}

std::string GradeReason::Line(const Words& words) const {
    if (Perfect()) return words.perfect;
    std::vector<std::string> parts;
    if (empty) parts.push_back(words.empty);
    if (!missing.empty()) parts.push_back(Fill(words.missing, Names(missing, words.name)));
    if (!extra.empty()) parts.push_back(Fill(words.extra, Names(extra, words.name)));
    if (late) parts.push_back(words.late);
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : " \u00b7 ") + part;
    return line;
}
