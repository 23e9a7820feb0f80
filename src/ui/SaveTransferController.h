// The save as a travelling text code, in the settings panel: a button that gives the save's code
// (copied for the player to keep) and a button that takes a code, checks it as a loaded save is
// checked, asks for confirmation and then replaces the save, keeping the old one aside. The code
// comes from the device's clipboard, which a page reads asynchronously (or through a field the
// player pastes into): meanwhile the paste button says it is reading and takes no second tap.
// Its buttons are built as children of the object it sits on (the settings panel's
// "SaveTransfer" row) when it wakes.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/ClipboardReader.h"

class Button;
class SaveData;

class SaveTransferController : public Behaviour {
public:
    static constexpr const char* kExportName = "Btn_SaveExport";
    static constexpr const char* kImportName = "Btn_SaveImport";
    // The confirmation's popup copy.
    static constexpr const char* kAskName = "Confirm_SaveImport";

    void Awake() override;
    // The panel closed (or the scene went) under a read: the read is dropped, the field with it.
    void OnDisable() override;

    // The save's code onto the clipboard, and a word that it is there.
    void Export();
    // The clipboard's code, once the device gives it: refused with its reason, or asked about
    // and then taken. Nothing while a read is going.
    void Import();

private:
    // Reads the clipboard, waiting for the device where it answers later, and opens the code.
    Routine Paste();
    // `code` checked as a loaded save is checked, then asked about.
    void Open(const std::string& code);
    // The paste button as it reads (greyed, "reading") or as it waits for a tap.
    void ShowReading(bool reading);
    // Replaces the save with `incoming` (stored as `text`) and starts again from the title.
    static void Take(std::unique_ptr<SaveData> incoming, const std::string& text);

    ClipboardReader m_reader;
    Ref<Button> m_import;
};
