// The record-type bytes of [MS-NRBF], shared by the reader and the writer.
#pragma once

#include <cstdint>

namespace NrbfRecord {

inline constexpr std::uint8_t SerializedStreamHeader = 0;
// An earlier object's id follows the record's own id and stands in for names and types.
inline constexpr std::uint8_t ClassWithId = 1;
inline constexpr std::uint8_t SystemClassWithMembers = 2;
inline constexpr std::uint8_t ClassWithMembers = 3;
inline constexpr std::uint8_t SystemClassWithMembersAndTypes = 4;
inline constexpr std::uint8_t ClassWithMembersAndTypes = 5;
inline constexpr std::uint8_t BinaryObjectString = 6;
inline constexpr std::uint8_t BinaryArray = 7;
inline constexpr std::uint8_t MemberPrimitiveTyped = 8;
inline constexpr std::uint8_t MemberReference = 9;
inline constexpr std::uint8_t ObjectNull = 10;
inline constexpr std::uint8_t MessageEnd = 11;
inline constexpr std::uint8_t BinaryLibrary = 12;
// The run length follows in one byte, so it ends at 255.
inline constexpr std::uint8_t ObjectNullMultiple256 = 13;
// The run length follows as a four-byte integer.
inline constexpr std::uint8_t ObjectNullMultiple = 14;
inline constexpr std::uint8_t ArraySinglePrimitive = 15;
inline constexpr std::uint8_t ArraySingleObject = 16;
// NrbfReader compares against this value to tell unknown types from refused ones, so a higher type
// needs that test changed.
inline constexpr std::uint8_t ArraySingleString = 17;

}  // namespace NrbfRecord
