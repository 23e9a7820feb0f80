// The screen of an X server as a test reads it back (kept apart: Xlib's macros clash with
// GoogleTest's names).
#pragma once

#include <string>
#include <vector>

class XScreen {
public:
    XScreen() = default;
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool Open(const std::string& display);
    // Lets go of the server; before it goes, or Xlib ends the whole process.
    void Close();
    // How many pixels of the rectangle are within a few steps of 0xrrggbb in each channel; -1
    // when the screen cannot be read.
    int CountColour(int x, int y, int w, int h, unsigned long rgb) const;
    // The rectangle's pixels as 0xrrggbb, row by row; empty when the screen cannot be read.
    std::vector<unsigned long> Pixels(int x, int y, int w, int h) const;

private:
    struct _XDisplay* m_display = nullptr;  // NOLINT(bugprone-reserved-identifier): Xlib's name
};
