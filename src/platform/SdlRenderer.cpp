#include "platform/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/Camera.h"
#include "engine/DrawOrder.h"
#include "engine/Drawable.h"
#include "engine/InputQueue.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/SdlBlendedFill.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlSpriteTextures.h"

namespace {

// The layouts pictures drawn into `surface` are best in (SdlRenderer::Layouts): a 32-bit
// surface's own, and with alpha in the byte it leaves unused (its own when it has alpha).
SdlRenderer::PictureLayouts LayoutsFor(const SDL_PixelFormat& surface) {
    if (surface.BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(surface.format)) return {};
    if (surface.Amask != 0) return {surface.format, surface.format};
    const Uint32 colour = surface.Rmask | surface.Gmask | surface.Bmask;
    return {SDL_MasksToPixelFormatEnum(32, surface.Rmask, surface.Gmask, surface.Bmask, ~colour),
            surface.format};
}

constexpr float kPi = 3.14159265358979f;

// The whole pixels an upright copy to `dst` covers: each edge at the pixel edge nearest to it,
// so a picture's size does not change with where it stands.
SDL_Rect WholePixels(const SDL_FRect& dst) {
    const int x0 = static_cast<int>(std::lround(dst.x));
    const int y0 = static_cast<int>(std::lround(dst.y));
    return {x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0,
            static_cast<int>(std::lround(dst.y + dst.h)) - y0};
}

SDL_FPoint ToScreen(const Affine& t, float x, float y) {
    const Vec2 s = Camera::WorldToScreen(t.Apply({x, y, 0}));
    return {s.x, s.y};
}

SDL_Color ToSdl(Color c) {
    const Color32 b = Color32::From(c);
    return {b.r, b.g, b.b, b.a};
}

Key MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_AC_BACK:
        case SDLK_BACKSPACE:
            return Key::Back;
        default:
            return Key::None;
    }
}

// Whether every pixel a copy of `src` stretched to `to` draws under `clip` comes from the
// picture's opaque part `solid` alone. A stretched pixel blends its nearest source pixels, so a
// scaled copy keeps two source pixels clear of that part's edges.
bool DrawsOnlyOpaque(const SDL_Rect& solid, const SDL_Rect& src, const SDL_Rect& to,
                     const SDL_Rect& clip) {
    SDL_Rect part{0, 0, 0, 0}, drawn{0, 0, 0, 0};
    if (!SDL_IntersectRect(&solid, &src, &part) || !SDL_IntersectRect(&to, &clip, &drawn))
        return false;
    const int margin = to.w == src.w && to.h == src.h ? 0 : 2;
    const double kx = static_cast<double>(to.w) / src.w, ky = static_cast<double>(to.h) / src.h;
    const double x0 = to.x + (part.x - src.x + margin) * kx;
    const double y0 = to.y + (part.y - src.y + margin) * ky;
    const double x1 = to.x + (part.x + part.w - src.x - margin) * kx;
    const double y1 = to.y + (part.y + part.h - src.y - margin) * ky;
    return drawn.x >= x0 && drawn.y >= y0 && drawn.x + drawn.w <= x1 && drawn.y + drawn.h <= y1;
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    m_renderer.reset();  // frees every texture it made
    if (s_liveGeneration == m_generation) s_liveGeneration = 0;
    m_surface.reset();
    m_framebuffer.reset();  // before the window it shows into
    m_window.reset();
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (Instance() == this) SetInstance(nullptr);
}

bool SdlRenderer::Init(const Config& config, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch is read as touch; SDL's mouse copies of it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    m_headless = config.headless;
    const int width = std::max(1, config.width), height = std::max(1, config.height);
    if (m_headless) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return fail("SDL events");
        if (!CreateHeadlessTarget(width, height, error)) return false;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
        m_ownsVideo = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        m_window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags));
        if (!m_window) return fail("window");
        if (!config.forceSoftware && !GpuReachable())
            Log::Info("no graphics hardware on this display: drawing into the window's surface");
        else if (!config.forceSoftware) {
            const Uint32 rflags =
                SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, rflags));
            if (!m_renderer) Log::Info(std::string("no hardware renderer: ") + SDL_GetError());
            // A GL that rasterises on the CPU pays for every pixel of every frame it shows; the
            // window's own surface keeps its pixels, so only what changed is drawn and sent.
            if (m_renderer && SoftwareGl()) {
                Log::Info("the GL driver draws in software: drawing into the window's surface");
                m_renderer.reset();
            }
        }
        if (!m_renderer) CreateSurfaceRenderer();
        if (!m_renderer)
            m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!m_renderer) return fail("renderer");
        m_generation = s_nextGeneration++;
        s_liveGeneration = m_generation;
    }
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
    SetInstance(this);
    OutputSizeChanged();
    Log::Info("renderer: " + DriverName());
    return true;
}

