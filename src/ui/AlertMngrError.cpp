// Kept apart from the popups themselves: it is the one place they need the language table.
#include <string>

#include "engine/Log.h"
#include "ui/AlertMngr.h"
#include "ui/LangMngr.h"

void AlertMngr::Error(int langKey) {
    if (AlertMngr* alerts = Instance())
        alerts->ShowAlert(LangMngr::Get(langKey), Alert::ERROR);
    else
        Log::Debug("AlertMngr: no popups in this scene for key " + std::to_string(langKey));
}
