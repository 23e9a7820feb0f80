#include "platform/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace {

// Where Debian's fonts-noto-cjk puts it, for a machine whose fontconfig does not know it.
constexpr const char* kDefaultFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

std::string FontconfigMatch(const char* family, int weight) {
    std::string result;
    if (!FcInit()) return result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return result;
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &status)) {
        FcChar8* file = nullptr;
        FcChar8* name = nullptr;
        // fontconfig always answers with something; only a CJK family covers every script we show.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(name)).find("CJK") != std::string::npos)
            result = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Asked once per font change: drop fontconfig's tables rather than hold them all run long.
    FcFini();
    return result;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string FontLookup::CjkFont() {
    if (std::string found = FontconfigMatch("Noto Sans CJK JP", FC_WEIGHT_REGULAR); Exists(found))
        return found;
    return Exists(kDefaultFont) ? kDefaultFont : "";
}
