// The machine's side of the engine, made with SDL2: what the program plugs in at start. Exposes
// no SDL type, so the program and the tests can include it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace SdlPlatform {

// Creates the window and renderer (or the offscreen surface when headless) and hands the engine
// its text rasteriser; null with *error set when that fails.
std::unique_ptr<Renderer> CreateRenderer(const Renderer::Config& config, std::string* error);

// Writes RGBA rows (from the top) as a PNG file.
bool SavePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels,
             std::string* error);

}  // namespace SdlPlatform
