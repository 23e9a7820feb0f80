// The record graph's object table and the small vector of an object's values: what the reader
// relies on (an object stays where it is while others are added, ids anywhere in the Int32
// range, absent ids found absent) and what a consumer sees (the order of addition, copies that
// are their own).
#include "formats/InlineVector.h"
#include "formats/NrbfGraph.h"
#include "formats/NrbfObjectTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Ids as streams give them: counting up with gaps, negative for inline structs, and the extremes.
std::vector<std::int32_t> SomeIds(int count) {
    std::vector<std::int32_t> ids = {std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max(), -1, 1};
    for (int i = 0; static_cast<int>(ids.size()) < count; ++i)
        ids.push_back(i % 3 == 0 ? -(i + 2) : 7 * i + 2);
    return ids;
}

TEST(NrbfObjectTable, FindsEveryIdAddedAndNoOtherInTheOrderOfAddition) {
    struct Case {
        const char* name;
        int count;
        std::size_t reserved;
    };
    // Past the first block and the first index, reserved ahead or grown one by one.
    const Case cases[] = {
        {"one", 1, 0}, {"grown", 3000, 0}, {"reserved", 3000, 3000}, {"reserved short", 3000, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfObjectTable<NrbfObject> table;
        table.reserve(c.reserved);
        const std::vector<std::int32_t> ids = SomeIds(c.count);
        // The first object is filled in while every later one is added, as the reader fills an
        // object whose members are records of their own.
        NrbfObject* first = nullptr;
        for (std::int32_t id : ids) {
            const auto [it, added] = table.try_emplace(id);
            ASSERT_TRUE(added) << id;
            it->second.text = std::to_string(id);
            if (first == nullptr) first = &it->second;
            first->values.push_back(NrbfValue::Int32(id));
        }
        EXPECT_FALSE(table.try_emplace(ids.back()).second) << "an id is added once";
        ASSERT_EQ(table.size(), ids.size());
        EXPECT_EQ(first, &table.at(ids.front())) << "the first object moved";
        ASSERT_EQ(first->values.size(), ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(first->values[i].AsInt32("value"), ids[i]);

        std::size_t at = 0;
        for (const auto& [id, object] : table) {
            ASSERT_LT(at, ids.size());
            EXPECT_EQ(id, ids[at]);
            EXPECT_EQ(object.text, std::to_string(id));
            const auto found = table.find(id);
            ASSERT_TRUE(found != table.end()) << id;
            EXPECT_EQ(&found->second, &object) << id;
            ++at;
        }
        EXPECT_EQ(at, ids.size());
        for (std::int32_t absent : {0, 3, -2, 1000000})
            if (std::find(ids.begin(), ids.end(), absent) == ids.end()) {
                EXPECT_EQ(table.count(absent), 0u) << absent;
                EXPECT_TRUE(table.find(absent) == table.end()) << absent;
                EXPECT_THROW(table.at(absent), std::out_of_range);
            }

        // A copy is a table of its own; a moved-from table is empty and usable.
        NrbfObjectTable<NrbfObject> copy = table;
        copy[ids.front()].text = "changed";
        EXPECT_EQ(table.at(ids.front()).text, std::to_string(ids.front()));
        EXPECT_EQ(copy.size(), table.size());
        NrbfObjectTable<NrbfObject> moved = std::move(copy);
        EXPECT_EQ(moved.at(ids.front()).text, "changed");
        EXPECT_EQ(copy.size(), 0u);  // NOLINT(bugprone-use-after-move): what a move leaves
        copy[5].text = "again";
        EXPECT_EQ(copy.at(5).text, "again");
    }
}

TEST(InlineVector, HoldsItsItemsInPlaceAndOnTheHeapAlike) {
    // Each case builds the items 0..n-1 its own way; copies and moves must keep them.
    struct Case {
        const char* name;
        std::size_t n;
        void (*build)(InlineVector<std::int64_t, 2>&, std::size_t);
    };
    const Case cases[] = {
        {"pushed, in place", 2,
         [](InlineVector<std::int64_t, 2>& v, std::size_t n) {
             for (std::size_t i = 0; i < n; ++i) v.push_back(static_cast<std::int64_t>(i));
         }},
        {"pushed, onto the heap", 9,
         [](InlineVector<std::int64_t, 2>& v, std::size_t n) {
             for (std::size_t i = 0; i < n; ++i) v.push_back(static_cast<std::int64_t>(i));
         }},
        {"resized, then set", 5,
         [](InlineVector<std::int64_t, 2>& v, std::size_t n) {
             v.resize(n, -1);
             for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::int64_t>(i);
         }},
        {"a run inserted between", 6,
         [](InlineVector<std::int64_t, 2>& v, std::size_t) {
             v = {0, 5};
             v.insert(v.begin() + 1, 4, 9);
             for (std::int64_t i = 1; i <= 4; ++i) v[static_cast<std::size_t>(i)] = i;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InlineVector<std::int64_t, 2> v;
        c.build(v, c.n);
        const auto holdsItems = [&](const InlineVector<std::int64_t, 2>& w) {
            if (w.size() != c.n) return false;
            for (std::size_t i = 0; i < c.n; ++i)
                if (w[i] != static_cast<std::int64_t>(i)) return false;
            return true;
        };
        EXPECT_TRUE(holdsItems(v));
        InlineVector<std::int64_t, 2> copy = v;
        EXPECT_TRUE(copy == v);
        copy[0] = 42;
        EXPECT_EQ(v[0], 0) << "a copy shares nothing";
        InlineVector<std::int64_t, 2> moved = std::move(v);
        EXPECT_TRUE(holdsItems(moved));
        EXPECT_TRUE(v.empty());  // NOLINT(bugprone-use-after-move): what a move leaves
        v.push_back(7);
        EXPECT_EQ(v.back(), 7);
        moved = copy;
        EXPECT_TRUE(moved == copy);
    }
}

}  // namespace
