/*
 * Covers the player's progress from its rules in memory to its life on disk. The SaveData tests
 * check the starting state and the weights that steer orders; the codec tests check that a save
 * survives the trip through object graph, bytes and Base64 text, and that a wrong graph is
 * refused. The DataReader tests then run against a real store in a temporary folder, where "data"
 * holds the current save and "data.good" the last one known to be readable. DataReader, the linked
 * menu and the notices are static state, so tests must attach, forget and clear them in the right
 * order.
 */
#include "data/DataReader.h"
#include "data/PlayerNotices.h"
#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "formats/Base64.h"
#include "formats/NrbfError.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"
#include "platform/SettingsStore.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/SaveFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// A form exists when its recipe list isn't empty, so the two flags decide which weight keys the
// item can get.
Coffee Item(std::int32_t no, float weight, bool hot, bool ice) {
    Coffee c;
    c.no = no;
    c.weight = weight;
    if (hot) c.listHot = {Ingredients::COFFEE, Ingredients::WATER};
    if (ice) c.listIce = {Ingredients::ICE, Ingredients::COFFEE, Ingredients::WATER};
    return c;
}

// The weights are picked for rounding: 0.125 and 0.375 are exact in binary and lie halfway between
// two hundredths, while 0.1f is slightly off once widened to double.
CatalogMap<std::int32_t, Coffee> Menu() {
    CatalogMap<std::int32_t, Coffee> menu;
    menu.Add(1000, Item(1000, 1.5f, true, false));
    menu.Add(1001, Item(1001, 0.125f, false, true));
    menu.Add(1002, Item(1002, 0.375f, true, true));
    menu.Add(2005, Item(2005, 2.0f, true, true));
    menu.Add(2006, Item(2006, 0.1f, true, false));
    return menu;
}

SaveData Fresh() {
    SaveData d;
    d.Init();
    return d;
}

SaveData LateGame() {
    return LateGameSave();
}

TEST(SaveData, NewPlayerHasTheStartingProgressInOrder) {
    const SaveData d = Fresh();
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.money, 0);
    EXPECT_FALSE(d.isClear);
    EXPECT_EQ(d.coffeeList, (std::vector<std::int32_t>{1000, 1001, 1002}));
    EXPECT_EQ(d.ingrList, (std::vector<std::int32_t>{35}));
    EXPECT_TRUE(d.decoList.empty());
    using P = std::pair<std::int32_t, std::int32_t>;
    // Copied into a vector of pairs so that the order of the entries is compared along with their
    // values.
    EXPECT_EQ(std::vector<P>(d.cntDic.begin(), d.cntDic.end()),
              (std::vector<P>{{1000, 0}, {1001, 0}, {1002, 0}}));
    EXPECT_EQ(std::vector<P>(d.toolDic.begin(), d.toolDic.end()),
              (std::vector<P>{{100, 1}, {101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}}));
    using W = std::pair<std::int32_t, double>;
    // Key 1102 is the iced form of 1002: the item's number plus 100. The other two starting drinks
    // have no such key.
    EXPECT_EQ(std::vector<W>(d.weightDic.begin(), d.weightDic.end()),
              (std::vector<W>{{1000, 10}, {1001, 10}, {1002, 10}, {1102, 10}}));
}

TEST(SaveData, AddCntRefusesAKeyItHas) {
    SaveData d = Fresh();
    EXPECT_TRUE(d.AddCnt(2005));
    EXPECT_EQ(d.cntDic.At(2005), 0);
    // A count other than 0 is needed here, or a second AddCnt that reset the entry would go
    // unnoticed.
    d.cntDic.At(2005) = 7;
    EXPECT_FALSE(d.AddCnt(2005));
    EXPECT_EQ(d.cntDic.At(2005), 7);
}

