// The save's travelling code: what goes in comes out byte for byte, whatever a clipboard or a
// hand does to its case, spacing and hyphens.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "data/SaveCode.h"
#include "data/SaveDataCodec.h"
#include "tests/support/SaveFixtures.h"

namespace {

SaveData NewPlayer() {
    SaveData save;
    save.Init();
    return save;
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

}  // namespace
