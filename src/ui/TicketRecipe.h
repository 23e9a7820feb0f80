// The recipe at hand on the order ticket: the ordered drink's units for its hot or iced form and
// the extras, as small pictures with their counts, each unit ticked off once the cup holds it
// (by the grading's own matching, so a blended fruit ticks once it is ground and milk once it is
// steamed). While the drink is new to the player the recipe shows in full; from its bronze medal
// on it folds away and a press of the ticket brings it back. The player's ticket-help choice,
// read every time the ticket shows, can hold it open or keep it away.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/Ingredients.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class Image;
class Sprite;
class TextLabel;

class TicketRecipe : public Behaviour {
public:
    static constexpr std::size_t kSlots = 8;  // different units a ticket has room for
    static constexpr std::size_t kPips = 5;   // ticks under one picture
    // Serves graded S after which the recipe folds away: the drink's bronze medal.
    static constexpr std::int32_t kMastered = 10;

    // One picture of the recipe: an ingredient, its count, a tick per unit, "+" for an extra.
    struct Slot {
        Ref<GameObject> root;
        Ref<Image> picture;
        Ref<TextLabel> count;
        std::array<Ref<Image>, kPips> pips;
        Ref<GameObject> extra;
        Ref<GameObject> ground;  // the blender's badge on a ground unit
        Ref<GameObject> done;    // a tick over the picture once every unit of it is in
    };

    // --- wired by the scene builder ---
    std::array<Slot, kSlots> slots;
    Ref<GameObject> o_Recipe;     // holds the slots; shown while the recipe is
    Ref<GameObject> o_Hint;       // the cue that a press brings the recipe back
    Ref<TextLabel> txtMenuAdded;  // the extras in words, for a ticket without the recipe
    std::function<std::shared_ptr<Sprite>(Ingredients)> pictureOf;
    Color tickedColor, todoColor;  // a unit's tick once the cup holds it, and before
    float pipStep = 0;             // between two ticks, centred under their picture
    // Where the slots stand for a count of them, in the recipe's local canvas units, and the
    // scale of a slot there.
    std::function<std::pair<Vec2, float>(std::size_t index, std::size_t count)> placeOf;

    void OnEnable() override;
    void Update() override;
    // A press of the ticket: the folded recipe opens, an opened one folds again.
    void Press();

    // What the ticket lists (recipe then extras) and which of them the cup holds.
    const std::vector<Ingredients>& Units() const { return m_units; }
    const std::vector<bool>& Ticked() const { return m_ticked; }
    bool RecipeShown() const { return m_open; }
    bool Foldable() const;

private:
    struct Group {
        Ingredients code;
        bool extra;
        std::vector<std::size_t> units;  // indexes into m_units
    };

    // Follows the order standing at the counter; true when it changed.
    bool FollowOrder();
    void Layout();
    void ShowTicks();
    void ShowOpen();

    std::int32_t m_no = 0;
    bool m_iced = false;
    std::vector<Ingredients> m_added;
    std::size_t m_recipeUnits = 0;  // the first units are the recipe's, the rest the extras
    std::vector<Ingredients> m_units;
    std::vector<Group> m_groups;
    std::vector<Ingredients> m_cup;
    std::vector<bool> m_ticked;
    bool m_open = false;
    bool m_pressedOpen = false;  // the player opened the folded recipe for this order
    int m_mode = -1;             // the ticket-help choice the ticket shows
};
