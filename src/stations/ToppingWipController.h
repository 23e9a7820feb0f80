// The whipped-cream bottle: it stands in the scene rather than in the row the save builds, and
// every café owns it.
#pragma once

#include "stations/ToppingController.h"

class ToppingWipController : public ToppingController {
public:
    void Start() override;
};
