#include "platform/CommandPort.h"

bool CommandPort::Open(Handler /*handler*/) {
    return false;
}