bool SdlRenderer::GpuReachable() {
    return DisplayReachesGpu(m_window.get());
}

bool SdlRenderer::SoftwareGl() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer.get(), &info) != 0 ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}

bool SdlRenderer::CreateSurfaceRenderer() {
    m_renderer.reset();
    m_windowSurface = false;
    m_layouts = {};
    // The system's own framebuffer (shared memory on X11), not one drawn through GL again:
    // ours where the display lets it be shown without a wait, else SDL's window surface.
    m_framebuffer.reset();
    m_framebuffer = DisplayFramebuffer::Create(m_window.get());
    SDL_Surface* surface = nullptr;
    if (m_framebuffer) {
        surface = m_framebuffer->Surface();
        Log::Info("the window's frames go through the display's shared memory, not waited for");
    } else {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        surface = SDL_GetWindowSurface(m_window.get());
    }
    if (surface) m_renderer.reset(SDL_CreateSoftwareRenderer(surface));
    if (!m_renderer) {
        Log::Info(std::string("no window surface renderer: ") + SDL_GetError());
        return false;
    }
    m_layouts = LayoutsFor(*surface->format);
    m_windowSurface = true;
    m_generation = s_nextGeneration++;
    s_liveGeneration = m_generation;
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
    m_wholeFrame = true;
    return true;
}

SDL_Surface* SdlRenderer::WindowSurface() {
    return m_framebuffer ? m_framebuffer->Surface() : SDL_GetWindowSurface(m_window.get());
}

void SdlRenderer::Present(const DirtyRegion* only) {
    if (!m_windowSurface) {
        SDL_RenderPresent(m_renderer.get());
        return;
    }
    if (!only) {
        // The surface's own pixels: a high-DPI page's surface has more of them than the window
        // has points, which is all SDL_UpdateWindowSurface would send.
        const SDL_Surface* surface = WindowSurface();
        const SDL_Rect all{0, 0, surface ? surface->w : 0, surface ? surface->h : 0};
        ShowRects(&all, 1);
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const Rect& r : only->Rects())
        rects.push_back({static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                         static_cast<int>(r.h)});
    ShowRects(rects.data(), static_cast<int>(rects.size()));
}

void SdlRenderer::ShowRects(const SDL_Rect* rects, int count) {
    if (m_framebuffer)
        m_framebuffer->Present(rects, count);
    else
        SDL_UpdateWindowSurfaceRects(m_window.get(), rects, count);
}

bool SdlRenderer::CreateHeadlessTarget(int width, int height, std::string* error) {
    m_renderer.reset();
    if (s_liveGeneration == m_generation) s_liveGeneration = 0;
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (m_surface) m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_renderer) {
        if (error) *error = std::string("offscreen renderer: ") + SDL_GetError();
        return false;
    }
    m_layouts = LayoutsFor(*m_surface->format);
    m_generation = s_nextGeneration++;
    s_liveGeneration = m_generation;
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::OutputSizeChanged() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
    m_wholeFrame = true;
    Camera::SetScreenSize(w, h);
    Camera::SetViewport(Camera::Letterbox(Camera::ScreenWidth(), Camera::ScreenHeight()));
    m_clipSet = false;
}

std::string SdlRenderer::DriverName() const {
    SDL_RendererInfo info{};
    if (!m_renderer || SDL_GetRendererInfo(m_renderer.get(), &info) != 0) return "none";
    return std::string(info.name) + (m_headless ? " (headless)" : "");
}

void SdlRenderer::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (m_headless) {
        std::string error;
        if (!CreateHeadlessTarget(width, height, &error)) Log::Error(error);
    } else {
        SDL_SetWindowSize(m_window.get(), width, height);
    }
    OutputSizeChanged();
}

float SdlRenderer::PixelsPerUnit() const {
    return Camera::PixelsPerUnit();
}

void SdlRenderer::DrawWorld(const World& world) {
    SDL_Renderer* r = m_renderer.get();
    SDL_RenderSetClipRect(r, nullptr);
    m_clipSet = false;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    DrawOrder::Collect(world, m_drawList);
    for (Drawable* d : m_drawList) d->Draw(*this);
    SDL_RenderSetClipRect(r, nullptr);
    m_clipSet = false;
}

