/*
 * The desktop answer is a constant: audio opens on a worker.
 */
#include "platform/AudioDevice.h"

bool AudioOpensOnAWorker() {
    return true;
}
