// The save's travelling code: what goes in comes out byte for byte, whatever a clipboard or a
// hand does to its case, spacing and hyphens.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "data/SaveCode.h"
#include "data/SaveDataCodec.h"
#include "formats/Base32.h"
#include "formats/Crc32.h"
#include "platform/Deflate.h"
#include "tests/support/SaveFixtures.h"

namespace {

SaveData NewPlayer() {
    SaveData save;
    save.Init();
    return save;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A code laid out as this build lays it out (or as the first version did, without the records'
// check), packed against `dictionary`: with another new player's records, what a build whose new
// player starts otherwise hands over.
std::string PackedAgainst(const std::vector<std::uint8_t>& records,
                          const std::vector<std::uint8_t>& dictionary,
                          std::uint8_t version = SaveCode::kVersion) {
    std::vector<std::uint8_t> bytes = {version};
    PutU32(bytes, static_cast<std::uint32_t>(records.size()));
    if (version == SaveCode::kVersion) PutU32(bytes, Crc32::Of(records));
    const std::vector<std::uint8_t> packed = Deflate::Compress(records, dictionary);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    PutU32(bytes, Crc32::Of(bytes));
    return Base32::Encode(bytes);
}

TEST(SaveCode, GivesBackTheSavesOwnRecordsHoweverTheCodeIsWrittenOut) {
    struct Case {
        const char* name;
        SaveData save;
    };
    const Case saves[] = {{"a new player", NewPlayer()}, {"a late game", LateGameSave()}};
    for (const Case& c : saves) {
        SCOPED_TRACE(c.name);
        const std::string code = SaveCode::Make(c.save);
        std::string handwritten;
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (i > 0 && i % 5 == 0) handwritten += i % 40 == 0 ? "\n" : "-";
            const char ch = code[i];
            handwritten += ch == '0' ? 'o' : ch == '1' ? 'l' : static_cast<char>(std::tolower(ch));
        }
        for (const std::string& text : {code, handwritten}) {
            const SaveCode::Opened opened = SaveCode::Open(text);
            ASSERT_EQ(opened.failure, SaveCode::Failure::None) << opened.detail;
            EXPECT_EQ(opened.records, SaveDataCodec::ToRecords(c.save));
        }
        EXPECT_LT(code.size(), SaveDataCodec::ToText(c.save).size() / 4)
            << "far shorter than the stored text";
    }
}

TEST(SaveCode, ACodePackedAgainstAnotherNewPlayersSaveIsRefusedNotReadAsAnotherSave) {
    // Their new player starts with other money, so their dictionary differs in those bytes, and
    // the café they send still has them: the stream copies them from the dictionary.
    SaveData theirs = NewPlayer();
    theirs.money = 777;
    SaveData sent = theirs;
    sent.day = 3;
    const std::vector<std::uint8_t> records = SaveDataCodec::ToRecords(sent);
    const SaveCode::Opened opened =
        SaveCode::Open(PackedAgainst(records, SaveDataCodec::ToRecords(theirs)));
    EXPECT_EQ(opened.failure, SaveCode::Failure::Damaged)
        << "read as a save of " << SaveDataCodec::FromBytes(opened.records).money << " coins";
}

// A code copied before the records carried their own check still opens to its café.
TEST(SaveCode, AFirstVersionCodeStillOpens) {
    const SaveData late = LateGameSave();
    const std::vector<std::uint8_t> records = SaveDataCodec::ToRecords(late);
    const SaveCode::Opened opened =
        SaveCode::Open(PackedAgainst(records, SaveDataCodec::ToRecords(NewPlayer()), 1));
    ASSERT_EQ(opened.failure, SaveCode::Failure::None) << opened.detail;
    EXPECT_EQ(opened.records, records);
}

}  // namespace
