#include "scenes/CupContents.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/Easing.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "scenes/CupArt.h"
#include "scenes/CupLayout.h"
#include "scenes/GameSceneArt.h"
#include "service/Cup.h"
#include "service/GameMngr.h"
#include "stations/CupController.h"
#include "stations/Streams.h"

namespace {

// The scoop's load of ice, by its object name.
constexpr const char* kIceLoad = "Ices";
// A new unit rises into sight over this long (game seconds), and what shows reaches a little
// over its level: its surface and foam stand proud of it (local units).
constexpr float kRiseSeconds = 1.2f;
constexpr float kOverLevel = 0.12f;
// The drink's picture starts this far below the cup's centre (local units).
constexpr float kPictureBottom = -CupArt::kPivot.y * CupArt::kSize.y;

SpriteRenderer* LookOf(const Ref<GameObject>& go) {
    GameObject* o = go.Get();
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

CupContents* CupContents::Attach(GameObject* cup, GameObject* inside, int insideOrder) {
    const int cupOrder = cup->GetComponent<SpriteRenderer>()->sortingOrder;
    // The drink comes right after the back wall (the cup's own sprite), the glass after what
    // falls in: the same orders, later in the hierarchy.
    GameObject* drink = GameObject::Create("Drink", cup);
    auto* drinkLook = drink->AddComponent<SpriteRenderer>(nullptr, cupOrder);
    drinkLook->sizeOverride = CupArt::kSize;
    drinkLook->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    drink->AddComponent<SpriteMask>(CupArt::kSize, CupArt::kPivot);
    GameObject* glass = GameObject::Create(Streams::kGlass, cup);
    auto* glassLook = glass->AddComponent<SpriteRenderer>(nullptr, insideOrder);
    glassLook->sizeOverride = CupArt::kCupSize;

    auto* view = cup->AddComponent<CupContents>();
    view->drink = drink;
    view->glass = glass;
    view->inside = inside;
    view->insideOrder = insideOrder;
    view->Draw(Look{});
    return view;
}

std::vector<Ingredients> CupContents::Settled(const std::vector<Ingredients>& units,
                                              std::size_t falling) {
    std::vector<Ingredients> out = units;
    for (auto it = out.end(); falling > 0 && it != out.begin();) {
        --it;
        const LayerKind kind = CupLayout::KindOf(*it);
        if (kind == LayerKind::Fruit) {
            it = out.erase(it);
            --falling;
        }
    }
    return out;
}

CupContents::Look CupContents::Current() const {
    Look look;
    look.falling = m_fruits;
    if (const Cup* cup = GameMngr::g_Cup.get()) {
        look.units = cup->list;
        look.capacity = cup->capacity;
    }
    if (const GameMngr* game = GameMngr::Instance()) look.iced = game->g_Order.isIce;
    look.gold = DataReader::GetData().isClear;
    return look;
}

void CupContents::Update() {
    const std::size_t falling = KeepPiecesInside();
    if (m_rise < 1) {
        m_rise = std::min(m_rise + GameClock::deltaTime() / kRiseSeconds, 1.f);
        if (m_rise < 1)
            Reveal(m_riseFrom + (m_riseTo - m_riseFrom) * Evaluate(Ease::OutQuad, m_rise));
        else
            RevealWhole();
    }

    // Compared in place: a frame where nothing changed builds nothing.
    const Cup* cup = GameMngr::g_Cup.get();
    const GameMngr* game = GameMngr::Instance();
    const bool iced = game && game->g_Order.isIce;
    const bool gold = DataReader::GetData().isClear;
    if (m_shown && m_shown->falling == falling && m_shown->iced == iced && m_shown->gold == gold &&
        m_shown->capacity == (cup ? cup->capacity : 0) &&
        (cup ? m_shown->units == cup->list : m_shown->units.empty()))
        return;
    Draw(Current());
}

void CupContents::Draw(const Look& look) {
    const bool newForm = !m_shown || m_shown->iced != look.iced || m_shown->gold != look.gold;
    const bool newDrink = newForm || m_shown->units != look.units ||
                          m_shown->falling != look.falling || m_shown->capacity != look.capacity;
    if (newForm) {
        // The cup's controller picks the plain or the completed back wall, as it always has.
        if (auto* cupLook = go().GetComponent<CupController>()) {
            cupLook->sprites = {GameSceneArt::Make(CupArt::Back(look.iced, false), CupArt::kCupSize,
                                                   look.iced ? "cup_glass" : "cup_mug"),
                                GameSceneArt::Make(CupArt::Back(look.iced, true), CupArt::kCupSize,
                                                   look.iced ? "cup_glass_gold" : "cup_mug_gold")};
            cupLook->SetClearSprite(look.gold);
        }
        if (SpriteRenderer* front = LookOf(glass))
            front->sprite = GameSceneArt::Make(CupArt::Front(look.iced, look.gold),
                                               CupArt::kCupSize, "cup_front");
    }
    if (newDrink)
        if (SpriteRenderer* contents = LookOf(drink)) {
            // Named by what it shows, so a look at the scene tells the picture.
            const std::vector<Ingredients> settled = Settled(look.units, look.falling);
            const CupLayout layout = CupLayout::Of(settled, look.capacity);
            std::string name = "cup_drink";
            for (Ingredients u : settled) name += "_" + std::to_string(ToInt(u));
            contents->sprite = GameSceneArt::Make(CupArt::Contents(layout, look.iced),
                                                  CupArt::kSize, name, CupArt::kPivot);

            // More in the cup: it rises from what was shown; less (a new order): all at once.
            const float top = CupArt::LocalY(layout.level, look.iced) + kOverLevel;
            if (!newForm && top > m_top) {
                m_riseFrom = m_rise < 1 ? m_riseFrom + (m_riseTo - m_riseFrom) * m_rise : m_top;
                m_riseTo = top;
                m_rise = 0;
                Reveal(m_riseFrom);
            } else {
                RevealWhole();
            }
            m_top = top;
        }
    m_shown = look;
}

void CupContents::Reveal(float top) {
    GameObject* o = drink.Get();
    auto* mask = o ? o->GetComponent<SpriteMask>() : nullptr;
    if (!mask) return;
    const float height = std::max(top - kPictureBottom, 0.01f);
    mask->size = {CupArt::kSize.x, height};
    mask->pivot = {0.5f, -kPictureBottom / height};
}

void CupContents::RevealWhole() {
    m_rise = 1;
    GameObject* o = drink.Get();
    if (auto* mask = o ? o->GetComponent<SpriteMask>() : nullptr) {
        mask->size = CupArt::kSize;
        mask->pivot = CupArt::kPivot;
    }
}

std::size_t CupContents::KeepPiecesInside() {
    // Fruit and ice are handed to the cup's inside as they fall; whatever order they were drawn
    // at on the shelf or the scoop, inside they go between the drink and the glass.
    GameObject* holder = inside.Get();
    if (!holder) return 0;
    if (holder->childCount() == m_pieces) return m_fruits;
    m_pieces = holder->childCount();
    // A scoop's load of ice is in and gone within a second, and its unit is drawn from the
    // start; a fruit's pieces lie in the cup for two seconds and are drawn as a whole fruit
    // only once they are gone, so it is never there twice.
    m_fruits = 0;
    for (const auto& child : holder->children())
        if (child->Alive() && child->name != kIceLoad) ++m_fruits;
    std::vector<SpriteRenderer*> sprites;
    holder->GetComponentsInChildren<SpriteRenderer>(sprites, true);
    for (SpriteRenderer* sprite : sprites) sprite->sortingOrder = insideOrder;
    return m_fruits;
}