TEST(SaveData, AddWeightRoundsToTwoDecimalsTiesToEven) {
    const auto menu = Menu();
    // A weight of 0 stands for the catalog's own weight. The value is scaled by 100, rounded to an
    // even integer on a tie and scaled back: 0.125 becomes 12.5, then 12, then 0.12, while 0.375
    // becomes 37.5, then 38, then 0.38.
    const struct {
        std::int32_t no;
        double w;
        double stored;
        bool iced;
    } cases[] = {
        {1001, 0, 0.12, false},  // catalog 0.125: the tie goes to the even 2
        {1002, 0, 0.38, true},   // catalog 0.375: the tie goes to the even 8
        {1000, 0, 1.5, false},     {2006, 0, 0.1, false},  // 0.1f widens to 0.10000000149...
        {2005, 100, 100, true},                            // the shop's purchase weight
        {2005, 2.345, 2.35, true},  // not a tie in binary: 2.345 is a little above
        {2005, 0.005, 0, true},     // scaled by 100 it is the tie 0.5 exactly, as the runtime's
        {2005, 1.005, 1, true},     // rounding has it too
        {2005, 0.015, 0.02, true},
    };
    for (const auto& c : cases) {
        // Init isn't called, so the dictionary starts empty and the count below shows exactly
        // which keys were added.
        SaveData d;
        EXPECT_TRUE(d.AddWeight(c.no, c.w, menu));
        ASSERT_NE(d.weightDic.Find(c.no), nullptr) << c.no;
        EXPECT_EQ(*d.weightDic.Find(c.no), c.stored) << c.no << " " << c.w;
        // The iced key is added when an item has both forms. Item 1001 has an iced recipe alone
        // and so is kept under its plain number, without a key 1101.
        EXPECT_EQ(d.weightDic.ContainsKey(c.no + 100), c.iced) << c.no;
        if (c.iced) {
            EXPECT_EQ(*d.weightDic.Find(c.no + 100), c.stored);
        }
        EXPECT_EQ(d.weightDic.Count(), c.iced ? 2u : 1u);
    }
}

TEST(SaveData, AddWeightReadsTheLinkedCatalogAndRefusesKnownKeys) {
    const auto menu = Menu();
    SaveData d = Fresh();
    // The menu is a static link used by the overloads that take no menu. With nothing linked,
    // AddWeight throws instead of adding a weight it can't look up.
    SaveData::SetMenu(nullptr);
    EXPECT_THROW(d.AddWeight(2005), std::out_of_range);
    SaveData::SetMenu(&menu);
    EXPECT_TRUE(d.AddWeight(2005, 100));
    // The first call added 2005, so the repeat is refused and reports false; a number missing from
    // the catalog throws instead.
    EXPECT_FALSE(d.AddWeight(2005, 100));
    EXPECT_FALSE(d.AddWeight(1002)) << "1002 is owned already";
    EXPECT_EQ(d.weightDic.At(1002), 10);
    EXPECT_THROW(d.AddWeight(3999), std::out_of_range) << "not in the catalog";
    // The link is a plain pointer to the local menu, so it must be taken back before that menu
    // goes out of scope.
    SaveData::SetMenu(nullptr);
}

TEST(SaveData, SetWeightDicRaisesEveryOtherKeyByItsItemsRoundedWeight) {
    const auto menu = Menu();
    SaveData d = Fresh();
    // The key passed in is the one left alone. It is matched as a key and not as an item, so 1002
    // still grows although 1102 belongs to the same drink.
    d.SetWeightDic(1102, menu);
    EXPECT_EQ(d.weightDic.At(1000), 10 + 1.5);
    // The rise is the rounded 0.12 and not the catalog's 0.125, so weights grow in whole
    // hundredths.
    EXPECT_EQ(d.weightDic.At(1001), 10 + 0.12);
    EXPECT_EQ(d.weightDic.At(1002), 10 + 0.38);
    EXPECT_EQ(d.weightDic.At(1102), 10);

    d = Fresh();
    d.weightDic.At(1002) = 0;  // the order routine zeroes the chosen key first
    d.SetWeightDic(1002, menu);
    EXPECT_EQ(d.weightDic.At(1002), 0);
    EXPECT_EQ(d.weightDic.At(1102), 10 + 0.38) << "the iced key grows by item 1002's weight";
    EXPECT_EQ(d.weightDic.At(1000), 10 + 1.5);
    // Raising the weights must not reorder or add entries, because the order of the keys is part
    // of what is saved.
    EXPECT_EQ(d.weightDic.Keys(), (std::vector<std::int32_t>{1000, 1001, 1002, 1102}));
}

