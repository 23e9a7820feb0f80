// The factor every text label is laid out at, above its own font size: the player's text size
// (1 normal, 1.25 large, 1.5 larger). A change bumps the generation, so every label lays itself
// out again on its next draw.
#pragma once

class TextScale {
public:
    static float Factor();
    static void Set(float factor);
    // Counts the changes; a label compares it with the one it was laid out at.
    static unsigned Generation();
};
