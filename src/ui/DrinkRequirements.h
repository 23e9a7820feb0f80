// What the player still lacks to make a drink bought in the shop: the ingredients of its hot and
// iced recipes that are not owned, the tool levels its recipe needs (steamed milk, milk and soda
// from the dispenser, the blender for anything ground, the larger cup for the royal milk tea),
// one line each, "- name\n". Empty when nothing is missing.
#pragma once

#include <cstdint>
#include <string>

class SaveData;
struct Coffee;

class DrinkRequirements {
public:
    static constexpr int kHeadingKey = 401;

    static std::string Lines(const Coffee& drink, const SaveData& save);
    // The lasting message for lines that are not empty: key 401, a blank line, the lines.
    static std::string Message(const std::string& lines);
};