void SdlRenderer::RenderFrame(const World& world) {
    // Headless frames are drawn whole (they are read back, not shown); the window's surface and
    // a kept frame texture are drawn where they changed.
    if (m_headless ||
        (!m_windowSurface && (!SDL_RenderTargetSupported(m_renderer.get()) || !EnsureScene()))) {
        DrawWorld(world);
        Present(nullptr);
        m_drewChanges = true;
        return;
    }
    RenderChanges(world);
}

bool SdlRenderer::EnsureScene() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
    if (m_scene && w == m_sceneW && h == m_sceneH) return true;
    m_scene.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h)));
    m_sceneW = w;
    m_sceneH = h;
    m_wholeFrame = true;
    if (!m_scene)
        Log::Warning(std::string("no kept frame, drawing whole frames: ") + SDL_GetError());
    return m_scene != nullptr;
}

void SdlRenderer::RenderChanges(const World& world) {
    SDL_Renderer* r = m_renderer.get();
    // 1. List what every shown drawable draws now.
    DrawOrder::Collect(world, m_drawList);
    m_frame.clear();
    m_recording = true;
    for (Drawable* d : m_drawList) d->Draw(*this);
    m_recording = false;

    // 2. Find where that differs from the frame on screen (everywhere when it is stale).
    DirtyRegion dirty;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    if (m_wholeFrame)
        dirty.Add({0, 0, static_cast<float>(outW), static_cast<float>(outH)});
    else
        AddDifferences(m_shown, m_frame, dirty);
    const std::uint64_t signature = ExactSignature(m_frame);
    m_drewChanges = !dirty.Empty() || signature != m_shownSignature;
    m_shownSignature = signature;

    // 3. Draw those rectangles again into the kept frame: cleared to black, then every command
    // that touches them, in order, cut to them.
    if (!dirty.Empty()) {
        std::vector<const SpriteDraw*> pictures;
        for (const DrawCommand& command : m_frame)
            if (command.kind == DrawCommand::Kind::Sprite && command.sprite.sprite &&
                std::any_of(dirty.Rects().begin(), dirty.Rects().end(),
                            [&](const Rect& area) { return command.screen.Overlaps(area); }))
                pictures.push_back(&command.sprite);
        SdlSpriteTextures::Prepare(pictures, *this);
        if (!m_windowSurface) SDL_SetRenderTarget(r, m_scene.get());
        for (const Rect& area : dirty.Rects()) {
            const SDL_Rect pixels{static_cast<int>(area.x), static_cast<int>(area.y),
                                  static_cast<int>(area.w), static_cast<int>(area.h)};
            SDL_RenderSetClipRect(r, &pixels);
            // What lies under the last picture to cover the rectangle with opaque pixels is
            // never seen: drawing starts with it, and only a rectangle nothing covers is cleared.
            std::size_t first = m_frame.size();
            while (first > 0 && !CoversOpaquely(m_frame[first - 1], pixels)) --first;
            if (first > 0) {
                --first;
            } else {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                SDL_RenderFillRect(r, &pixels);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            }
            m_clipSet = false;
            m_dirtyClip = &area;
            for (std::size_t i = first; i < m_frame.size(); ++i)
                if (m_frame[i].screen.Overlaps(area)) Replay(m_frame[i]);
            m_dirtyClip = nullptr;
        }
        if (!m_windowSurface) SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        m_clipSet = false;
    }

    // 4. Show the kept frame when it changed or the window asked for it: the window's surface
    // sends only the changed rectangles.
    if (m_windowSurface) {
        if (m_wholeFrame || m_exposed)
            Present(nullptr);
        else if (!dirty.Empty())
            Present(&dirty);
    } else if (!dirty.Empty() || m_wholeFrame || m_exposed) {
        SDL_RenderCopy(r, m_scene.get(), nullptr, nullptr);
        Present(nullptr);
    }
    m_shown.swap(m_frame);
    m_wholeFrame = false;
    m_exposed = false;
    if (!dirty.Empty()) {
        m_stretched.EndFrame(m_generation);
        m_rotated.EndFrame(m_generation);
    }
}

