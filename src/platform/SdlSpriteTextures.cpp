/*
 * Turns a sprite's source (SVG text, PNG bytes or raw pixels) into SDL textures and measures which
 * part of a picture is fully opaque. Prepare rasterises missing SVG sizes on several threads
 * before drawing; For then finds a texture for one draw and makes it if it is still missing. Both
 * round the drawn size to a bucket with Wanted, look it up with Find and store through Insert, so
 * what Prepare made is what For finds. Worker threads produce only surfaces; the texture lists
 * change on the calling thread alone.
 */
#include "platform/SdlSpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "platform/SdlRenderer.h"

namespace {

// Each size step is 6% larger than the last: a sprite that grows or shrinks a little keeps its
// texture, and a texture is never stretched by more than that.
constexpr double kBucketStep = 1.06;
constexpr int kMaxTexturesPerSprite = 3;
// Limits the longer side of a rasterised SVG, in pixels; bitmaps keep their own size.
constexpr int kMaxTextureSide = 4096;
// One counter for all sprites, raised on each insert and lookup. It is a plain integer, so code
// running on the workers must not touch it.
std::uint64_t s_useClock = 0;
// Enough threads to rasterise a screen's pictures at once without crowding the machine.
constexpr std::size_t kMaxRasterThreads = 8;

}  // namespace

SdlSpriteTextures::~SdlSpriteTextures() {
    // A texture is destroyed only while the renderer that made it is the live one; otherwise its
    // pointer is already dangling.
    for (auto& e : m_textures)
        if (e.texture && e.generation == SdlRenderer::LiveGeneration())
            SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlSpriteTextures::For(const Sprite& sprite, SdlRenderer& renderer, float drawnW,
                                    float drawnH, int& w, int& h, SDL_Rect& solid) {
    Sprite::Impl& source = sprite.impl();
    // The cast gives null both for a sprite without backend data and for data of another type; in
    // either case a new object takes its place.
    auto* mine = dynamic_cast<SdlSpriteTextures*>(source.backend.get());
    if (!mine) {
        auto made = std::make_unique<SdlSpriteTextures>();
        mine = made.get();
        source.backend = std::move(made);
    }
    return mine->Texture(source, renderer, drawnW, drawnH, w, h, solid);
}

// The surface returned belongs to m_bitmap and stays valid only until Insert resets it.
SDL_Surface* SdlSpriteTextures::Bitmap(const Sprite::Impl& source) {
    if (m_bitmap) return m_bitmap.get();
    if (!source.png.empty()) {
        // SDL reads the bytes in place, so source.png must stay unchanged until the stream is
        // closed.
        SDL_RWops* rw = SDL_RWFromConstMem(source.png.data(), static_cast<int>(source.png.size()));
        m_bitmap.reset(rw ? IMG_LoadPNG_RW(rw) : nullptr);
        if (rw) SDL_RWclose(rw);
        if (!m_bitmap) Log::Warning("sprite " + source.name + ": cannot decode: " + IMG_GetError());
        return m_bitmap.get();
    }
    const int width = static_cast<int>(source.naturalPixels.x);
    const int height = static_cast<int>(source.naturalPixels.y);
    // One 32-bit element is expected per pixel; any other count would make the row copies below
    // read out of bounds or leave pixels out.
    if (source.pixels.size() != static_cast<std::size_t>(width) * height) return nullptr;
    m_bitmap.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!m_bitmap) return nullptr;
    // Copied row by row because a surface's pitch may be wider than width * 4 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(m_bitmap->pixels) +
                        static_cast<std::ptrdiff_t>(y) * m_bitmap->pitch,
                    source.pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * 4);
    return m_bitmap.get();
}

// Picks the first size step at least as large as the drawn size. A 100 x 50 document drawn at 150
// x 60 has scale 1.5, the larger ratio; log 1.5 / log 1.06 is 6.96, so bucket 7, scale 1.504 and a
// 150 x 75 texture.
SdlSpriteTextures::Want SdlSpriteTextures::Wanted(const Sprite::Impl& source, float drawnW,
                                                  float drawnH) {
    Want want;
    if (!source.vector) return want;  // a bitmap has one texture, its own size
    const Vec2 natural = source.naturalPixels;
    // The lower bound keeps the logarithm finite when the drawn size is zero.
    const double scale = std::max(
        {static_cast<double>(drawnW) / natural.x, static_cast<double>(drawnH) / natural.y, 1e-3});
    // The small subtraction stops rounding error from lifting a scale that lies exactly on a step
    // to the next one.
    want.bucket = static_cast<int>(std::ceil(std::log(scale) / std::log(kBucketStep) - 1e-6));
    double s = std::pow(kBucketStep, want.bucket);
    const double side = std::max(natural.x, natural.y) * s;
    // Over the limit the step is rounded down instead, so the side stays within it. A 1000 pixel
    // side at scale 5 first gets bucket 28 (5112 pixels), then bucket 24 (4049 pixels).
    if (side > kMaxTextureSide) {
        s *= kMaxTextureSide / side;
        want.bucket = static_cast<int>(std::floor(std::log(s) / std::log(kBucketStep)));
        s = std::pow(kBucketStep, want.bucket);
    }
    want.w = std::max(1, static_cast<int>(std::lround(natural.x * s)));
    want.h = std::max(1, static_cast<int>(std::lround(natural.y * s)));
    return want;
}