TEST(SaveData, DictionaryListsFollowTheHooks) {
    // The entries live in the dictionary, and the two parallel lists are their stored form.
    // OnBeforeSerialize fills the lists and OnAfterDeserialize rebuilds the entries from them, so
    // each hook must run on its own side of the trip.
    SerializeDictionary<std::int32_t, std::int32_t> dic;
    dic.Add(5, 50);
    dic.Add(3, 30);
    dic.OnBeforeSerialize();
    // Key 5 was added before 3 and stays first: the lists keep insertion order and aren't sorted.
    EXPECT_EQ(dic.keys, (std::vector<std::int32_t>{5, 3}));
    EXPECT_EQ(dic.values, (std::vector<std::int32_t>{50, 30}));
    SerializeDictionary<std::int32_t, std::int32_t> back;
    back.keys = dic.keys;
    back.values = dic.values;
    back.OnAfterDeserialize();
    EXPECT_EQ(back, dic);
    EXPECT_NE(Fresh().ToString().find("\"toolDic\":{\"keys\":[100,101,102,103,104,105]"),
              std::string::npos)
        << Fresh().ToString();
}

TEST(SaveDataCodec, RoundTripsEqualListsAndDictionariesInOrder) {
    SaveData empty;  // nothing at all: empty lists, dictionaries that never held an entry
    SaveData extreme = Fresh();
    extreme.day = 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int, and the minus sign would be
    // applied after the literal is read.
    extreme.money = -2147483647 - 1;
    // Negative zero compares equal to zero, so the equality check in the loop can't tell whether
    // the sign survived; signbit at the end does.
    extreme.weightDic.Set(1000, -0.0);
    extreme.weightDic.Set(1001, 1e-300);
    extreme.weightDic.Add(4999, 9.87654321e300);
    // A dictionary that was filled and then emptied, unlike those of the empty save, which were
    // never used.
    extreme.toolDic.Clear();
    for (const SaveData& d : {Fresh(), LateGame(), empty, extreme}) {
        const SaveData back = SaveDataCodec::FromText(SaveDataCodec::ToText(d));
        EXPECT_EQ(back, d) << d.ToString() << "\n" << back.ToString();
        // Order is checked separately, so the test doesn't depend on whether equality of saves
        // takes it into account.
        EXPECT_EQ(back.weightDic.Keys(), d.weightDic.Keys());
        EXPECT_EQ(back.cntDic.Keys(), d.cntDic.Keys());
    }
    const SaveData back = SaveDataCodec::FromText(SaveDataCodec::ToText(extreme));
    EXPECT_TRUE(std::signbit(back.weightDic.At(1000)));
}

