// The game's type scale: the few sizes every label comes in, by what the text is for, so the same
// kind of text reads the same on every screen. Sizes are canvas units at text size 1; a label lays
// out at its size times TextScale::Factor(). Lettering that is part of a picture (the logo, the
// grade stamp's letter, the day banner) stands above the scale and keeps its own size.
#pragma once

enum class TextRole { Title, Heading, Body, Button, Caption };

class TypeScale {
public:
    static constexpr float kTitle = 56.f;
    static constexpr float kHeading = 42.f;
    static constexpr float kBody = 32.f;
    static constexpr float kButton = 36.f;
    // The smallest text of the game: a label wraps and then shrinks to fit, never below this.
    static constexpr float kCaption = 24.f;
    // Sizes above this are lettering, not text.
    static constexpr float kLettering = 72.f;

    static float Size(TextRole role);
    // The role a size asked for stands nearest to (by ratio); buttons are named, never guessed.
    static TextRole RoleOf(float fontSize);
    static bool Lettering(float fontSize) { return fontSize > kLettering; }
};
