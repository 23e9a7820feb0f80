#include "data/SaveCode.h"

#include "data/SaveDataCodec.h"
#include "formats/Base32.h"
#include "formats/Crc32.h"
#include "platform/Deflate.h"

namespace {

constexpr std::size_t kHeader = 9;   // version, record length and the records' CRC-32
constexpr std::size_t kTrailer = 4;  // CRC-32
// The first codes carried no check of their records (version and length alone): they were
// packed against the same new player's records as this build's, and are still read.
constexpr std::uint8_t kFirstVersion = 1;
constexpr std::size_t kFirstHeader = 5;

// The records of a new player's save: every code shares their type names and most of their
// shape, so the stream refers back to them instead of spelling them out.
const std::vector<std::uint8_t>& Dictionary() {
    static const std::vector<std::uint8_t> dictionary = [] {
        SaveData fresh;
        fresh.Init();
        return SaveDataCodec::ToRecords(fresh);
    }();
    return dictionary;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

SaveCode::Opened Refused(SaveCode::Failure failure, std::string detail) {
    SaveCode::Opened opened;
    opened.failure = failure;
    opened.detail = std::move(detail);
    return opened;
}

}  // namespace

std::string SaveCode::Make(const SaveData& save) {
    const std::vector<std::uint8_t> records = SaveDataCodec::ToRecords(save);
    std::vector<std::uint8_t> bytes = {kVersion};
    PutU32(bytes, static_cast<std::uint32_t>(records.size()));
    PutU32(bytes, Crc32::Of(records));
    const std::vector<std::uint8_t> packed = Deflate::Compress(records, Dictionary());
    // No code rather than one that opens as damaged: the export says it could not copy.
    if (packed.empty()) return {};
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    PutU32(bytes, Crc32::Of(bytes));
    return Base32::Encode(bytes);
}

SaveCode::Opened SaveCode::Open(const std::string& code) {
    bool any = false;
    for (const char c : code)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') any = true;
    if (!any) return Refused(Failure::Empty, "no code");
    if (code.size() > kMaxChars)
        return Refused(Failure::TooLong, std::to_string(code.size()) + " characters");

    std::vector<std::uint8_t> bytes;
    try {
        bytes = Base32::Decode(code);
    } catch (const Base32Error& e) {
        const bool inside = e.offset() < code.size();
        return Refused(inside ? Failure::BadCharacter : Failure::Damaged,
                       std::string(e.what()) + " at " + std::to_string(e.offset()));
    }
    if (bytes.size() < kFirstHeader + kTrailer) return Refused(Failure::Damaged, "too short");
    const std::size_t body = bytes.size() - kTrailer;
    if (Crc32::Of(std::span(bytes.data(), body)) != GetU32(bytes.data() + body))
        return Refused(Failure::Damaged, "the check does not match");
    if (bytes[0] != kVersion && bytes[0] != kFirstVersion)
        return Refused(Failure::OtherVersion, "version " + std::to_string(bytes[0]));
    const bool checked = bytes[0] == kVersion;
    const std::size_t header = checked ? kHeader : kFirstHeader;
    if (body < header) return Refused(Failure::Damaged, "too short");
    const std::uint32_t size = GetU32(bytes.data() + 1);
    if (size > kMaxRecordBytes)
        return Refused(Failure::Unreadable, "it claims " + std::to_string(size) + " bytes");

    auto records =
        Deflate::Inflate(std::span(bytes.data() + header, body - header), size, Dictionary());
    if (!records) return Refused(Failure::Damaged, "the stream does not inflate whole");
    // A stream packed against another dictionary (another build's new player) inflates just as
    // whole, to other bytes: only the records' own check tells them apart.
    if (checked && Crc32::Of(*records) != GetU32(bytes.data() + 5))
        return Refused(Failure::Damaged, "the records do not match their check");
    Opened opened;
    opened.records = std::move(*records);
    return opened;
}

int SaveCode::MessageKey(Failure failure) {
    switch (failure) {
        case Failure::Empty:
            return 825;
        case Failure::BadCharacter:
            return 826;
        case Failure::TooLong:
            return 827;
        case Failure::Damaged:
            return 828;
        case Failure::OtherVersion:
            return 829;
        case Failure::Unreadable:
        case Failure::None:
            break;
    }
    return 830;
}
