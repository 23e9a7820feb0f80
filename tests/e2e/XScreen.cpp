/*
 * Reads pixels from the root window of an X display, so what is seen is what the windows show
 * there. Open has to succeed first: before it and after Close, the reads report failure by their
 * return value. Each read fetches a fresh image.
 */
#include "tests/e2e/XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

XScreen::~XScreen() {
    Close();
}

// The pointer is cleared so that a second call, such as the destructor's, does nothing.
void XScreen::Close() {
    if (m_display) XCloseDisplay(m_display);
    m_display = nullptr;
}

bool XScreen::Open(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    return m_display != nullptr;
}

int XScreen::CountColour(int x, int y, int w, int h, unsigned long rgb) const {
    if (!m_display) return -1;
    // The rectangle must lie inside the root window, or the server answers BadMatch, on which
    // Xlib's default handler ends the process.
    XImage* image =
        XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(w),
                  static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return -1;
    // Each channel may differ by up to 6: against 0x98d4bb, 0x9ed4bb counts and 0x9fd4bb does not.
    auto near = [](unsigned long a, unsigned long b) {
        for (int shift : {0, 8, 16}) {
            const long d =
                static_cast<long>((a >> shift) & 0xff) - static_cast<long>((b >> shift) & 0xff);
            if (d > 6 || d < -6) return false;
        }
        return true;
    };
    int count = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) count += near(XGetPixel(image, i, j), rgb) ? 1 : 0;
    XDestroyImage(image);
    return count;
}

std::vector<unsigned long> XScreen::Pixels(int x, int y, int w, int h) const {
    std::vector<unsigned long> out;
    if (!m_display) return out;
    XImage* image =
        XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(w),
                  static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return out;
    out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Pixel (i, j) lands at index j * w + i.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(XGetPixel(image, i, j) & 0xffffff);
    XDestroyImage(image);
    return out;
}
