// Reaches into the renderer: the game may not.
#include "platform/SdlRenderer.h"