bool SdlRenderer::CoversOpaquely(const DrawCommand& command, const SDL_Rect& area) {
    // An upright picture drawn whole, neither faded nor cut, by the copies that keep to whole
    // pixels (CopyCutExactly), whose opaque inside holds the area: the cheap questions first,
    // the picture's pixels last.
    if (command.kind != DrawCommand::Kind::Sprite || !command.sprite.sprite || command.clip ||
        !SoftwareCopies())
        return false;
    const SpriteDraw& d = command.sprite;
    const Affine& t = d.transform;
    if (d.tint.a < 1.f || d.flipX || d.flipY || (d.fill != FillMethod::None && d.fillAmount < 1.f))
        return false;
    if (!(t.a > 0 && t.d > 0) || std::fabs(t.b) > 1e-6f * t.a || std::fabs(t.c) > 1e-6f * t.d)
        return false;
    const Rect vp = Camera::ViewportPixels();
    const auto contains = [&](float x0, float y0, float x1, float y1) {
        return x0 <= static_cast<float>(area.x) && y0 <= static_cast<float>(area.y) &&
               x1 >= static_cast<float>(area.x + area.w) &&
               y1 >= static_cast<float>(area.y + area.h);
    };
    if (!contains(vp.x, vp.y, vp.x + vp.w, vp.y + vp.h)) return false;
    // Where the copy lands, as DrawTexture and CopyCutExactly place it.
    const float ppu = Camera::PixelsPerUnit();
    const Rect local{-d.pivot.x * d.size.x, -d.pivot.y * d.size.y, d.size.x, d.size.y};
    const SDL_FPoint centre = ToScreen(t, local.x + local.w / 2, local.y + local.h / 2);
    const float w = std::hypot(t.a, t.b) * local.w * ppu, h = std::hypot(t.c, t.d) * local.h * ppu;
    const SDL_Rect to = WholePixels({centre.x - w / 2, centre.y - h / 2, w, h});
    const auto x0 = static_cast<float>(to.x), y0 = static_cast<float>(to.y);
    const float x1 = x0 + static_cast<float>(to.w), y1 = y0 + static_cast<float>(to.h);
    if (!contains(x0, y0, x1, y1)) return false;
    float drawnW = 0, drawnH = 0;
    int tw = 0, th = 0;
    SDL_Rect solid{0, 0, 0, 0};
    if (!DrawnPixels(d, drawnW, drawnH) ||
        !SdlSpriteTextures::For(*d.sprite, *this, drawnW, drawnH, tw, th, solid) || tw <= 0 ||
        th <= 0 || solid.w <= 0 || solid.h <= 0)
        return false;
    // The picture's opaque inside where it lands, rounded inwards (and a pixel further in when
    // the copy is scaled, whichever source pixel a screen pixel takes).
    const float kx = (x1 - x0) / static_cast<float>(tw), ky = (y1 - y0) / static_cast<float>(th);
    const float inset =
        x1 - x0 == static_cast<float>(tw) && y1 - y0 == static_cast<float>(th) ? 0 : 1;
    return contains(x0 + std::ceil(static_cast<float>(solid.x) * kx) + inset,
                    y0 + std::ceil(static_cast<float>(solid.y) * ky) + inset,
                    x0 + std::floor(static_cast<float>(solid.x + solid.w) * kx) - inset,
                    y0 + std::floor(static_cast<float>(solid.y + solid.h) * ky) - inset);
}

void SdlRenderer::Replay(const DrawCommand& command) {
    const Rect* clip = command.clip ? &*command.clip : nullptr;
    if (command.kind == DrawCommand::Kind::RoundedRect) {
        FillRoundedRect(command.sprite.transform, command.local, command.radius, command.color,
                        clip);
        return;
    }
    SpriteDraw draw = command.sprite;
    draw.clip = clip;
    DrawSprite(draw);
}

bool SdlRenderer::ReadPixels(std::vector<Color32>& out, int& width, int& height) {
    if (const World* world = World::Current()) DrawWorld(*world);
    SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
    out.assign(static_cast<std::size_t>(width) * height, Color32{});
    const bool ok = SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                         out.data(), width * 4) == 0;
    if (!m_headless) Present(nullptr);
    // What was drawn here is not the kept frame's listing: the next frame is drawn whole.
    m_wholeFrame = true;
    return ok;
}

bool SdlRenderer::Screenshot(const std::string& path, std::string* error) {
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        if (error) *error = std::string("reading the frame failed: ") + SDL_GetError();
        return false;
    }
    return SdlPlatform::SavePng(path, w, h, pixels, error);
}

