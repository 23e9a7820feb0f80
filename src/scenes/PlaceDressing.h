// What hangs on the wall or stands aside at each place of the work area, drawn from the data of
// what is done there: a chalk menu of the catalog's drinks and a crate of the fridge's fruits by
// the fridge, a chart of the syrups' colours over the pumps, a rack of the powders in their
// colours, cups and a grinder of coffee beans by the machine, and jars of what the toppings
// sprinkle. World units.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

class GameObject;

class PlaceDressing {
public:
    // One picture of a place's dressing: its document, where its middle stands on the place
    // and how big it is drawn.
    struct Piece {
        std::string name, svg;
        Vec3 at;
        Vec2 size;
    };
    // The pictures of place `index` (0..4), in drawing order.
    static std::vector<Piece> Of(int index);
    // Builds the dressing of place `index` as a node "Dressing" on `place`, drawn at `order`;
    // the chalk menu carries the catalog's drinks in the chosen language.
    static GameObject* Build(int index, GameObject* place, int order);
};
