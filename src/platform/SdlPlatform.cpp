#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/SdlOwners.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlTextRasterizer.h"

namespace SdlPlatform {

namespace {

// Where no display answers, SDL falls back to a video driver that draws into memory: a window
// nobody sees, drawn at full speed. Such a driver is used only when asked for by name.
bool InvisibleWindow() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && *asked != '\0') return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<Renderer> CreateRenderer(const Renderer::Config& config, std::string* error) {
    TextRasterizer::Install(&SdlTextRasterizer::Instance());
    if (!config.headless) {
        // Video is started here to see which driver SDL finds before any window is made; the
        // renderer starts it again (SDL counts) and this hold is let go below.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("SDL video: ") + SDL_GetError();
            return nullptr;
        }
        if (InvisibleWindow()) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (error) {
                const char* display = SDL_getenv("DISPLAY");
                *error = std::string("no display to open the window on (") +
                         (display != nullptr && *display != '\0'
                              ? std::string("DISPLAY=") + display + " cannot be reached"
                              : std::string("DISPLAY is not set")) +
                         "); run on a desktop, or use --headless to run without a window";
            }
            return nullptr;
        }
    }
    auto renderer = std::make_unique<SdlRenderer>();
    const bool made = renderer->Init(config, error);
    if (!config.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!made) return nullptr;
    return renderer;
}

bool SavePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels,
             std::string* error) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        if (error) *error = "no pixels to save";
        return false;
    }
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * 4);
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace SdlPlatform
