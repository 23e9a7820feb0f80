#include "platform/SdlDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <initializer_list>

bool DisplayReachesGpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (window && SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) {
        int opcode = 0, event = 0, error = 0;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
            if (XQueryExtension(wm.info.x11.display, extension, &opcode, &event, &error))
                return true;
        return false;
    }
#else
    (void)window;
#endif
    return true;
}
