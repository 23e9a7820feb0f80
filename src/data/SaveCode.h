// The save as a short text that travels: the save's own record bytes, deflated (against the
// records of a new player's save, which name the same types), with their length, their CRC-32
// and a CRC-32 of the whole, in Crockford's Base32 so that it survives a clipboard, a chat
// message or a hand.
//   bytes: version (1) | record length (4, little-endian) | CRC-32 of the records (4) |
//          deflate stream | CRC-32 of the rest (4)
// The first version's codes lack the records' CRC-32 and are read as before.
// Reading trusts nothing: the text's length, its characters, the check, the version and the
// length the code claims are each refused with their own reason before anything is inflated,
// and what inflates must match the records' check (a stream packed against another build's
// dictionary inflates whole to other bytes).
#pragma once

#include "data/SaveData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SaveCode {
public:
    static constexpr std::uint8_t kVersion = 2;
    // Far beyond any save (a late game's code is a few thousand characters).
    static constexpr std::size_t kMaxChars = std::size_t{32} * 1024;
    static constexpr std::uint32_t kMaxRecordBytes = 1u << 20;

    enum class Failure {
        None,
        Empty,         // nothing there
        BadCharacter,  // a character no code has
        TooLong,       // longer than any code
        Damaged,       // the check or the stream does not hold
        OtherVersion,  // written by another version of the game
        Unreadable,    // whole, but what it holds is not a save this game reads
    };

    struct Opened {
        Failure failure = Failure::None;
        std::string detail;                 // for the log
        std::vector<std::uint8_t> records;  // the save's record bytes, when no failure
    };

    // Empty when the records could not be packed.
    static std::string Make(const SaveData& save);
    static Opened Open(const std::string& code);

    // The language key of the message that tells the player what went wrong.
    static int MessageKey(Failure failure);
};
