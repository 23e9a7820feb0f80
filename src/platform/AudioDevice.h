// What the audio layer asks of the machine before it opens the device (private to the platform
// layer).
#pragma once

// Whether the device may be opened on a worker thread while the first scene is built. A page's
// audio belongs to the browser's main thread (its audio context cannot be made in a worker).
bool AudioOpensOnAWorker();
