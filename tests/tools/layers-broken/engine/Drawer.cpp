// Draws straight to the window: the engine may not.
#include <SDL.h>
