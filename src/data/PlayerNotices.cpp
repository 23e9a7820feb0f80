/*
 * Keeps the waiting notices in one static list, which Take empties by exchanging it for a new one.
 */
#include "data/PlayerNotices.h"

#include <algorithm>
#include <utility>

void PlayerNotices::Post(int langKey) {
    if (std::find(s_pending.begin(), s_pending.end(), langKey) == s_pending.end())
        s_pending.push_back(langKey);
}

std::vector<int> PlayerNotices::Take() {
    return std::exchange(s_pending, {});
}
