// Plays a day's journal again in a run: puts the store, the random sources, the clock and the
// screen back where the day started, builds the game scene as the day did, feeds every frame its
// recorded length and input, and compares what the day ends as with what the journal says.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/DayJournal.h"

class App;

class JournalPlayer {
public:
    struct Outcome {
        std::uint32_t frames = 0;
        bool saveMatches = false;
        bool stateMatches = false;
        std::string state;  // the driver's state at the end, as JSON
        // The state's fields that ended otherwise than the journal says.
        std::vector<std::string> differing;
        bool Matches() const { return saveMatches && stateMatches; }
    };

    // How long the title may take to have its catalog, in real time.
    static constexpr int kCatalogWaitSeconds = 20;

    // Null, with *error, when the journal cannot be played in this run (another catalog, a
    // store that refuses the writes, no catalog in time).
    static std::optional<Outcome> Play(App& app, const DayJournal& journal, std::string* error);

    // Writes the journal's starting store over `store`: every other key goes (but the journal's
    // own). False when the store refused.
    static bool PutStore(SettingsStore& store, const DayJournal& journal);
};