// The pointer returned is good only until m_textures next changes, since the entries live in the
// vector itself.
SdlSpriteTextures::Entry* SdlSpriteTextures::Find(const SdlRenderer& renderer, int bucket) {
    // Textures of a renderer that has gone were freed with it.
    std::erase_if(m_textures,
                  [&](const Entry& e) { return e.generation != renderer.Generation(); });
    for (auto& e : m_textures)
        if (e.bucket == bucket) return &e;
    return nullptr;
}

SdlSurfacePtr SdlSpriteTextures::Rasterise(const Sprite::Impl& source, Want want) {
    SdlSurfacePtr surface;
    SDL_RWops* rw = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
    surface.reset(rw ? IMG_LoadSizedSVG_RW(rw, want.w, want.h) : nullptr);
    if (rw) SDL_RWclose(rw);
    return surface;
}

SdlSurfacePtr SdlSpriteTextures::InLayout(SDL_Surface* picture,
                                          SdlRenderer::PictureLayouts layouts) {
    if (!picture || layouts.seeThrough == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
    const SDL_Rect solid = OpaqueInside(*picture);
    const Uint32 format =
        solid.w == picture->w && solid.h == picture->h ? layouts.opaque : layouts.seeThrough;
    if (picture->format->format == format) return nullptr;
    return SdlSurfacePtr(SDL_ConvertSurfaceFormat(picture, format, 0));
}

// Stores nothing on failure, so a later draw tries again. On success the new entry is the last
// one, which Texture relies on.
SDL_Texture* SdlSpriteTextures::Insert(const Sprite::Impl& source, SdlRenderer& renderer,
                                       int bucket, SDL_Surface* picture) {
    if (!picture) {
        if (source.vector)
            Log::Warning("sprite " + source.name + ": SVG rasterisation failed: " + IMG_GetError());
        return nullptr;
    }
    // A picture in the layout the renderer draws in is copied to the screen as it is.
    SdlSurfacePtr converted = InLayout(picture, renderer.Layouts());
    if (converted) picture = converted.get();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.sdl(), picture);
    if (!texture) {
        Log::Warning("sprite " + source.name + ": texture failed: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Both callers run Find first, which drops entries of other generations, so the least recently
    // used texture here belongs to this renderer and may be destroyed.
    if (static_cast<int>(m_textures.size()) >= kMaxTexturesPerSprite) {
        auto oldest =
            std::min_element(m_textures.begin(), m_textures.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        m_textures.erase(oldest);
    }
    // The opaque rectangle is measured before m_bitmap is reset, because an unconverted bitmap's
    // picture points to that very surface.
    m_textures.push_back({bucket, picture->w, picture->h, texture, renderer.Generation(),
                          ++s_useClock, OpaqueInside(*picture)});
    // The texture holds the pixels now; a decoded bitmap is made again if it is ever needed.
    m_bitmap.reset();
    return texture;
}

// Leaves w, h and solid untouched when it returns null.
SDL_Texture* SdlSpriteTextures::Texture(const Sprite::Impl& source, SdlRenderer& renderer,
                                        float drawnW, float drawnH, int& w, int& h,
                                        SDL_Rect& solid) {
    const Want want = Wanted(source, drawnW, drawnH);
    Entry* entry = Find(renderer, want.bucket);
    if (!entry) {
        SdlSurfacePtr surface = source.vector ? Rasterise(source, want) : nullptr;
        if (!Insert(source, renderer, want.bucket, source.vector ? surface.get() : Bitmap(source)))
            return nullptr;
        entry = &m_textures.back();
    }
    entry->lastUse = ++s_useClock;
    w = entry->w;
    h = entry->h;
    solid = entry->solid;
    return entry->texture;
}

void SdlSpriteTextures::Prepare(const std::vector<const SpriteDraw*>& draws,
                                SdlRenderer& renderer) {
    // 1. The pictures that have no texture at the size they are drawn now, each size once.
    struct Job {
        // Owner and source are plain pointers, so the sprites behind the draws must outlive this
        // call.
        SdlSpriteTextures* owner;
        const Sprite::Impl* source;
        Want want;
        SdlSurfacePtr surface;
    };
    std::vector<Job> jobs;
    for (const SpriteDraw* draw : draws) {
        Sprite::Impl& source = draw->sprite->impl();
        float drawnW = 0, drawnH = 0;
        if (!source.vector || !DrawnPixels(*draw, drawnW, drawnH)) continue;
        auto* owner = dynamic_cast<SdlSpriteTextures*>(source.backend.get());
        if (!owner) {
            auto made = std::make_unique<SdlSpriteTextures>();
            owner = made.get();
            source.backend = std::move(made);
        }
        const Want want = Wanted(source, drawnW, drawnH);
        if (owner->Find(renderer, want.bucket)) continue;
        // A sprite drawn several times in one bucket is queued once; without this Insert would
        // store duplicates and push out other sizes.
        const bool queued = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
            return j.owner == owner && j.want.bucket == want.bucket;
        });
        if (!queued) jobs.push_back({owner, &source, want, nullptr});
    }
    if (jobs.size() < 2) return;  // drawing makes a single one as well

    // 2. Rasterise them side by side: each document is parsed and drawn on its own.
    const auto workers = std::min<std::size_t>(
        {jobs.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxRasterThreads});
    // Hands each job index to exactly one worker, so workers write to separate jobs without a
    // lock; the jobs vector must not grow from here on.
    std::atomic<std::size_t> next{0};
    // Read once here so that the workers never touch the renderer.
    const SdlRenderer::PictureLayouts layouts = renderer.Layouts();
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            jobs[i].surface = Rasterise(*jobs[i].source, jobs[i].want);
            // Converting here takes that work off the renderer's thread; Insert keeps a surface
            // that is already in the fitting layout.
            if (SdlSurfacePtr converted = InLayout(jobs[i].surface.get(), layouts))
                jobs[i].surface = std::move(converted);
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < workers; ++t) {
        // A page served without cross-origin isolation has no threads to give: this thread
        // draws the rest.
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    // The joins must come before the surfaces are read, and before the locals the workers refer to
    // go out of scope.
    for (auto& t : threads) t.join();

    // 3. Textures belong to the renderer's thread: made here, one after the other.
    for (Job& job : jobs)
        job.owner->Insert(*job.source, renderer, job.want.bucket, job.surface.get());
}

// The lengths of the transform's two axes give the scale whatever the rotation. The sizes are
// written even when the result is false.
bool DrawnPixels(const SpriteDraw& d, float& w, float& h) {
    const Affine& t = d.transform;
    const float ppu = Camera::PixelsPerUnit();
    w = std::hypot(t.a, t.b) * d.size.x * ppu;
    h = std::hypot(t.c, t.d) * d.size.y * ppu;
    return d.size.x > 0 && d.size.y > 0 && w >= 0.5f && h >= 0.5f;
}

SDL_Rect OpaqueInside(const SDL_Surface& picture) {
    const SDL_PixelFormat& format = *picture.format;
    // An indexed format also has no alpha mask, but its palette may hold transparency, so it goes
    // on to the next test and yields an empty rectangle.
    if (format.Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(format.format))
        return {0, 0, picture.w, picture.h};
    if (format.BytesPerPixel != 4) return {0, 0, 0, 0};
    const Uint32 mask = format.Amask;
    const auto solid = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(picture.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * picture.pitch);
        return (row[x] & mask) == mask;
    };
    // Pixels that are not fully opaque along a row or a column.
    const auto rowClear = [&](int y, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += solid(x, y) ? 0 : 1;
        return n;
    };
    const auto columnClear = [&](int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) n += solid(x, y) ? 0 : 1;
        return n;
    };
    // The side whose edge is the most see-through moves in (the sides that tie move together),
    // until every edge is opaque; the inside is then checked whole. A soft column at one side
    // costs that column alone.
    int x0 = 0, y0 = 0, x1 = picture.w, y1 = picture.h;
    // In a 10 x 10 picture whose left column alone is see-through, the left edge is 10/10 clear
    // and the top and bottom 1/10. Only x0 moves; then every edge is opaque and the result is 9 x
    // 10.
    while (x0 < x1 && y0 < y1) {
        const int w = x1 - x0, h = y1 - y0;
        const int clear[4] = {rowClear(y0, x0, x1), rowClear(y1 - 1, x0, x1),
                              columnClear(x0, y0, y1), columnClear(x1 - 1, y0, y1)};
        const int length[4] = {w, w, h, h};
        int most = 0;
        // Compares the see-through shares clear / length by cross-multiplying, which avoids
        // division: 6 of 50 beats 8 of 100, as 600 > 400.
        for (int side = 1; side < 4; ++side)
            if (clear[side] * length[most] > clear[most] * length[side]) most = side;
        if (clear[most] == 0) break;
        // Uses the counts taken before any side moved. The chosen side always ties with itself, so
        // each pass shrinks the rectangle and the loop ends.
        const auto ties = [&](int side) {
            return clear[side] * length[most] == clear[most] * length[side];
        };
        if (ties(0)) ++y0;
        if (ties(1)) --y1;
        if (ties(2)) ++x0;
        if (ties(3)) --x1;
    }
    // Opposite sides moving together can meet or cross, which means no opaque rectangle was found.
    if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
    // The border rows and columns are skipped because the loop stopped only once they were opaque.
    for (int y = y0 + 1; y < y1 - 1; ++y)
        if (rowClear(y, x0 + 1, x1 - 1) > 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}
