// The save as a travelling text code, in the settings panel: a button that gives the save's code
// (copied for the player to keep) and a button that takes a code, checks it as a loaded save is
// checked, asks for confirmation and then replaces the save, keeping the old one aside. Its
// buttons are built as children of the object it sits on (the settings panel's "SaveTransfer"
// row) when it wakes.
#pragma once

#include "engine/Component.h"

class SaveTransferController : public Behaviour {
public:
    void Awake() override;
};
