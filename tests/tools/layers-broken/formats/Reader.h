// Logs while reading: the formats may not see the engine.
#include "engine/Log.h"