bool SdlRenderer::PumpEvents() {
    bool keepRunning = true;
    int outW = Camera::ScreenWidth(), outH = Camera::ScreenHeight();
    int winW = outW, winH = outH;
    if (m_window) SDL_GetWindowSize(m_window.get(), &winW, &winH);
    // Mouse coordinates come in window points; high-DPI outputs have more pixels than points.
    const float kx = winW > 0 ? static_cast<float>(outW) / winW : 1.f;
    const float ky = winH > 0 ? static_cast<float>(outH) / winH : 1.f;
    auto pointer = [](InputEvent::Kind kind, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.screen = {x, y};
        InputQueue::Push(e);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                m_wholeFrame = true;
                break;
            case SDL_WINDOWEVENT:
                m_redraw = true;
                m_exposed = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The window's surface goes with its old size, and the renderer drawing in it.
                    if (m_windowSurface) CreateSurfaceRenderer();
                    OutputSizeChanged();
                    outW = Camera::ScreenWidth();
                    outH = Camera::ScreenHeight();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(InputEvent::Kind::PointerDown, e.button.x * kx, e.button.y * ky);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(InputEvent::Kind::PointerUp, e.button.x * kx, e.button.y * ky);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    pointer(InputEvent::Kind::PointerMove, e.motion.x * kx, e.motion.y * ky);
                break;
            case SDL_MOUSEWHEEL:
                // Whole notches (a touchpad's glide adds up to them), turned the way the
                // player's system turns them, natural scrolling included.
                if (e.wheel.which != SDL_TOUCH_MOUSEID && (e.wheel.x != 0 || e.wheel.y != 0)) {
                    InputEvent w;
                    w.kind = InputEvent::Kind::Wheel;
                    w.wheel = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
                    InputQueue::Push(w);
                }
                break;
            // One finger is the pointer; a second finger is ignored until the first lifts.
            case SDL_FINGERDOWN:
                if (!m_fingerDown) {
                    m_fingerDown = true;
                    m_finger = e.tfinger.fingerId;
                    pointer(InputEvent::Kind::PointerDown, e.tfinger.x * outW, e.tfinger.y * outH);
                }
                break;
            case SDL_FINGERMOTION:
                if (m_fingerDown && e.tfinger.fingerId == m_finger)
                    pointer(InputEvent::Kind::PointerMove, e.tfinger.x * outW, e.tfinger.y * outH);
                break;
            case SDL_FINGERUP:
                if (m_fingerDown && e.tfinger.fingerId == m_finger) {
                    m_fingerDown = false;
                    pointer(InputEvent::Kind::PointerUp, e.tfinger.x * outW, e.tfinger.y * outH);
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    const Key key = MapKey(e.key.keysym.sym);
                    if (key != Key::None) {
                        InputEvent k;
                        k.kind = InputEvent::Kind::KeyDown;
                        k.key = key;
                        InputQueue::Push(k);
                    }
                }
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

void SdlRenderer::WaitEvent(int timeoutMs) {
    // A null event leaves whatever arrived in the queue for the next PumpEvents.
    SDL_WaitEventTimeout(nullptr, std::max(0, timeoutMs));
}

bool SdlRenderer::ApplyClip(const Rect* worldClip) {
    const Rect vp = Camera::ViewportPixels();
    float x0 = vp.x, y0 = vp.y, x1 = vp.x + vp.w, y1 = vp.y + vp.h;
    if (worldClip) {
        const Vec2 a = Camera::WorldToScreen({worldClip->x, worldClip->y, 0});
        const Vec2 b =
            Camera::WorldToScreen({worldClip->x + worldClip->w, worldClip->y + worldClip->h, 0});
        x0 = std::max(x0, std::min(a.x, b.x));
        x1 = std::min(x1, std::max(a.x, b.x));
        y0 = std::max(y0, std::min(a.y, b.y));
        y1 = std::min(y1, std::max(a.y, b.y));
    }
    if (m_dirtyClip) {
        x0 = std::max(x0, m_dirtyClip->x);
        y0 = std::max(y0, m_dirtyClip->y);
        x1 = std::min(x1, m_dirtyClip->x + m_dirtyClip->w);
        y1 = std::min(y1, m_dirtyClip->y + m_dirtyClip->h);
    }
    SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    r.w = static_cast<int>(std::lround(x1)) - r.x;
    r.h = static_cast<int>(std::lround(y1)) - r.y;
    if (r.w <= 0 || r.h <= 0) return false;
    if (!m_clipSet || r.x != m_clip.x || r.y != m_clip.y || r.w != m_clip.w || r.h != m_clip.h) {
        SDL_RenderSetClipRect(m_renderer.get(), &r);
        m_clip = r;
        m_clipSet = true;
    }
    return true;
}

void SdlRenderer::DrawTexture(SDL_Texture* texture, std::uint64_t picture, int texW, int texH,
                              const SDL_Rect& solid, const Affine& t, Rect local, float u0,
                              float v0, float u1, float v1, bool flipX, bool flipY, Color tint,
                              const Rect* clip) {
    if (!texture || local.w <= 0 || local.h <= 0 || tint.a <= 0.f) return;
    if (!ApplyClip(clip)) return;
    SDL_Renderer* r = m_renderer.get();
    const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    const float ppu = Camera::PixelsPerUnit();
    const bool skewed = std::fabs(t.a * t.c + t.b * t.d) > 1e-4f * sx * sy;
    if (skewed) {
        // A sheared transform cannot be a rotated rectangle: draw the quad as two triangles.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Color c = ToSdl(tint);
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        SDL_Vertex v[4] = {
            {ToScreen(t, local.x, local.y), c, {u0, v1}},
            {ToScreen(t, local.x + local.w, local.y), c, {u1, v1}},
            {ToScreen(t, local.x + local.w, local.y + local.h), c, {u1, v0}},
            {ToScreen(t, local.x, local.y + local.h), c, {u0, v0}},
        };
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, texture, v, 4, indices, 6);
        return;
    }
    const Color32 c = Color32::From(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FPoint centre = ToScreen(t, local.x + local.w / 2, local.y + local.h / 2);
    const float w = sx * local.w * ppu, h = sy * local.h * ppu;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Rect src{static_cast<int>(std::lround(u0 * texW)), static_cast<int>(std::lround(v0 * texH)),
                 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(u1 * texW)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * texH)) - src.y);
    const float det = t.a * t.d - t.b * t.c;
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY != (det < 0)) flip |= SDL_FLIP_VERTICAL;
    // Screen y points down, so a counter-clockwise world turn is a clockwise angle for SDL.
    const double angle = -std::atan2(t.b, t.a) * 180.0 / kPi;
    const bool turned = std::fabs(angle) >= 0.01 || flip != SDL_FLIP_NONE;
    if (turned && SoftwareCopies()) {
        m_rotated.Draw(r, m_generation, m_stretched, texture,
                       {picture, texW, texH, src, dst, angle, flip}, c);
    } else if (SoftwareCopies()) {
        CopyCutExactly(texture, picture, texW, texH, solid, src, dst, c);
    } else {
        // An upright copy may have left the picture unblended.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (turned)
            SDL_RenderCopyExF(r, texture, &src, &dst, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(r, texture, &src, &dst);
    }
}

