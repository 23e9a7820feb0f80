/*
 * Turns relative asset paths into files under an ordered list of root folders. ReadText, FindFile
 * and ListSet all go through Locate, which refuses unsafe paths and then tries the roots in turn.
 * Roots puts the added folders before those that FindRoots discovers, a search made once and kept.
 * The registry's mutex is held only while the lists are read or changed, not during file access in
 * the lookups. FileNameLess gives sprite sets their numeric order.
 */
#include "platform/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// `found` has no value until the first call of Roots; after that even an empty result is kept and
// the disk is not searched again.
struct Registry {
    std::mutex mutex;
    std::vector<std::string> added;
    std::optional<std::vector<std::string>> found;
};

// The catalog worker reads the bundled document through here, so lookups may come from two
// threads at once.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

fs::path ProgramDir() {
    struct SdlFree {
        void operator()(char* p) const { SDL_free(p); }
    };
    std::unique_ptr<char, SdlFree> base(SDL_GetBasePath());
    if (base) return {base.get()};
    std::error_code ec;
    // Without SDL's answer, Linux's link to the running program gives the folder; if that cannot
    // be read either, the current folder is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

void AddIfFolder(std::vector<std::string>& roots, const fs::path& candidate) {
    std::error_code ec;
    if (!fs::is_directory(candidate, ec)) return;
    // Roots are compared in normal form, so "bin/../share" and "share" count as one folder and are
    // listed once.
    const std::string normal = fs::weakly_canonical(candidate, ec).string();
    if (ec || normal.empty()) return;
    if (std::find(roots.begin(), roots.end(), normal) == roots.end()) roots.push_back(normal);
}

// An installed program keeps its assets beside it or in the share folder of its prefix; a
// program in a build tree finds the build's generated assets a level or two above it (test
// programs sit in <build>/tests) and the checked-in ones in the source tree.
std::vector<std::string> FindRoots() {
    std::vector<std::string> roots;
    const fs::path exeDir = ProgramDir();
    AddIfFolder(roots, exeDir / "assets");
    AddIfFolder(roots, exeDir / ".." / "share" / "daybrew" / "assets");
    constexpr int kLevelsUp = 3;
    fs::path dir = exeDir.lexically_normal();
    // A path ending in a slash has no file name, and its parent is the same folder without the
    // slash. Dropping it first makes "/w/build/tests/" climb to "/w/build" on the first step
    // instead of wasting a level.
    if (!dir.has_filename()) dir = dir.parent_path();
    for (int level = 0; level < kLevelsUp && dir.has_parent_path() && dir != dir.root_path();
         ++level) {
        dir = dir.parent_path();
        std::error_code ec;
        // The climb stops at the nearest assets folder, so one further up is not added by this
        // loop.
        if (fs::is_directory(dir / "assets", ec)) {
            AddIfFolder(roots, dir / "assets");
            break;
        }
    }
#ifdef DAYBREW_SOURCE_ASSETS
    AddIfFolder(roots, fs::path(DAYBREW_SOURCE_ASSETS));
#endif
    if (roots.empty()) Log::Warning("resources: no asset folder found near " + exeDir.string());
    return roots;
}

std::optional<fs::path> Locate(const std::string& path, bool wantFolder) {
    if (!Resources::IsSafePath(path)) {
        std::string shown = path;
        // Control characters such as line breaks are masked so that a refused path stays on one
        // log line.
        for (auto& c : shown)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        Log::Warning("resources: refused the path \"" + shown + "\"");
        return std::nullopt;
    }
    // Roots returns a copy, so the disk is searched here without holding the registry's lock.
    for (const auto& root : Resources::Roots()) {
        const fs::path candidate = fs::path(root) / path;
        std::error_code ec;
        // The kind must match too: a folder with the wanted file's name does not end the search.
        // Errors count as not found, and the next root is tried.
        if (wantFolder ? fs::is_directory(candidate, ec) : fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

bool IsPicture(const fs::path& file) {
    std::string ext = file.extension().string();
    // Extensions compare in lower case, so "A.PNG" counts as a picture.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg" || ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".webp" ||
           ext == ".bmp";
}

}  // namespace

std::optional<std::string> Resources::ReadText(const std::string& path) {
    const auto file = Locate(path, false);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it yields an empty string and no
    // error. A file that could not be opened leaves `in` failed and is reported.
    if (!in.good() && !in.eof()) {
        Log::Error("resources: cannot read " + file->string());
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<std::string> Resources::FindFile(const std::string& path) {
    const auto file = Locate(path, false);
    if (!file) return std::nullopt;
    return file->string();
}

std::vector<std::string> Resources::ListSet(const std::string& folder) {
    std::vector<std::string> files;
    // The set comes whole from the first root that has the folder; pictures from several roots are
    // not merged.
    const auto dir = Locate("sprites/" + folder, true);
    if (!dir) return files;
    std::error_code ec;
    // If the folder cannot be opened, the iterator equals the end and the list stays empty.
    for (const auto& entry : fs::directory_iterator(*dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || !entry.is_regular_file(ec) ||
            !IsPicture(entry.path()))
            continue;
        files.push_back(entry.path().string());
    }
    // Directory order is unspecified, so sorting is what makes the sequence of pictures the same
    // on every machine.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return FileNameLess(fs::path(a).filename().string(), fs::path(b).filename().string());
    });
    return files;
}

void Resources::AddRoot(std::string root) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Inserted at the front, so the root added last is tried first. It is neither checked nor
    // normalised.
    registry.added.insert(registry.added.begin(), std::move(root));
}

void Resources::RemoveRoot(const std::string& root) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Removes every entry equal to the text, so it has to be spelled exactly as it was given to
    // AddRoot.
    std::erase(registry.added, root);
}

std::vector<std::string> Resources::Roots() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Runs under the lock so that two threads cannot both search. FindRoots must therefore not
    // call Roots, as the mutex cannot be locked twice by one thread.
    if (!registry.found) registry.found = FindRoots();
    std::vector<std::string> roots = registry.added;
    roots.insert(roots.end(), registry.found->begin(), registry.found->end());
    return roots;
}

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    // A backslash or a NUL means the text did not come from our own asset names.
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // Checks each step between slashes whole: "a/../b" is refused while "a..b" passes. In "a/" the
    // last step starts at the path's size, which compare accepts as an empty step.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Compares runs of digits as numbers and everything else byte by byte. It must stay a strict
// order, with false for equal names, because std::sort relies on it.
bool Resources::FileNameLess(const std::string& a, const std::string& b) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            // Skips leading zeros but keeps the last digit, so "000" is compared as "0" and not as
            // nothing.
            std::size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            // Equal numbers written alike fall through to the rest of the name.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            // Without leading zeros the longer number is the larger, so "9" comes before "10" by
            // length alone. At equal length, text order is number order, and no conversion can
            // overflow.
            const int byValue = a.compare(si, ei - si, b, sj, ej - sj);
            if (byValue != 0) return byValue < 0;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, so the one with text left comes later: "a" before "a1".
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    // Names equal up to leading zeros ("01" and "1") still need one fixed order.
    return a < b;
}