TEST(SaveDataCodec, StoresTheWholeBufferAndReadsPastItsZeros) {
    const SaveData d = LateGame();
    const std::string text = SaveDataCodec::ToText(d);
    // rfind with a start of 0 can match nowhere but at the beginning, which makes this a test for
    // the prefix.
    EXPECT_EQ(text.rfind("AAEAAAD/////AQAAAAAAAAAMAgAAA", 0), 0u) << text.substr(0, 40);
    const std::vector<std::uint8_t> bytes = Base64::Decode(text);
    const std::vector<std::uint8_t> records = SaveDataCodec::ToRecords(d);
    ASSERT_GT(bytes.size(), records.size());
    // A power of two has a single bit set, so n & (n - 1) is 0, as in 4096 & 4095. The stored text
    // holds this whole buffer, and not just the records at its start.
    EXPECT_EQ(bytes.size() & (bytes.size() - 1), 0u) << "a power-of-two buffer, " << bytes.size();
    EXPECT_TRUE(std::equal(records.begin(), records.end(), bytes.begin()));
    for (std::size_t i = records.size(); i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
    std::vector<std::uint8_t> longer = bytes;
    // Reading stops at the end of the records, so the amount of zero padding doesn't matter: three
    // times the buffer and no padding at all both give the same save.
    longer.resize(bytes.size() * 3, 0);
    EXPECT_EQ(SaveDataCodec::FromBytes(longer), d);
    EXPECT_EQ(SaveDataCodec::FromBytes(records), d);
}

TEST(SaveDataCodec, WritesTheClassLibraryShapes) {
    // The bytes are read back into a graph, so the checks see what was really written. Members
    // that are objects hold a reference, which Get resolves to the object itself.
    const NrbfGraph g = NrbfReader::Read(SaveDataCodec::ToRecords(LateGame()));
    const NrbfObject& root = g.Get(g.rootId, "");
    const NrbfObject& list = g.Get(root.Member("coffeeList")->ref, "");
    EXPECT_EQ(
        list.classInfo->name.rfind("System.Collections.Generic.List`1[[System.Int32, mscorlib", 0),
        0u);
    const NrbfObject& buffer = g.Get(list.Member("_items")->ref, "");
    EXPECT_EQ(list.Member("_size")->AsInt32(""), 48);
    // The list holds 48 items, but its buffer doubles as it grows: 4, 8, 16, 32, 64.
    EXPECT_EQ(buffer.length, 64u) << "the capacity of a list grown one item at a time";
    const NrbfObject& weights = g.Get(root.Member("weightDic")->ref, "");
    EXPECT_EQ(weights.Member("Version")->AsInt32(""), 71);
    EXPECT_EQ(weights.Member("HashSize")->AsInt32(""), 89);
    EXPECT_EQ(g.Get(weights.Member("Comparer")->ref, "")
                  .classInfo->name.rfind("System.Collections.Generic.GenericEqualityComparer`1", 0),
              0u);
    // A dictionary that is full moves to a prime at least twice its size: 3, 7, 17, 37, 89, 197.
    // That is why the counts come in pairs around each step, such as 7 items in 7 buckets and 8
    // items in 17. An unused dictionary has none.
    const struct {
        std::size_t count;
        std::int32_t buckets;
    } sizes[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {38, 89}, {90, 197}};
    for (const auto& s : sizes)
        EXPECT_EQ(SaveDataCodec::HashSizeFor(s.count), s.buckets) << s.count;
}

// Streams that are well formed but are not a save; each is refused by name.
TEST(SaveDataCodec, RefusesGraphsThatAreNotASave) {
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and get the graph
        // to damage as their argument.
        void (*change)(NrbfGraph&);
        const char* message;
    } cases[] = {
        {"root renamed",
         [](NrbfGraph& g) {
             // The class description is held through a shared pointer, so a changed copy is put in
             // its place; an edit in place would reach any other holder of it.
             auto info = std::make_shared<NrbfClassInfo>(*g.objects[g.rootId].classInfo);
             info->name = "Other";
             g.objects[g.rootId].classInfo = info;
         },
         "not a SaveData"},
        {"member missing",
         [](NrbfGraph& g) {
             auto info = std::make_shared<NrbfClassInfo>(*g.objects[g.rootId].classInfo);
             info->members[8].name = "isDone";
             g.objects[g.rootId].classInfo = info;
         },
         "no member 'isClear'"},
        {"day of another type",
         [](NrbfGraph& g) {
             auto info = std::make_shared<NrbfClassInfo>(*g.objects[g.rootId].classInfo);
             // The declared type and the value are changed together. The stream then stays well
             // formed and the refusal has to come from the check of the save's own types.
             info->members[0].primitive = NrbfPrimitive::Double;
             g.objects[g.rootId].classInfo = info;
             g.objects[g.rootId].values[0] = NrbfValue::Double(1);
         },
         "SaveData.day: expected an Int32"},
        {"list size past its buffer",
         [](NrbfGraph& g) {
             // A new player's list has three items in a buffer of four, so a size of 5 is the
             // smallest that no longer fits.
             g.objects[g.objects[g.rootId].values[2].ref].values[1] = NrbfValue::Int32(5);
         },
         "does not fit its buffer"},
        {"repeated key",
         [](NrbfGraph& g) {
             // The path runs from the root to the tool dictionary, to its array of pairs, to the
             // second pair and its key. Turning 101 into 100 repeats the first key.
             NrbfObject& dic = g.objects[g.objects[g.rootId].values[6].ref];
             NrbfObject& pairs = g.objects[dic.values[3].ref];
             g.objects[pairs.values[1].ref].values[0] = NrbfValue::Int32(100);
         },
         "repeats key 100"},
        {"list is a dictionary",
         [](NrbfGraph& g) { g.objects[g.rootId].values[2] = g.objects[g.rootId].values[6]; },
         "not a list"},
    };
    for (const auto& c : cases) {
        // Each case starts from a graph of its own, so the damage done by one can't carry over
        // into the next.
        NrbfGraph g = SaveDataCodec::ToGraph(Fresh());
        c.change(g);
        try {
            SaveDataCodec::FromBytes(NrbfWriter::Write(g));
            // Reached when nothing was thrown. An exception of another type isn't caught here and
            // fails the test as well.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(SaveDataCodec, AcceptsNullListsAndDictionaries) {
    NrbfGraph g = SaveDataCodec::ToGraph(LateGame());
    // A null reference is read as an empty collection and not as damage, and the members next to
    // it still load.
    g.objects[g.rootId].values[4] = NrbfValue::Null();
    g.objects[g.rootId].values[7] = NrbfValue::Null();
    const SaveData d = SaveDataCodec::FromBytes(NrbfWriter::Write(g));
    EXPECT_TRUE(d.decoList.empty());
    EXPECT_TRUE(d.cntDic.Empty());
    EXPECT_EQ(d.coffeeList, LateGame().coffeeList);
}

// A real store file in a fresh folder, handed to DataReader.
class DataReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reopen();
        // Drops a record that an earlier test may have loaded, so the first GetData of this test
        // reads the new store.
        DataReader::Forget();
    }
    void TearDown() override {
        // DataReader holds a bare pointer to the fixture's store, so it must let go before the
        // members are destroyed.
        DataReader::UseStore(nullptr);
        DataReader::Forget();
    }
    // The order matters: DataReader is detached first, then the old store is closed, and after
    // that the same folder is opened again. Otherwise DataReader would point at a destroyed store,
    // or two stores would have one file open.
    void Reopen() {
        DataReader::UseStore(nullptr);
        m_store.reset();
        std::string error;
        m_store = SettingsStore::Open(m_dir.path(), &error);
        ASSERT_NE(m_store, nullptr) << error;
        DataReader::UseStore(m_store.get());
    }
    // A new run: the record is read from the file again.
    SaveData& Restart() {
        Reopen();
        // Reopening the store alone leaves the loaded record in memory; forgetting it makes
        // GetData read the file. References obtained from GetData before this point shouldn't be
        // used afterwards.
        DataReader::Forget();
        return DataReader::GetData();
    }
    SettingsStore& store() { return *m_store; }

    // Declared before the store, so it is destroyed after it and the folder outlives the open
    // file.
    TempDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
};

