// The paper tag on a syrup pump, a powder jar or a topping bottle, which names what the station
// holds in the chosen language, so no two stations of a row are told apart by colour alone. The
// tag learns its ingredient from the station's own record once the row has given it one (or from
// `code` where the scene knows it), and its edge takes the ingredient's colour where it has one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class Sprite;
class WorldText;

class StationTag : public Behaviour {
public:
    // A tag named "Tag" of `size` (world units) at `at` under `station`, drawn at `order` (its
    // name at the same order, just after it).
    static StationTag* Attach(GameObject* station, Vec3 at, Vec2 size, int order);
    // The name on `tag`, an object with a sprite of `size` that is the station's child; the
    // paper is painted when the station starts only if the sprite has no picture by then.
    static StationTag* Name(GameObject* tag, Vec2 size, int order);
    // A rounded paper tag of `size` with a band along its foot in `color` (caramel without).
    static std::shared_ptr<Sprite> Paper(Vec2 size, std::optional<Color> color);
    // The language key of the name a tag gives ingredient `code`: the short name a shelf tag
    // carries where there is one (syrups, powders, the toppings past whipped cream), else the
    // catalog's own name; 0 when the catalog does not know the code.
    static std::int32_t KeyFor(std::int32_t code);

    std::int32_t code = 0;  // 0: read from the station's record
    Ref<WorldText> name;

    void Start() override;
    // Until the station has its record (whipped cream makes its own when it starts).
    void Update() override;

private:
    bool Dress();
    Vec2 m_size;
};
