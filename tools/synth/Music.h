// The café's background loop: electric piano comping a jazz progression over walking bass,
// brushes and a vibraphone tune. Rendered circularly, so the end flows into the start.
#pragma once

#include "Signal.h"

namespace Music {

constexpr int kRate = 22050;

Signal CafeLoop();

}  // namespace Music