bool SdlRenderer::SoftwareCopies() {
    if (m_copiesGeneration != m_generation) {
        SDL_RendererInfo info{};
        m_softwareCopies = SDL_GetRendererInfo(m_renderer.get(), &info) == 0 &&
                           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        m_copiesGeneration = m_generation;
    }
    return m_softwareCopies;
}

void SdlRenderer::CopyCutExactly(SDL_Texture* texture, std::uint64_t picture, int texW, int texH,
                                 const SDL_Rect& solid, const SDL_Rect& src, const SDL_FRect& dst,
                                 Color32 tint) {
    SDL_Renderer* r = m_renderer.get();
    const SDL_Rect to = WholePixels(dst);
    if (to.w <= 0 || to.h <= 0) return;
    // SDL scales a blended or tinted copy by stretching the whole picture into a surface made
    // for that call: the kept stretch gives the same pixels once.
    const bool unscaled = to.w == src.w && to.h == src.h;
    SDL_Texture* drawn = texture;
    const SDL_Rect* from = &src;
    if (!unscaled) {
        if (SDL_Texture* whole =
                m_stretched.Get(r, m_generation, texture, {picture, texW, texH, src, to.w, to.h})) {
            SDL_SetTextureColorMod(whole, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(whole, tint.a);
            drawn = whole;
            from = nullptr;
        }
    }
    // Blending a fully opaque pixel gives the pixel itself: copying it is the same, and faster.
    // A picture in a layout without alpha is opaque throughout (SDL would blend it the slow way).
    Uint32 layout = SDL_PIXELFORMAT_UNKNOWN;
    SDL_QueryTexture(drawn, &layout, nullptr, nullptr, nullptr);
    const bool copied =
        tint.a == 255 && (unscaled || from == nullptr) &&
        (!SDL_ISPIXELFORMAT_ALPHA(layout) || DrawsOnlyOpaque(solid, src, to, m_clip));
    // The mode stays set after the copy: SDL's software renderer works out a picture's way to
    // the screen again (and looks through every picture drawn to it so far) whenever the mode
    // it draws it in changes, and a picture is mostly drawn the same way frame after frame.
    SDL_SetTextureBlendMode(drawn, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, drawn, from, &to);
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
    if (!d.sprite || d.tint.a <= 0.f) return;
    if (m_recording) {
        m_frame.push_back(DrawCommand::ForSprite(d));
        return;
    }
    const Affine& t = d.transform;
    Rect local{-d.pivot.x * d.size.x, -d.pivot.y * d.size.y, d.size.x, d.size.y};
    float drawnW = 0, drawnH = 0;
    if (!DrawnPixels(d, drawnW, drawnH)) return;
    const float f = std::clamp(d.fillAmount, 0.f, 1.f);
    if (d.fill != FillMethod::None && f <= 0.f) return;
    int tw = 0, th = 0;
    SDL_Rect solid{0, 0, 0, 0};
    SDL_Texture* texture = SdlSpriteTextures::For(*d.sprite, *this, drawnW, drawnH, tw, th, solid);
    if (!texture) return;
    if (d.fill == FillMethod::Radial360 && f < 1.f) {
        if (ApplyClip(d.clip)) DrawRadial(texture, d, local, d.tint);
        return;
    }
    // u/v are in the picture as seen (before flipping): the kept part is cut in object space.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (d.fill == FillMethod::Horizontal) {
        if (d.fillFromEnd) {
            local.x += local.w * (1 - f);
            u0 = 1 - f;
        } else {
            u1 = f;
        }
        local.w *= f;
    } else if (d.fill == FillMethod::Vertical) {
        if (d.fillFromEnd) {
            local.y += local.h * (1 - f);
            v1 = f;
        } else {
            v0 = 1 - f;
        }
        local.h *= f;
    }
    if (d.flipX) std::tie(u0, u1) = std::pair{1 - u1, 1 - u0};
    if (d.flipY) std::tie(v0, v1) = std::pair{1 - v1, 1 - v0};
    DrawTexture(texture, d.sprite->impl().id, tw, th, solid, t, local, u0, v0, u1, v1, d.flipX,
                d.flipY, d.tint, d.clip);
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, const SpriteDraw& d, Rect local, Color tint) {
    // The visible part is the sector of the rectangle swept from the start angle: its outline runs
    // along the rectangle's edges, so the fan needs a vertex at every corner it passes.
    const float f = std::clamp(d.fillAmount, 0.f, 1.f);
    const float hw = local.w / 2, hh = local.h / 2;
    const float cx = local.x + hw, cy = local.y + hh;
    const float sweep = 360.f * f;
    const float dir = d.radialClockwise ? -1.f : 1.f;
    std::vector<float> offsets{0.f, sweep};
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                   std::atan2(-hh, hw)};
    for (float a : cornerAngles) {
        float off = std::fmod((a * 180.f / kPi - d.radialStartDegrees) * dir, 360.f);
        if (off < 0) off += 360.f;
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Color c = ToSdl(tint);
    auto vertex = [&](float x, float y) {
        float u = (x - local.x) / local.w, v = 1.f - (y - local.y) / local.h;
        if (d.flipX) u = 1 - u;
        if (d.flipY) v = 1 - v;
        return SDL_Vertex{ToScreen(d.transform, x, y), c, {u, v}};
    };
    std::vector<SDL_Vertex> verts{vertex(cx, cy)};
    for (float off : offsets) {
        const float a = (d.radialStartDegrees + dir * off) * kPi / 180.f;
        const float ca = std::cos(a), sa = std::sin(a);
        const float tx = std::fabs(ca) > 1e-6f ? hw / std::fabs(ca) : 1e30f;
        const float ty = std::fabs(sa) > 1e-6f ? hh / std::fabs(sa) : 1e30f;
        const float k = std::min(tx, ty);
        verts.push_back(vertex(cx + ca * k, cy + sa * k));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer.get(), texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::FillRoundedRect(const Affine& t, Rect local, float radius, Color color,
                                  const Rect* clip) {
    if (local.w <= 0 || local.h <= 0 || color.a <= 0.f) return;
    if (m_recording) {
        m_frame.push_back(DrawCommand::ForRoundedRect(t, local, radius, color, clip));
        return;
    }
    if (!ApplyClip(clip)) return;
    radius = std::clamp(radius, 0.f, std::min(local.w, local.h) / 2);
    const float ppu =
        Camera::PixelsPerUnit() * std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    // Enough segments that the arc looks round at its drawn size, and no more.
    const int segments =
        radius * ppu < 1.f ? 0 : std::clamp(static_cast<int>(radius * ppu / 3.f), 2, 16);
    const SDL_Color c = ToSdl(color);
    if (t.b == 0.f && t.c == 0.f) {
        FillUprightRoundedRect(t, local, radius, c, segments > 0);
        return;
    }
    std::vector<SDL_Vertex> verts;
    verts.push_back({ToScreen(t, local.x + local.w / 2, local.y + local.h / 2), c, {0, 0}});
    const float corners[4][3] = {
        {local.x + local.w - radius, local.y + local.h - radius, 0.f},
        {local.x + radius, local.y + local.h - radius, 90.f},
        {local.x + radius, local.y + radius, 180.f},
        {local.x + local.w - radius, local.y + radius, 270.f},
    };
    for (const auto& corner : corners) {
        for (int i = 0; i <= segments; ++i) {
            const float a = (corner[2] + (segments ? 90.f * i / segments : 0.f)) * kPi / 180.f;
            verts.push_back(
                {ToScreen(t, corner[0] + std::cos(a) * radius, corner[1] + std::sin(a) * radius),
                 c,
                 {0, 0}});
            if (segments == 0) break;
        }
    }
    std::vector<int> indices;
    const int n = static_cast<int>(verts.size()) - 1;
    for (int i = 1; i <= n; ++i) indices.insert(indices.end(), {0, i, i % n + 1});
    SDL_RenderGeometry(m_renderer.get(), nullptr, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::FillUprightRoundedRect(const Affine& t, Rect local, float radius, SDL_Color c,
                                         bool round) {
    // On whole pixels, as rectangles only: a software renderer blends a batch of rectangles many
    // times faster than triangles (each of which it draws through a surface of its own). The
    // straight parts are three bands; each corner is one span per pixel row, as wide as the
    // quarter ellipse is at that row's centre. No pixel is covered twice, none is left out.
    const SDL_FPoint a = ToScreen(t, local.x, local.y);
    const SDL_FPoint b = ToScreen(t, local.x + local.w, local.y + local.h);
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    if (x1 <= x0 || y1 <= y0) return;
    const auto pixels = [&](float scale, int most) {
        return round ? std::min(static_cast<int>(std::lround(radius * scale)), most) : 0;
    };
    const int rx = pixels(std::abs(b.x - a.x) / local.w, (x1 - x0) / 2);
    const int ry = rx == 0 ? 0 : pixels(std::abs(b.y - a.y) / local.h, (y1 - y0) / 2);
    std::vector<SDL_Rect>& rects = m_spans;
    rects.clear();
    const auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) rects.push_back({x, y, w, h});
    };
    const int inner = rx == 0 || ry == 0 ? 0 : 1;
    add(x0 + rx * inner, y0, x1 - x0 - 2 * rx * inner, y1 - y0);
    if (inner) {
        add(x0, y0 + ry, rx, y1 - y0 - 2 * ry);
        add(x1 - rx, y0 + ry, rx, y1 - y0 - 2 * ry);
        for (int j = 0; j < ry; ++j) {
            // Row j from the top (and its mirror from the bottom): how far the ellipse reaches
            // out from the corner's centre at the row's middle.
            const float dy = (static_cast<float>(ry - j) - 0.5f) / static_cast<float>(ry);
            const float reach = static_cast<float>(rx) * std::sqrt(std::max(0.f, 1.f - dy * dy));
            const int w = static_cast<int>(std::lround(reach));
            add(x0 + rx - w, y0 + j, w, 1);
            add(x1 - rx, y0 + j, w, 1);
            add(x0 + rx - w, y1 - 1 - j, w, 1);
            add(x1 - rx, y1 - 1 - j, w, 1);
        }
    }
    SDL_Renderer* r = m_renderer.get();
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // An opaque colour blended over anything is that colour: filled, not blended, it is the
    // same and much cheaper. A see-through one is blended straight into the surface the
    // software renderer draws in, as SDL blends it.
    const bool opaque = c.a == 255;
    SDL_Surface* surface = opaque ? nullptr : DrawnSurface();
    if (surface && SdlBlendedFill::Fits(*surface)) {
        const SDL_Rect all{0, 0, surface->w, surface->h};
        SdlBlendedFill(c).Fill(*surface, rects.data(), static_cast<int>(rects.size()),
                               m_clipSet ? m_clip : all);
        return;
    }
    if (opaque) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(r, rects.data(), static_cast<int>(rects.size()));
    if (opaque) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

SDL_Surface* SdlRenderer::DrawnSurface() {
    SDL_Renderer* r = m_renderer.get();
    if (!r || SDL_GetRenderTarget(r) != nullptr || !SoftwareCopies()) return nullptr;
    SDL_Surface* surface = m_headless        ? m_surface.get()
                           : m_windowSurface ? WindowSurface()
                                             : nullptr;
    // Whatever SDL still holds back is drawn first, so the order of drawing stays.
    if (surface) SDL_RenderFlush(r);
    return surface && !SDL_MUSTLOCK(surface) ? surface : nullptr;
}
