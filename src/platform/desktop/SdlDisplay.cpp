/*
 * Asks the X server about an SDL window: whether it offers a way to the GPU, and whether frames
 * can reach it through shared memory. Create measures the window and hands out a framebuffer only
 * once Open has succeeded in full, else null. Drawing goes into an ordinary SDL surface; Present
 * then copies the given rectangles into the shared image and tells the server to show them. In a
 * build without X11 the first answer is true and the second null.
 */
#include "platform/SdlDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(DAYBREW_X11_SHM)
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

// Only an X server is questioned, and one of the three extensions is enough; a null window or
// another window system counts as true.
bool DisplayReachesGpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    // SDL checks this version before filling in the rest, so it must be set first.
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

#if defined(SDL_VIDEO_DRIVER_X11) && defined(DAYBREW_X11_SHM)
namespace {

// An X error while shared memory is attached (a server on another machine refuses it) is
// noted, not fatal.
bool g_attachFailed = false;
int NoteAttachError(Display* /*display*/, XErrorEvent* /*error*/) {
    g_attachFailed = true;
    return 0;
}

// Owns the segment, image, GC and surface, but borrows the display connection and the window,
// which must outlive it.
class X11SharedFramebuffer final : public DisplayFramebuffer {
public:
    X11SharedFramebuffer(Display* display, ::Window window)
        : m_display(display), m_window(window) {}
    X11SharedFramebuffer(const X11SharedFramebuffer&) = delete;
    X11SharedFramebuffer& operator=(const X11SharedFramebuffer&) = delete;

    // Also cleans up after an Open that stopped halfway: each resource is released only if it was
    // obtained.
    ~X11SharedFramebuffer() override {
        if (m_attached) {
            // The server is done with every put before the memory goes.
            XSync(m_display, False);
            XShmDetach(m_display, &m_shm);
        }
        if (m_image) {
            m_image->data = nullptr;  // the shared memory is not the image's to free
            XDestroyImage(m_image);
        }
        if (m_shm.shmaddr) shmdt(m_shm.shmaddr);
        if (m_gc) XFreeGC(m_display, m_gc);
        if (m_surface) SDL_FreeSurface(m_surface);
    }

    // Must return true before Surface or Present is used; after false the object is fit only for
    // destruction.
    bool Open(int width, int height) {
        XWindowAttributes attributes{};
        if (!XShmQueryExtension(m_display) ||
            !XGetWindowAttributes(m_display, m_window, &attributes) || !attributes.visual)
            return false;
        m_image = XShmCreateImage(m_display, attributes.visual,
                                  static_cast<unsigned>(attributes.depth), ZPixmap, nullptr, &m_shm,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height));
        // Present copies four bytes a pixel, so any other layout is refused.
        if (!m_image || m_image->bits_per_pixel != 32) return false;
        // The surface takes the visual's own channel order, so rows can be copied without
        // conversion.
        const Uint32 format =
            SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(attributes.visual->red_mask),
                                       static_cast<Uint32>(attributes.visual->green_mask),
                                       static_cast<Uint32>(attributes.visual->blue_mask), 0);
        if (format == SDL_PIXELFORMAT_UNKNOWN) return false;

        // 1. The shared memory, attached by both sides, then marked to go once both let go.
        const std::size_t bytes =
            static_cast<std::size_t>(m_image->bytes_per_line) * static_cast<std::size_t>(height);
        // Sized by the image's own row length: 600 rows of 3200 bytes need 1,920,000 bytes.
        m_shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (m_shm.shmid < 0) return false;
        void* at = shmat(m_shm.shmid, nullptr, 0);
        if (reinterpret_cast<std::intptr_t>(at) == -1) {  // shmat's failure
            // A segment outlives its process, and the destructor only detaches, so it has to be
            // removed here.
            shmctl(m_shm.shmid, IPC_RMID, nullptr);
            return false;
        }
        m_shm.shmaddr = static_cast<char*>(at);
        m_image->data = m_shm.shmaddr;
        m_shm.readOnly = False;
        g_attachFailed = false;
        XErrorHandler previous = XSetErrorHandler(NoteAttachError);
        const bool attached = XShmAttach(m_display, &m_shm) != 0;
        // XShmAttach only queues its request; this round trip brings a refusal in while
        // NoteAttachError is still installed.
        XSync(m_display, False);
        XSetErrorHandler(previous);
        // Comes after the round trip, since the server could no longer count on finding a segment
        // removed earlier.
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
        m_attached = attached && !g_attachFailed;
        if (!m_attached) return false;

        // 2. The frame drawn into, apart from what the server reads.
        m_gc = XCreateGC(m_display, m_window, 0, nullptr);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        return m_gc && m_surface;
    }

    SDL_Surface* Surface() override { return m_surface; }

    void Present(const SDL_Rect* rects, int count) override {
        const SDL_Rect all{0, 0, m_surface->w, m_surface->h};
        for (int i = 0; i < count; ++i) {
            SDL_Rect r{0, 0, 0, 0};
            // Clipped to the surface: at 800 pixels wide, a rectangle at x 790 of width 20 keeps
            // 10.
            if (!SDL_IntersectRect(&rects[i], &all, &r)) continue;
            // The rows shown, copied as they stand now.
            const auto* from = static_cast<const std::uint8_t*>(m_surface->pixels);
            auto* to = reinterpret_cast<std::uint8_t*>(m_image->data);
            // Row by row, as the two row lengths may differ. With 3200 bytes a row, pixel (10, 2)
            // starts at 2 * 3200 + 10 * 4 = 6440.
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(to + static_cast<std::ptrdiff_t>(y) * m_image->bytes_per_line +
                                static_cast<std::ptrdiff_t>(r.x) * 4,
                            from + static_cast<std::ptrdiff_t>(y) * m_surface->pitch +
                                static_cast<std::ptrdiff_t>(r.x) * 4,
                            static_cast<std::size_t>(r.w) * 4);
            XShmPutImage(m_display, m_window, m_gc, m_image, r.x, r.y, r.x, r.y,
                         static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), False);
        }
        // Sent now, and not waited for.
        XFlush(m_display);
    }

private:
    Display* m_display;
    ::Window m_window;
    // The image keeps a pointer to this, so it must stay in place while m_image lives.
    XShmSegmentInfo m_shm{};
    XImage* m_image = nullptr;
    GC m_gc = nullptr;
    bool m_attached = false;
    SDL_Surface* m_surface = nullptr;
};

}  // namespace
#endif

// The size is read once, in pixels; the framebuffer does not follow a later resize.
std::unique_ptr<DisplayFramebuffer> DisplayFramebuffer::Create(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(DAYBREW_X11_SHM)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11)
        return nullptr;
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    if (width <= 0 || height <= 0) return nullptr;
    auto framebuffer =
        std::make_unique<X11SharedFramebuffer>(wm.info.x11.display, wm.info.x11.window);
    if (!framebuffer->Open(width, height)) return nullptr;
    return framebuffer;
#else
    (void)window;
    return nullptr;
#endif
}
