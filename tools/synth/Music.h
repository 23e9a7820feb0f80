// The café's background loop: electric piano comping a jazz progression over walking bass,
// brushes and a vibraphone tune. Rendered circularly, so the end flows into the start.
#pragma once

#include "Signal.h"

namespace Music {

// The mixer's own rate: music at another rate is resampled while it plays, buffer by buffer,
// which cost the audio thread about as much as all the rest of its mixing.
constexpr int kRate = 44100;

Signal CafeLoop();

}  // namespace Music
