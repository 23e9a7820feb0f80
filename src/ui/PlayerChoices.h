// The player's own choices beyond the volumes, kept in the settings store and applied at once:
// a relaxed pace (orders never time out), the text size, calm motion (no ambient motion, cuts
// instead of slides, no shake) and how much of the recipe the order ticket shows. Read often (a
// frame may ask several times), so the values are held in memory and written through to the
// store on a change; a different store (a new run, a test's data folder) is read afresh, and so
// is the store at every scene start.
#pragma once

class SettingsStore;

class PlayerChoices {
public:
    static constexpr const char* kPaceKey = "sPace";          // 1: relaxed
    static constexpr const char* kTextSizeKey = "sTextSize";  // 0 normal, 1 large, 2 larger
    static constexpr const char* kCalmKey = "sCalm";          // 1: calm motion
    static constexpr const char* kTicketHelpKey = "sTicketHelp";

    enum class TicketHelp {
        Auto = 0,    // the recipe in full until the drink's bronze medal, then on a press
        Always = 1,  // always in full
        Never = 2,   // only the drink's name
    };
    static constexpr int kTextSizes = 3;
    static constexpr int kTicketHelpModes = 3;

    static bool RelaxedPace();
    static void SetRelaxedPace(bool on);
    // 0 normal, 1 large, 2 larger.
    static int TextSize();
    static void SetTextSize(int size);
    // The factor every text is laid out at for a text size: 1, 1.25, 1.5.
    static float TextScaleFor(int size);
    static bool CalmMotion();
    static void SetCalmMotion(bool on);
    static TicketHelp TicketHelpMode();
    static void SetTicketHelpMode(TicketHelp mode);

    // At a scene's start: the choices read from the store again, and the text scale set to the
    // stored text size.
    static void Reload();
};
