/*
 * Builds each tab as a pill with a highlight and caption, then ties its toggle to its page through
 * a callback that switches the page on and off.
 */
#include "scenes/GameSceneTabs.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "scenes/GameSceneKit.h"

namespace {
using K = GameSceneKit;
}  // namespace

std::vector<Toggle*> GameSceneTabs::Build(GameObject* parent, const std::string& rowName, Vec2 at,
                                          Vec2 size, float step, const std::vector<Tab>& tabs) {
    GameObject* row = K::Node(rowName, parent, at);
    auto* group = row->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Tab& tab = tabs[i];
        GameObject* go = K::Node(tab.name, row, {step * static_cast<float>(i), 0});
        Image* look = K::Flat(go, size, K::kLatte, size.y / 2, true);
        auto* toggle = go->AddComponent<Toggle>();
        toggle->targetImage = look;
        GameObject* on = K::Node("Checkmark", go);
        // Ten units smaller each way leaves a 5-unit rim, and the radius drops by 5 to match: a
        // 60-high tab has radii 30 and 25.
        K::Flat(on, {size.x - 10, size.y - 10}, K::kCaramel, size.y / 2 - 5);
        toggle->checkmark = on;
        K::KeyLabel(K::Node("Text", go, {0, 2}), tab.key, size.y * 0.42f,
                    {size.x - 30, size.y - 16}, K::kDark, true);
        Ref<GameObject> page = tab.page;
        toggle->onValueChanged = [page](bool isOn) {
            // A tab whose page is null still toggles; it just shows nothing.
            if (GameObject* p = page.Get()) p->SetActive(isOn);
        };
        const bool first = i == 0;
        // Setting the state silently skips the callback, so the next line must set the page's
        // visibility itself.
        toggle->SetIsOnWithoutNotify(first);
        if (tab.page) tab.page->SetActive(first);
        toggle->SetGroup(group);
        toggles.push_back(toggle);
    }
    return toggles;
}
