#include "platform/ClipboardReader.h"

#include "platform/Device.h"

// SDL's clipboard is the desktop's own and answers at once: no read is ever left going.
struct ClipboardReader::Pending {};

ClipboardReader::ClipboardReader() = default;
ClipboardReader::~ClipboardReader() = default;

void ClipboardReader::Start(const FieldTexts& /*texts*/) {
    Finish(Status::Done, Device::ClipboardText());
}

void ClipboardReader::Cancel() {
    if (m_status == Status::Reading) m_status = Status::Idle;
}
