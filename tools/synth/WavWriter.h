// Writes a Signal as a mono 16-bit PCM RIFF/WAVE file.
#pragma once

#include <string>

class Signal;

class WavWriter {
public:
    // False (with the reason in `error`) when the file cannot be written.
    static bool Write(const std::string& path, const Signal& signal, std::string& error);
};
