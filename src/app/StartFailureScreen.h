// What a windowed player sees when the game cannot start (its store cannot be opened): the
// system's message box, or where the system has none to show, the game's own window with the
// message and a button that ends the run.
#pragma once

#include <string>

class StartFailureScreen {
public:
    // The texts, in the player's language; `detail` is the cause as the log names it.
    struct Message {
        std::string lead;
        std::string hint;
        std::string detail;
        std::string quit;
    };

    // Shows `message` and returns once the player has closed it.
    static void Show(const Message& message);

private:
    // The message in a window of the game's own; false with *error when none can be opened.
    static bool ShowInWindow(const Message& message, std::string* error);
    static void Build(const Message& message);
};
