// Reading the catalog's records: every member the document shape names must be there, so a
// record that lacks one is refused instead of silently keeping a default (a menu item without
// "no" would otherwise land under number 0).
#pragma once

#include "formats/JsonMap.h"

#include <string>

template <typename T>
void RequiredField(const nlohmann::json& obj, const std::string& path, const char* name, T& out) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) {
        std::string message = path.empty() ? std::string("the document") : path;
        message.append(" lacks the member \"").append(name).append("\"");
        throw JsonError(message);
    }
    // Named as JsonMap::Field names members: "coffeeList[3].no".
    std::string member = path;
    if (!member.empty()) member.append(".");
    member.append(name);
    JsonMap::Read(*it, member, out);
}
