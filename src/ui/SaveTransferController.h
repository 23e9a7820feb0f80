// The save as a travelling text code, in the settings panel: a button that gives the save's code
// (copied for the player to keep) and a button that takes a code, checks it as a loaded save is
// checked, asks for confirmation and then replaces the save, keeping the old one aside. Its
// buttons are built as children of the object it sits on (the settings panel's "SaveTransfer"
// row) when it wakes.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

class SaveData;

class SaveTransferController : public Behaviour {
public:
    static constexpr const char* kExportName = "Btn_SaveExport";
    static constexpr const char* kImportName = "Btn_SaveImport";
    // The confirmation's popup copy.
    static constexpr const char* kAskName = "Confirm_SaveImport";

    void Awake() override;

    // The save's code onto the clipboard, and a word that it is there.
    void Export();
    // The clipboard's code: refused with its reason, or asked about and then taken.
    void Import();

private:
    // Replaces the save with `incoming` (stored as `text`) and starts again from the title.
    static void Take(std::unique_ptr<SaveData> incoming, const std::string& text);
};