TEST_F(DataReaderTest, FirstRunStoresTheNewPlayerAtOnce) {
    EXPECT_FALSE(store().HasKey("data"));
    // Asking for the data is enough to write it: with no stored save, GetData creates the new
    // player and stores both copies without a call to Save.
    EXPECT_EQ(DataReader::GetData(), Fresh());
    EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data")), Fresh());
    EXPECT_EQ(store().GetString("data.good"), store().GetString("data"));
    // Later calls return the same object, so changes made through one reference are what Save
    // writes.
    EXPECT_EQ(&DataReader::GetData(), &DataReader::GetData());
}

TEST_F(DataReaderTest, SavedProgressComesBackInTheNextRun) {
    SaveData& d = DataReader::GetData();
    d = LateGame();
    ASSERT_TRUE(DataReader::Save());
    EXPECT_EQ(Restart(), LateGame());
    EXPECT_EQ(DataReader::LoadProblem(), "");
}

TEST_F(DataReaderTest, ClearingOnPurposeStartsANewPlayerWithoutANotice) {
    DataReader::GetData() = LateGame();
    ASSERT_TRUE(DataReader::Save());
    ASSERT_TRUE(DataReader::ClearStored());
    // If the good copy stayed, the next run would take the missing save for damage and bring the
    // old progress back.
    EXPECT_EQ(store().GetString("data.good"), "") << "both copies go";
    EXPECT_EQ(Restart(), Fresh());
    EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data")), Fresh());
    EXPECT_TRUE(PlayerNotices::Take().empty());
}

