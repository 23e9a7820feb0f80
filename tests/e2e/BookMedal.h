// What the menu book's entry for a drink shows, read from the book itself.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "ui/MenuMngr.h"

namespace BookMedal {

constexpr const char* kCoffeeList = "Canvas/MenuBook/List_0";

inline std::string EntryPath(int no) {
    return std::string(kCoffeeList) + "/Content/Panel_0/" + std::to_string(no);
}

// Which medal drink `no`'s entry shows: 0 bronze, 1 silver, 2 gold, -1 the template's empty
// place, -2 no entry or no book.
inline int Of(int no) {
    GameObject* medal = World::Current()->Find(EntryPath(no) + "/Medal");
    MenuMngr* book = MenuMngr::Instance();
    if (!medal || !book) return -2;
    const auto* image = medal->GetComponent<Image>();
    for (int k = 0; k < 3; ++k)
        if (image->sprite == book->medals[static_cast<std::size_t>(k)]) return k;
    return -1;
}

}  // namespace BookMedal
