/*
 * Asks the clipboard's owner for its text through the X selection exchange: a conversion request
 * naming a property on a window made here, a wait for the owner's SelectionNotify, then a read of
 * that property. The connection and window last for one call.
 */
#include "tests/e2e/XClipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <climits>

std::optional<std::string> ReadXClipboard(const std::string& display, int waitMs) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return std::nullopt;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom into = XInternAtom(d, "DAYBREW_TEST_CLIPBOARD", False);
    std::optional<std::string> text;
    if (XGetSelectionOwner(d, clipboard) != None) {
        XConvertSelection(d, clipboard, utf8, into, w, CurrentTime);
        XFlush(d);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        bool answered = false;
        while (!answered && std::chrono::steady_clock::now() < until) {
            // XNextEvent blocks on an empty queue, so it is called only when something is pending;
            // otherwise an owner that never answers would hold the call past `waitMs`.
            if (XPending(d) == 0) {
                usleep(10000);
                continue;
            }
            XEvent event;
            XNextEvent(d, &event);
            if (event.type != SelectionNotify) continue;
            answered = true;
            // A property of None means the owner refused the conversion, so `text` stays without a
            // value.
            if (event.xselection.property == None) break;
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // The length is asked in 32-bit units, hence LONG_MAX / 4; `count` comes back in items
            // of `format` bits.
            if (XGetWindowProperty(d, w, into, 0, LONG_MAX / 4, False, AnyPropertyType, &type,
                                   &format, &count, &after, &data) == Success &&
                data) {
                text = std::string(reinterpret_cast<const char*>(data), count);
                XFree(data);
            }
        }
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return text;
}
