// Kept apart from the popups themselves: it is the one place they need the language table.
#include <string>

#include "engine/Log.h"
#include "ui/AlertMngr.h"
#include "ui/LangMngr.h"

namespace {

void Notice(int langKey, NoticeLook look) {
    if (AlertMngr* alerts = AlertMngr::Instance())
        alerts->ShowAlert(LangMngr::Get(langKey), Alert::ERROR, look);
    else
        Log::Debug("AlertMngr: no popups in this scene for key " + std::to_string(langKey));
}

}  // namespace

void AlertMngr::Error(int langKey) {
    Notice(langKey, NoticeLook::Warning);
}

void AlertMngr::Success(int langKey) {
    Notice(langKey, NoticeLook::Success);
}
