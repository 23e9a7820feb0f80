/*
 * Mirrors the current order and cup onto the ticket. FollowOrder turns the order into a flat list
 * of units and groups equal ones, Layout gives each group a slot, ShowTicks marks what the cup
 * holds, and ShowOpen decides whether the recipe or the extras in words are visible. Update
 * compares against the order, cup and choice last shown and redraws only what differs. After
 * FollowOrder reports a change, both ShowOpen and ShowTicks have to run, since it resets the state
 * they draw from.
 */
#include "ui/TicketRecipe.h"

#include <algorithm>
#include <string>

#include "data/Catalog.h"
#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "service/Grading.h"
#include "ui/PlayerChoices.h"

namespace {

void SetShown(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Between kFruit and kSyrup the odd offsets are the ground forms: kFruit + 1 is ground, kFruit + 2
// is not.
bool IsGround(Ingredients unit) {
    namespace B = IngredientBlock;
    const std::int32_t code = ToInt(unit);
    return unit == Ingredients::ICE_GROUND ||
           (code > B::kFruit && code < B::kSyrup && (code - B::kFruit) % 2 == 1);
}

// No data or no entry counts as 0 serves, so the drink is treated as new and its recipe stays open
// in Auto.
std::int32_t SServes(std::int32_t no) {
    if (!DataReader::data) return 0;
    const std::int32_t* count = DataReader::data->cntDic.Find(no);
    return count ? *count : 0;
}

}  // namespace

bool TicketRecipe::Foldable() const {
    return PlayerChoices::TicketHelpMode() == PlayerChoices::TicketHelp::Auto &&
           SServes(m_no) >= kMastered;
}

void TicketRecipe::OnEnable() {
    // The choice may have changed while the ticket was away, so it is read afresh.
    FollowOrder();
    ShowOpen();
    ShowTicks();
}

void TicketRecipe::Update() {
    if (FollowOrder()) {
        ShowOpen();
        ShowTicks();
        return;
    }
    // A choice made in the settings over the work area shows at once.
    if (static_cast<int>(PlayerChoices::TicketHelpMode()) != m_mode) ShowOpen();
    const Cup* cup = GameMngr::g_Cup.get();
    // m_cup is the copy taken at the last ShowTicks, so the matching runs again only when the
    // cup's contents differ.
    if (cup && cup->list != m_cup) ShowTicks();
}

void TicketRecipe::Press() {
    if (!Foldable()) return;
    m_pressedOpen = !m_pressedOpen;
    ShowOpen();
}

bool TicketRecipe::FollowOrder() {
    const GameMngr* game = GameMngr::Instance();
    if (!game) return false;
    const Order& order = game->g_Order;
    // An identical order following this one is not a change: the groups and an opened recipe stay,
    // and the ticks follow the cup.
    if (order.coffee.no == m_no && order.isIce == m_iced && order.added == m_added) return false;
    m_no = order.coffee.no;
    m_iced = order.isIce;
    m_added = order.added;
    m_pressedOpen = false;

    // The free choice has no recipe to follow: any drink is the right one.
    m_units.clear();
    m_recipeUnits = 0;
    if (const Coffee* item = GameMngr::g_Menu.Find(m_no); item && m_no != Catalog::kFreeChoiceNo) {
        m_units = Grading::Expected(*item, m_iced, m_added);
        // Expected has to list the extras last, one unit for each entry of m_added; the split
        // between recipe and extras rests on that.
        m_recipeUnits = m_units.size() - m_added.size();
    }
    m_groups.clear();
    for (std::size_t i = 0; i < m_units.size(); ++i) {
        const bool extra = i >= m_recipeUnits;
        // An extra never joins the recipe's group of the same code: two units of milk plus one
        // extra milk make groups {0, 1} and {2}.
        auto same = [&](const Group& g) { return g.code == m_units[i] && g.extra == extra; };
        auto it = std::find_if(m_groups.begin(), m_groups.end(), same);
        if (it == m_groups.end()) it = m_groups.insert(m_groups.end(), {m_units[i], extra, {}});
        it->units.push_back(i);
    }
    Layout();
    m_cup.clear();
    m_ticked.assign(m_units.size(), false);
    return true;
}

void TicketRecipe::Layout() {
    // Groups past the eighth get no picture, but their units stay in m_units and m_ticked.
    const std::size_t shown = std::min(m_groups.size(), kSlots);
    for (std::size_t s = 0; s < kSlots; ++s) {
        const Slot& slot = slots[s];
        SetShown(slot.root.Get(), s < shown);
        if (s >= shown) continue;
        const Group& group = m_groups[s];
        if (GameObject* root = slot.root.Get(); root && placeOf) {
            const auto [at, scale] = placeOf(s, shown);
            root->SetLocalPosition({at.x, at.y, 0});
            root->SetLocalScale({scale, scale, 1});
        }
        if (Image* picture = slot.picture.Get(); picture && pictureOf)
            picture->sprite = pictureOf(group.code);
        const std::size_t n = group.units.size();
        if (TextLabel* count = slot.count.Get())
            count->SetText(n > 1 ? "\u00d7" + std::to_string(n) : "");
        // Centres the row on x = 0: three ticks with a step of 10 stand at -10, 0 and 10. A group
        // has at least one unit, so the subtraction cannot go below zero.
        const float first = -static_cast<float>(std::min(n, kPips) - 1) / 2 * pipStep;
        for (std::size_t p = 0; p < kPips; ++p) {
            Image* pip = slot.pips[p].Get();
            if (!pip) continue;
            SetShown(pip->gameObject(), p < n);
            const Vec3 at = pip->gameObject()->localPosition();
            pip->gameObject()->SetLocalPosition(
                {first + static_cast<float>(p) * pipStep, at.y, at.z});
        }
        SetShown(slot.extra.Get(), group.extra);
        SetShown(slot.ground.Get(), IsGround(group.code));
    }
}

void TicketRecipe::ShowTicks() {
    const Cup* cup = GameMngr::g_Cup.get();
    m_cup = cup ? cup->list : std::vector<Ingredients>{};
    m_ticked = Grading::Ticks(m_units, m_cup);
    for (std::size_t s = 0; s < std::min(m_groups.size(), kSlots); ++s) {
        const Group& group = m_groups[s];
        bool all = true;
        // Runs over all units, not just the five with a tick: with seven, the picture fades only
        // once the sixth and seventh are in as well.
        for (std::size_t p = 0; p < group.units.size(); ++p) {
            const bool ticked = m_ticked[group.units[p]];
            all = all && ticked;
            if (p >= kPips) continue;
            if (Image* pip = slots[s].pips[p].Get()) pip->color = ticked ? tickedColor : todoColor;
        }
        // A picture whose units are all in fades back, so what is still to do stands out.
        if (Image* picture = slots[s].picture.Get()) picture->color = {1, 1, 1, all ? 0.45f : 1.f};
        SetShown(slots[s].done.Get(), all);
    }
}

void TicketRecipe::ShowOpen() {
    using Help = PlayerChoices::TicketHelp;
    const Help mode = PlayerChoices::TicketHelpMode();
    m_mode = static_cast<int>(mode);
    const bool any = !m_units.empty();
    // Never wins over everything, Always over the folding. In Auto the recipe is open until the
    // drink reaches kMastered serves, and from then on only after a press.
    m_open = any && mode != Help::Never && (mode == Help::Always || !Foldable() || m_pressedOpen);
    SetShown(o_Recipe.Get(), m_open);
    // The extras in words stand in for their pictures while the recipe is away.
    if (TextLabel* added = txtMenuAdded.Get()) SetShown(added->gameObject(), !m_open);
    // The cue shows only while a press would really open something; Foldable already rules out the
    // Always and Never choices.
    SetShown(o_Hint.Get(), any && Foldable() && !m_open);
}