// "data" emptied or removed beside a readable good copy was not written by a save: the game
// goes on from the good copy and says so once.
TEST_F(DataReaderTest, AnEmptyOrMissingTextBesideAGoodCopyIsDamage) {
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "missing" : "empty");
        DataReader::GetData() = LateGame();
        ASSERT_TRUE(DataReader::Save());
        ASSERT_TRUE(remove ? store().DeleteKey("data") : store().SetString("data", ""));
        // Discards notices left by earlier steps, so that Take below returns just what this
        // restart raised.
        PlayerNotices::Clear();
        EXPECT_EQ(Restart(), LateGame());
        EXPECT_NE(DataReader::LoadProblem(), "");
        // Recovery also repairs the store: the good copy is written back as the current save, so
        // the following run starts normally.
        EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data")), LateGame());
        EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data.good")), LateGame());
        EXPECT_EQ(PlayerNotices::Take(), std::vector<int>{PlayerNotices::kRestored});
    }
}

TEST_F(DataReaderTest, ADayBelowOneIsDamage) {
    SaveData older = LateGame();
    DataReader::GetData() = older;
    ASSERT_TRUE(DataReader::Save());
    // These texts decode without trouble, so the refusal rests on the rule that a day is at least
    // 1. The good copy survives each round and serves the next one.
    for (std::int32_t day : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
        SaveData wrong = older;
        wrong.day = day;
        const std::string text = SaveDataCodec::ToText(wrong);
        ASSERT_TRUE(store().SetString("data", text));
        EXPECT_EQ(Restart(), older) << day;
        EXPECT_NE(DataReader::LoadProblem().find("below 1"), std::string::npos);
    }
}

TEST_F(DataReaderTest, OnlyTheNewestDamagedCopiesAreKept) {
    DataReader::GetData() = LateGame();
    ASSERT_TRUE(DataReader::Save());
    // Three more than are kept, so the three oldest must be gone at the end.
    const int copies = static_cast<int>(DataReader::kMaxDamaged) + 3;
    for (int n = 1; n <= copies; ++n) {
        ASSERT_TRUE(store().SetString("data", "broken " + std::to_string(n)));
        // The restart is what finds the broken text, sets it aside under the next number and
        // restores the good copy.
        Restart();
    }
    std::vector<std::string> kept;
    for (const auto& [key, value] : store().All())
        if (key.rfind("data.damaged.", 0) == 0) kept.push_back(std::get<std::string>(value));
    ASSERT_EQ(kept.size(), DataReader::kMaxDamaged);
    // Numbers keep rising and aren't reused: if the limit were 5, eight broken texts would leave
    // numbers 4 to 8.
    for (int n = copies - static_cast<int>(DataReader::kMaxDamaged) + 1; n <= copies; ++n)
        EXPECT_EQ(store().GetString("data.damaged." + std::to_string(n)),
                  "broken " + std::to_string(n));
}

// The disk fills up during play: the player hears of it at once (once, not at every save), the
// last good save stays as it was, and the next save tries again.
TEST_F(DataReaderTest, AFailedSaveIsToldKeepsTheLastGoodOneAndIsTriedAgain) {
    FailingDisk disk;
    Reopen();  // the store now writes through the failing disk
    SaveData& d = DataReader::GetData();
    d.day = 3;
    ASSERT_TRUE(DataReader::Save());
    // Clears what came before, so the notice taken below can be due to the failing save alone.
    PlayerNotices::Clear();

    FailingDisk::SetFailing(true);
    d.day = 4;
    EXPECT_FALSE(DataReader::Save());
    EXPECT_EQ(PlayerNotices::Take(), std::vector<int>{PlayerNotices::kSaveFailed});
    d.day = 5;
    EXPECT_FALSE(DataReader::Save());
    EXPECT_TRUE(PlayerNotices::Take().empty()) << "told once while it keeps failing";
    // The refused days 4 and 5 must not show up in the store either, or the game would read back
    // progress that never reached the disk.
    EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data")).day, 3);
    EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data.good")).day, 3);

    FailingDisk::SetFailing(false);
    EXPECT_TRUE(DataReader::Save());
    // Day 5 was still in memory after the failure, so the retry saves the latest progress and not
    // the one that failed first.
    EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data")).day, 5);
    EXPECT_EQ(Restart().day, 5);

    FailingDisk::SetFailing(true);
    DataReader::GetData().day = 6;  // an unchanged record writes nothing, so nothing would fail
    EXPECT_FALSE(DataReader::Save());
    EXPECT_EQ(PlayerNotices::Take(), std::vector<int>{PlayerNotices::kSaveFailed})
        << "a new failure after a success is told again";
    // The switch is static, so it is turned back before other code uses the disk.
    FailingDisk::SetFailing(false);
}

