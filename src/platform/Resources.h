// Finding and reading the game's assets by a path relative to the asset root. There may be
// several roots (the generated assets of a build beside the checked-in ones); each lookup tries
// them in order and the first that holds the file wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

class Resources {
public:
    // The whole text of an asset ("data.json", "Lang/kr.json"), or none when no root holds it
    // or the path would leave the roots.
    static std::optional<std::string> ReadText(const std::string& path);
    // The full path of an asset file, or none.
    static std::optional<std::string> FindFile(const std::string& path);
    // A sprite set: the pictures of sprites/<folder> in file-name order (numbers in names
    // compare by value, so "9_x" comes before "10_x"), as full paths; empty when there is none.
    static std::vector<std::string> ListSet(const std::string& folder);

    // Roots added here are tried before the ones found beside the program and in the source tree.
    static void AddRoot(std::string root);
    static void RemoveRoot(const std::string& root);
    static std::vector<std::string> Roots();

    // Whether an outside path stays inside a root: relative, with no ".." step.
    static bool IsSafePath(const std::string& path);
    // The order of sprite sets.
    static bool FileNameLess(const std::string& a, const std::string& b);
};
