// The real renderer drawing into memory, for tests that read back what a frame drew.
#pragma once

#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "platform/SdlPlatform.h"

// A headless renderer of `width` x `height` pixels; null with the reason in `error`.
inline std::unique_ptr<Renderer> HeadlessRenderer(int width, int height, std::string* error) {
    Renderer::Config config;
    config.headless = true;
    config.width = width;
    config.height = height;
    return SdlPlatform::CreateRenderer(config, error);
}