TEST_F(DataReaderTest, PlayerIsToldOnceWhenProgressIsRestoredOrReset) {
    DataReader::GetData() = LateGame();
    ASSERT_TRUE(DataReader::Save());
    // Four characters of valid Base64 that yield just three bytes, so the text decodes but holds
    // no save.
    ASSERT_TRUE(store().SetString("data", "AAAA"));
    PlayerNotices::Clear();
    Restart();
    EXPECT_EQ(PlayerNotices::Take(), std::vector<int>{PlayerNotices::kRestored});
    // The previous restart wrote the good copy back, so this one finds a readable save and has
    // nothing to tell.
    Restart();
    EXPECT_TRUE(PlayerNotices::Take().empty()) << "a sound load says nothing";

    ASSERT_TRUE(store().SetString("data", "BBBB"));
    // With both copies unreadable there is nothing to go back to, so the notice is the one for a
    // reset and not for a restore.
    ASSERT_TRUE(store().SetString("data.good", "CCCC"));
    Restart();
    EXPECT_EQ(PlayerNotices::Take(), std::vector<int>{PlayerNotices::kReset});
}

TEST_F(DataReaderTest, DamagedProgressIsKeptAsideAndTheLastGoodCopyGoesOn) {
    SaveData older = LateGame();
    older.day = 7;
    DataReader::GetData() = older;
    ASSERT_TRUE(DataReader::Save());
    const std::string good = store().GetString("data");

    // Each text fails at another stage: the first is a save cut in half, the second isn't Base64,
    // and the third decodes to bytes that the record reader must refuse.
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),  // cut short: a length of 4k chars is still whole groups
        "not base64 at all!",
        Base64::Encode(std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,
                                                 0, 0, 0, 0, 0x63}),
    };
    // Counts along with the reader's numbering, which starts at 1 in a fresh folder.
    int n = 0;
    for (const std::string& text : damaged) {
        ++n;
        ASSERT_TRUE(store().SetString("data", text));
        EXPECT_EQ(Restart(), older) << text.substr(0, 40);
        EXPECT_NE(DataReader::LoadProblem(), "");
        // Kept under a key of its own, never written over by the next one.
        EXPECT_EQ(store().GetString("data.damaged." + std::to_string(n)), text);
        EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data")), older) << "restored";
    }
    // Checked again after the loop, because a later copy could have replaced an earlier one that
    // was right at the time.
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(store().GetString("data.damaged." + std::to_string(i)), damaged[i - 1]);
    // One copy per damaged text: no restart set aside anything more.
    EXPECT_FALSE(store().HasKey("data.damaged." + std::to_string(n + 1)));
}

TEST_F(DataReaderTest, WithNoGoodCopyADamagedSaveStartsANewPlayerAndIsStillKept) {
    // Written before any call to GetData, so no good copy exists yet.
    ASSERT_TRUE(store().SetString("data", "AAAA"));
    EXPECT_EQ(Restart(), Fresh());
    EXPECT_EQ(store().GetString("data.damaged.1"), "AAAA");
    EXPECT_EQ(SaveDataCodec::FromText(store().GetString("data")), Fresh());

    // Both copies damaged: both are kept.
    ASSERT_TRUE(store().SetString("data", "BBBB"));
    // The restart above stored the new player as the good copy, so it has to be broken too for
    // this case.
    ASSERT_TRUE(store().SetString("data.good", "CCCC"));
    EXPECT_EQ(Restart(), Fresh());
    // Numbering continues across runs, so the first copy isn't overwritten; the current save takes
    // the next number and the good copy the one after.
    EXPECT_EQ(store().GetString("data.damaged.1"), "AAAA");
    EXPECT_EQ(store().GetString("data.damaged.2"), "BBBB");
    EXPECT_EQ(store().GetString("data.damaged.3"), "CCCC");
}

}  // namespace
