// The serving cup shows what is in it. It watches the cup model's units, the order's form (a hot
// glass mug or an iced glass) and the save's completed look, and when one of them changes it
// draws the cup again as three pictures: the back wall (the cup's own sprite, through
// CupController so the completed look still applies), the drink, and the glass in front. What
// falls into the cup is kept drawn between the drink and the glass, so it is seen inside. A new
// unit rises into sight from the old level (the drink's mask opens upwards). Nothing is drawn
// again while nothing changes.
#pragma once

#include <optional>
#include <vector>

#include "data/Ingredients.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class SpriteRenderer;

class CupContents : public Behaviour {
public:
    // Puts the drink and the glass on `cup` (the serving cup, with its CupController) and the
    // view that keeps them up to date. `inside` holds what falls into the cup; its pieces are
    // drawn at `insideOrder`, the glass in front of them at the same order after them.
    static CupContents* Attach(GameObject* cup, GameObject* inside, int insideOrder);

    Ref<GameObject> drink, glass, inside;
    int insideOrder = 0;

    // Compares what the cup holds with what it shows; draws again only on a change.
    void Update() override;

    // The units to draw: `units` without the last `falling` whole fruits, whose pieces are still
    // falling in (they are drawn once the pieces are gone).
    static std::vector<Ingredients> Settled(const std::vector<Ingredients>& units,
                                            std::size_t falling);

private:
    struct Look {
        std::vector<Ingredients> units;
        std::size_t falling = 0;  // fruits still falling in
        int capacity = 0;
        bool iced = false, gold = false;
        bool operator==(const Look&) const = default;
    };
    Look Current() const;
    void Draw(const Look& look);
    // Keeps what falls in drawn inside; returns how many fruits are falling in now.
    std::size_t KeepPiecesInside();

    // Opens the drink's mask up to `top` (the cup's local units), or whole.
    void Reveal(float top);
    void RevealWhole();

    std::optional<Look> m_shown;
    std::size_t m_pieces = 0, m_fruits = 0;
    // The rise of the drink's top into sight: from, to (local units), and how far along (0..1).
    float m_riseFrom = 0, m_riseTo = 0, m_rise = 1;
    float m_top = 0;  // the top of what the drink's picture shows
};
