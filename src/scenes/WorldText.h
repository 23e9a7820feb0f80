// A text label drawn among the world's sprites by its sorting order, where widgets draw over
// every sprite: a name written on a station's tag is covered by whatever passes in front of the
// tag, as the tag itself is. Sizes stay canvas units; its object is scaled into the world.
#pragma once

#include <string>

#include "engine/ui/TextLabel.h"

class WorldText : public TextLabel {
public:
    using TextLabel::TextLabel;
    bool IsWidget() const override { return false; }
};
