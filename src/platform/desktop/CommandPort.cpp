#include "platform/CommandPort.h"

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, as the page's port keeps it
bool CommandPort::Open(Handler /*handler*/) {
    return false;
}
