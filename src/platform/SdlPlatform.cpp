#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/SdlOwners.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlTextRasterizer.h"

namespace SdlPlatform {

std::unique_ptr<Renderer> CreateRenderer(const Renderer::Config& config, std::string* error) {
    TextRasterizer::Install(&SdlTextRasterizer::Instance());
    auto renderer = std::make_unique<SdlRenderer>();
    if (!renderer->Init(config, error)) return nullptr;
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
