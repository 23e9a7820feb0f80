// The SDL2 implementation of Renderer (private to the platform layer): a window with the best
// renderer SDL offers, or an offscreen software surface when headless.
#pragma once

#include <utility>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Renderer.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlOwners.h"
#include "platform/SdlRotatedTextures.h"
#include "platform/SdlStretchedTextures.h"

class Drawable;

class SdlRenderer final : public Renderer {
public:
    SdlRenderer() = default;
    ~SdlRenderer() override;
    bool Init(const Config& config, std::string* error);

    void RenderFrame(const World& world) override;
    bool Screenshot(const std::string& path, std::string* error) override;
    bool PumpEvents() override;
    bool ConsumeRedraw() override { return std::exchange(m_redraw, false); }
    bool DrewChanges() const override { return m_drewChanges; }
    void WaitEvent(int timeoutMs) override;
    bool Headless() const override { return m_headless; }
    std::string DriverName() const override;
    void Resize(int width, int height) override;
    bool ReadPixels(std::vector<Color32>& out, int& width, int& height) override;

    void DrawSprite(const SpriteDraw& draw) override;
    void FillRoundedRect(const Affine& transform, Rect local, float radius, Color color,
                         const Rect* clip = nullptr) override;
    float PixelsPerUnit() const override;

    SDL_Renderer* sdl() const { return m_renderer.get(); }
    // The pixel layouts pictures are best given to textures in when SDL's software renderer
    // draws into a surface: the surface's own for a picture opaque throughout (its copy is then
    // a copy of rows), and the surface's with alpha for the rest; a copy between layouts that
    // differ reorders every pixel's channels as it blends. SDL_PIXELFORMAT_UNKNOWN where SDL
    // chooses (another renderer).
    struct PictureLayouts {
        Uint32 seeThrough = SDL_PIXELFORMAT_UNKNOWN;
        Uint32 opaque = SDL_PIXELFORMAT_UNKNOWN;
    };
    PictureLayouts Layouts() const { return m_layouts; }
    // Textures belong to the renderer that made them; a cache made under another generation must
    // forget (never destroy) its textures. 0 means no renderer is alive.
    std::uint64_t Generation() const { return m_generation; }
    static std::uint64_t LiveGeneration() { return s_liveGeneration; }

    // Draws `texture` (the picture of sprite id `picture`, none of whose pixels in `solid` is
    // see-through) stretched over `local` (in the object's local units) through `transform`.
    // u/v select the part of the texture (0..1, v from the top).
    void DrawTexture(SDL_Texture* texture, std::uint64_t picture, int texW, int texH,
                     const SDL_Rect& solid, const Affine& transform, Rect local, float u0, float v0,
                     float u1, float v1, bool flipX, bool flipY, Color tint, const Rect* clip);

private:
    // A rounded rectangle neither turned nor sheared, on whole pixels (see the .cpp).
    void FillUprightRoundedRect(const Affine& t, Rect local, float radius, SDL_Color c, bool round);
    // The surface SDL's software renderer draws straight into now (the headless one or the
    // window's), or null when it draws elsewhere or through another renderer.
    SDL_Surface* DrawnSurface();
    bool CreateHeadlessTarget(int width, int height, std::string* error);
    // Windowed: records the frame, redraws only where it differs from the kept one, shows it.
    void RenderChanges(const World& world);
    bool EnsureScene();
    // Whether the display may lead to graphics hardware at all (an X server without DRI says no).
    bool GpuReachable();
    // Whether the accelerated renderer's GL rasterises on the CPU.
    bool SoftwareGl();
    // A software renderer drawing straight into the window's surface, which keeps its pixels.
    bool CreateSurfaceRenderer();
    // The surface the window's frames are drawn into: ours, or SDL's window surface.
    SDL_Surface* WindowSurface();
    // Shows the frame: all of it, or only `only`'s rectangles when drawing into the surface.
    void Present(const DirtyRegion* only);
    void ShowRects(const SDL_Rect* rects, int count);
    void Replay(const DrawCommand& command);
    // Whether `command` paints every pixel of `area` (screen pixels) with an opaque one.
    bool CoversOpaquely(const DrawCommand& command, const SDL_Rect& area);
    void OutputSizeChanged();
    void DrawWorld(const World& world);
    // Sets the clip to the viewport intersected with `worldClip`; false when nothing is visible.
    bool ApplyClip(const Rect* worldClip);
    void DrawRadial(SDL_Texture* texture, const SpriteDraw& d, Rect local, Color tint);
    // Whether the renderer is SDL's software one, whose scaled copies a clip cuts inexactly.
    bool SoftwareCopies();
    // An upright, unflipped copy on the software renderer, to whole pixels: a scaled copy is
    // copied from the picture stretched whole, so it has the pixels it has uncut however the
    // clip cuts it (SdlStretchedTextures says why), and is not stretched again in every frame
    // that draws it. Where all it draws lies in its opaque part and it is not faded, it is copied,
    // not blended.
    void CopyCutExactly(SDL_Texture* texture, std::uint64_t picture, int texW, int texH,
                        const SDL_Rect& solid, const SDL_Rect& src, const SDL_FRect& dst,
                        Color32 tint);

    SdlWindowPtr m_window;
    // Where the window's frames are shown without waiting for the display (null: SDL's own
    // window surface, or another renderer).
    std::unique_ptr<DisplayFramebuffer> m_framebuffer;
    SdlSurfacePtr m_surface;  // headless target
    SdlRendererPtr m_renderer;
    bool m_headless = false;
    bool m_redraw = true;
    bool m_ownsVideo = false;
    std::uint64_t m_generation = 0;
    SDL_Rect m_clip{0, 0, 0, 0};
    bool m_clipSet = false;
    SDL_FingerID m_finger = 0;
    bool m_fingerDown = false;
    std::vector<Drawable*> m_drawList;

    // The frame on screen, kept in a texture so a change redraws only its own rectangles.
    SdlTexturePtr m_scene;
    int m_sceneW = 0, m_sceneH = 0;
    bool m_recording = false;  // drawing calls are listed, not drawn
    std::vector<DrawCommand> m_frame, m_shown;
    // The rows of the upright rounded rectangle being filled, kept so a fill allocates nothing.
    std::vector<SDL_Rect> m_spans;
    bool m_wholeFrame = true;  // the kept frame is stale: draw everything
    bool m_drewChanges = true;
    std::uint64_t m_shownSignature = 0;
    bool m_exposed = true;
    bool m_windowSurface = false;       // drawing into the window's own surface  // the window was
                                        // shown, moved or uncovered
    const Rect* m_dirtyClip = nullptr;  // screen pixels: nothing is drawn outside it
    bool m_softwareCopies = false;
    PictureLayouts m_layouts;
    std::uint64_t m_copiesGeneration = 0;  // the renderer m_softwareCopies was asked of
    SdlStretchedTextures m_stretched;
    SdlRotatedTextures m_rotated;

    static inline std::uint64_t s_nextGeneration = 1;
    static inline std::uint64_t s_liveGeneration = 0;
};
