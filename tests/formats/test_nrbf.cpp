/*
 * Tests the NRBF reader and writer in two ways: a graph built in memory is written and read back,
 * and streams assembled byte by byte probe what the reader accepts or refuses. SampleGraph feeds
 * the round trips, the truncation and byte-change sweeps and the writer's refusals, so a change to
 * its shape also moves the expected counts and bytes in those tests. Graphs are compared as text
 * through Show, which walks references from the root, because the ids in a graph that was read
 * need not match those it was built with.
 */
#include "formats/NrbfError.h"
#include "formats/NrbfGraph.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Hand-made streams, byte by byte.
struct Stream {
    // The builder methods append here and return the stream, so a chain of calls reads in the
    // order of the bytes. Nothing is validated, which lets a test stop halfway through a record or
    // state a length that is not true.
    std::vector<std::uint8_t> b;

    Stream& u8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Int32 fields are little-endian. The cast to unsigned comes before the shift so that a
    // negative value yields its two's complement bytes: -7 becomes F9 FF FF FF.
    Stream& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length is written as a single byte, but the format stores it in groups of seven bits
    // with the top bit meaning that more follow. So this works for strings of up to 127 bytes;
    // longer lengths must be spelled out with u8, as the damaged-string cases do.
    Stream& str(const std::string& s) {
        u8(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record 0 holds the root id, a header id, then major and minor version, here 1 and 0. The
    // root id defaults to 1, so most streams must define an object 1 to be complete.
    Stream& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& library(std::int32_t id, const std::string& name = "Lib") {
        return u8(12).i32(id).str(name);
    }
    // A user class with one member that holds a record (Object).
    Stream& objectHolder(std::int32_t id, std::int32_t lib = 2) {
        // The single member has type 2 (Object), and its value is not written here: the next
        // record in the chain becomes that value. objectHolder(1).ref(5) is thus one object
        // pointing to 5, and two holders in a row nest the second inside the first. The library id
        // must have been introduced by library(), with 2 as the usual choice.
        return u8(5).i32(id).str("Box").i32(1).str("item").u8(2).i32(lib);
    }
    Stream& ref(std::int32_t id) { return u8(9).i32(id); }
    Stream& end() { return u8(11); }
};

std::shared_ptr<NrbfClassInfo> Layout(std::string name, std::string library,
                                      std::vector<NrbfMember> members, bool valueType = false) {
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = std::move(name);
    info->library = std::move(library);
    info->members = std::move(members);
    info->valueType = valueType;
    return info;
}

// The primitive matters for members of type Primitive; for String or Object members the Int32
// default is just filler.
NrbfMember Member(std::string name, NrbfBinaryType type,
                  NrbfPrimitive primitive = NrbfPrimitive::Int32, std::string className = {}) {
    NrbfMember m;
    m.name = std::move(name);
    m.type = type;
    m.primitive = primitive;
    m.className = std::move(className);
    return m;
}

// A graph that uses every feature the writer has: primitives, a shared object, a string used
// twice, inline structs of one layout, null runs, an int array.
NrbfGraph SampleGraph() {
    NrbfGraph g;
    // Marked as a value type, which is what makes the writer put its instances inline in the array
    // instead of as records referred to by id.
    auto pair = Layout("Pair", "",
                       {Member("k", NrbfBinaryType::Primitive),
                        Member("v", NrbfBinaryType::Primitive, NrbfPrimitive::Double)},
                       true);
    // The root and the child share this one layout, so the four values of each must follow this
    // member order.
    auto node =
        Layout("Node", "Lib, Version=1.0.0.0",
               {Member("n", NrbfBinaryType::Primitive), Member("name", NrbfBinaryType::String),
                Member("items", NrbfBinaryType::Object),
                Member("flag", NrbfBinaryType::Primitive, NrbfPrimitive::Boolean)});
    // An empty object takes the first id now, because the root's values need the ids of objects
    // added later. It is replaced by the real root near the end.
    g.rootId = g.Add(NrbfObject{});
    NrbfObject text;
    text.kind = NrbfObject::Kind::String;
    // The last letter takes two bytes in UTF-8, so the text has four characters but five bytes,
    // which shows up a length counted in characters.
    text.text = "caf\xC3\xA9";
    const std::int32_t textId = g.Add(text);
    NrbfObject ints;
    ints.kind = NrbfObject::Kind::PrimitiveArray;
    // Covers a small value, one with all bits set and the largest Int32, so lost sign or byte
    // order would show.
    for (int v : {7, -1, 2147483647}) ints.AppendInt32(v);
    const std::int32_t intsId = g.Add(ints);
    NrbfObject pairs;
    pairs.kind = NrbfObject::Kind::ObjectArray;
    pairs.itemType = NrbfBinaryType::SystemClass;
    pairs.itemClass = "Pair";
    for (int i = 0; i < 3; ++i) {
        NrbfObject p;
        p.classInfo = pair;
        p.values = {NrbfValue::Int32(i), NrbfValue::Double(i * 0.5)};
        pairs.values.push_back(NrbfValue::Reference(g.Add(p)));
    }
    // A run of 300 is more than the one-byte count of record 13 can hold, so it needs record 14
    // with an Int32 count: 2C 01 00 00. The single null added after the reference covers the
    // shortest run.
    pairs.values.insert(pairs.values.end(), 300, NrbfValue::Null());
    pairs.values.push_back(NrbfValue::Reference(intsId));
    pairs.values.push_back(NrbfValue::Null());
    const std::int32_t pairsId = g.Add(pairs);
    NrbfObject child;
    child.classInfo = node;
    child.values = {NrbfValue::Int32(2), NrbfValue::Reference(textId), NrbfValue::Reference(intsId),
                    NrbfValue::Boolean(false)};
    const std::int32_t childId = g.Add(child);
    NrbfObject root;
    root.classInfo = node;
    root.values = {NrbfValue::Int32(1), NrbfValue::Reference(textId), NrbfValue::Reference(pairsId),
                   NrbfValue::Boolean(true)};
    // Has to follow the other additions, since it refers to their ids. Assigning through rootId
    // keeps the id reserved at the start.
    g.objects[g.rootId] = root;
    // The child hangs off the pair array so that it is reached breadth-first after it.
    g.objects[pairsId].values.push_back(NrbfValue::Reference(childId));
    return g;
}

// The graph as text, following references from the root, so graphs with different ids compare.
std::string Show(const NrbfGraph& g, const NrbfValue& v, int depth = 0) {
    // Bounds the recursion, so a graph with a cycle still ends in text. The sample reaches depth 3
    // (root, array, child, the child's members), so nothing in it is cut off.
    if (depth > 8) return "...";
    switch (v.kind) {
        case NrbfValue::Kind::Null:
            return "null";
        case NrbfValue::Kind::Primitive:
            // Prints the stored bits, not a decimal: std::to_string on a double keeps six places
            // and would hide small differences.
            return std::string(NrbfPrimitiveName(v.primitive)) + ":" + std::to_string(v.bits);
        case NrbfValue::Kind::Reference:
            break;
    }
    const NrbfObject& o = g.Get(v.ref, "show");
    std::string out;
    switch (o.kind) {
        case NrbfObject::Kind::String:
            return "\"" + o.text + "\"";
        case NrbfObject::Kind::PrimitiveArray:
            out = "ints[";
            for (std::uint32_t i = 0; i < o.length; ++i) out += std::to_string(o.Int32At(i)) + ",";
            return out + "]";
        case NrbfObject::Kind::ObjectArray:
            out = "array " + o.itemClass + "[";
            for (const NrbfValue& item : o.values) out += Show(g, item, depth + 1) + ",";
            return out + "]";
        case NrbfObject::Kind::Class:
            out = o.classInfo->name + "@" + o.classInfo->library + "{";
            // Values and members are parallel, so index i names the value; an object must not hold
            // more values than its layout has members.
            for (std::size_t i = 0; i < o.values.size(); ++i)
                out += o.classInfo->members[i].name + "=" + Show(g, o.values[i], depth + 1) + ";";
            return out + "}";
    }
    return out;
}
std::string Show(const NrbfGraph& g) {
    return Show(g, NrbfValue::Reference(g.rootId));
}

TEST(NrbfRoundTrip, ReadsBackWhatItWrote) {
    const NrbfGraph graph = SampleGraph();
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(graph);
    const NrbfGraph back = NrbfReader::Read(bytes);
    // The text leaves ids out, so it proves equal content but not equal numbering; the byte
    // comparison below covers that.
    EXPECT_EQ(Show(back), Show(graph));
    // Rewriting what was read gives the same bytes: ids, layouts and order are stable.
    EXPECT_EQ(NrbfWriter::Write(back), bytes);
}

TEST(NrbfRoundTrip, WritesRepeatsCompactlyAndStructsInline) {
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(SampleGraph());
    const NrbfGraph back = NrbfReader::Read(bytes);
    int structs = 0;
    for (const auto& [id, object] : back.objects)
        if (object.kind == NrbfObject::Kind::Class && object.classInfo->name == "Pair") {
            EXPECT_LT(id, 0) << "structs carry negative ids";
            EXPECT_TRUE(object.classInfo->valueType);
            ++structs;
        }
    EXPECT_EQ(structs, 3);
    // The array names its item class once and the first struct states the layout; the other
    // two are ClassWithId records.
    const std::string text(bytes.begin(), bytes.end());
    std::size_t names = 0;
    for (std::size_t at = text.find("Pair"); at != std::string::npos;
         at = text.find("Pair", at + 1))
        ++names;
    // Restating the layout for each struct would give four: one from the array and three from the
    // structs.
    EXPECT_EQ(names, 2u);
    // 300 nulls in one ObjectNullMultiple, then the reference.
    EXPECT_NE(text.find(std::string("\x0E\x2C\x01\x00\x00\x09", 6)), std::string::npos);
}

TEST(NrbfReader, StopsAtTheEndRecordAndIgnoresWhatFollows) {
    std::vector<std::uint8_t> bytes = NrbfWriter::Write(SampleGraph());
    const std::string expected = Show(NrbfReader::Read(bytes));
    bytes.insert(bytes.end(), 1000, 0);
    EXPECT_EQ(Show(NrbfReader::Read(bytes)), expected);
    // Zero is the header's record type and 0xFF is no record type, so reading on past the end
    // record would fail on either kind of tail.
    bytes.push_back(0xFF);
    EXPECT_EQ(Show(NrbfReader::Read(bytes)), expected);
}

TEST(NrbfReader, AcceptsForwardSharedAndNegativeIdsAndFullRecordsAgain) {
    // The root refers forward to 5, which refers forward to the array -7; the array refers
    // twice to a string defined after it and holds an inline object whose layout record is
    // repeated in full where ClassWithId would do.
    Stream s;
    // Object 1's member is the reference to 5, so the stream is back at top level before object 5
    // begins.
    s.header().library(2).objectHolder(1).ref(5);
    s.objectHolder(5).ref(-7);
    s.u8(0x10).i32(-7).i32(3).ref(8).ref(8);
    // This object is the array's third item, and the closing 10 is the null value of its own
    // member. It still counts as an object, making five with 1, 5, -7 and 8; the library's id is
    // not among them.
    s.u8(5).i32(-9).str("Box").i32(1).str("item").u8(2).i32(2).u8(10);
    s.u8(6).i32(8).str("shared");
    s.end();
    const NrbfGraph g = NrbfReader::Read(s.b);
    EXPECT_EQ(g.objects.size(), 5u);
    EXPECT_EQ(g.Get(1, "").Member("item")->ref, 5);
    const NrbfObject& array = g.Get(-7, "");
    ASSERT_EQ(array.values.size(), 3u);
    EXPECT_EQ(array.values[0].ref, 8);
    EXPECT_EQ(array.values[1].ref, 8);
    EXPECT_EQ(g.Get(8, "").text, "shared");
    EXPECT_TRUE(g.Get(-9, "").Member("item")->IsNull());
    EXPECT_EQ(g.Get(-9, "").classInfo->name, "Box");
}

// Every way a stream can be broken that the reader must refuse, each with what its message
// must say.
TEST(NrbfReader, RefusesDamagedStreamsWithAClearError) {
    Stream deep;
    deep.header().library(2).objectHolder(1);
    // Each holder is the member value of the one before, giving 41 levels with the outer object.
    // The final null completes the innermost, so depth is the sole reason to refuse this stream.
    for (int i = 0; i < 40; ++i) deep.objectHolder(100 + i);
    deep.u8(10).end();

    // Most rows break one thing in an otherwise plausible stream. The lengths are chosen for their
    // limits: FF FF FF 7F decodes to 268435455, which fits an Int32 but not the stream, while FF
    // FF FF FF 7F carries 35 bits and overflows. A null run of 4 in an array of 3 is one item too
    // many.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // A fragment of the expected error text. It ties the refusal to its cause, so a row does
        // not pass because the reader failed for some other reason.
        const char* message;
    } cases[] = {
        {"empty", {}, "ends inside"},
        {"header only", Stream().header().b, "ends inside"},
        {"wrong first record", Stream().library(2).end().b, "does not start with a header"},
        {"other version", Stream().u8(0).i32(1).i32(-1).i32(2).i32(0).end().b, "version 2.0"},
        {"unknown record type", Stream().header().u8(0x63).end().b, "unknown record type 99"},
        {"method call", Stream().header().u8(21).end().b, "record type 21 is not accepted"},
        {"reference at top level", Stream().header().ref(1).end().b, "not accepted"},
        {"array length past the end",
         Stream().header().u8(15).i32(1).i32(0x10000000).u8(8).i32(5).end().b, "past the end"},
        {"negative array length", Stream().header().u8(15).i32(1).i32(-4).u8(8).end().b,
         "negative"},
        {"string length past the end",
         Stream().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).end().b,
         "past the end"},
        {"string length overflows",
         Stream().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).end().b,
         "overflows"},
        {"member count past the end", Stream().header().u8(4).i32(1).str("C").i32(1000000).end().b,
         "past the end"},
        {"object array past the end", Stream().header().u8(16).i32(1).i32(999).b, "ends inside"},
        {"object array beyond any budget", Stream().header().u8(16).i32(1).i32(0x7FFFFFFF).end().b,
         "more items than it could hold"},
        {"null run too long", Stream().header().u8(16).i32(1).i32(3).u8(13).u8(4).end().b,
         "does not fit"},
        {"reference to a missing id", Stream().header().library(2).objectHolder(1).ref(42).end().b,
         "id 42"},
        {"missing root", Stream().header(3).u8(6).i32(1).str("x").end().b, "root object 3"},
        {"id defined twice", Stream().header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().b,
         "defined twice"},
        {"id defined twice inline",
         Stream().header().library(2).objectHolder(1).u8(6).i32(1).str("b").end().b,
         "defined twice"},
        {"library defined twice", Stream().header().library(2).library(2).end().b, "defined twice"},
        {"undefined library", Stream().header().objectHolder(1, 7).u8(10).end().b, "library id 7"},
        {"unknown layout", Stream().header().u8(1).i32(1).i32(9).end().b,
         "no class layout with id 9"},
        {"id 0", Stream().header().u8(6).i32(0).str("a").end().b, "id 0"},
        {"self loop", Stream().header().library(2).objectHolder(1).ref(1).end().b, "loop"},
        {"loop of two",
         Stream().header().library(2).objectHolder(1).ref(3).objectHolder(3).ref(1).end().b,
         "loop"},
        {"deep nesting", deep.b, "nested deeper than"},
        {"null run outside an array",
         Stream().header().library(2).objectHolder(1).u8(13).u8(1).end().b, "not accepted"},
        {"unsupported primitive",
         Stream().header().u8(4).i32(1).str("C").i32(1).str("m").u8(0).u8(5).end().b,
         "unsupported primitive type 5"},
        {"unknown member type",
         Stream().header().u8(4).i32(1).str("C").i32(1).str("m").u8(9).end().b,
         "unknown member type 9"},
        {"rectangular array",
         Stream().header().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(2).end().b,
         "unsupported array shape"},
    };
    for (const auto& c : cases) {
        // ADD_FAILURE does not end the test, so one accepted stream leaves the remaining rows to
        // run. An exception of another type is not caught here and fails the whole test.
        try {
            NrbfReader::Read(c.bytes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(NrbfReader, RefusesEveryTruncationOfAValidStream) {
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(SampleGraph());
    // Runs from the empty stream to the one that lacks just its last byte; the full length is left
    // out because it must be accepted.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(NrbfReader::Read(cut), NrbfError) << "cut at " << n;
    }
}

TEST(NrbfReader, EndsEverySingleByteChangeInAGraphOrAnNrbfError) {
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(SampleGraph());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Flips the lowest bit, the top bit (a sign or a length's continuation mark, depending on
        // the byte) and all eight, for three reads per byte.
        for (std::uint8_t x : {0x01, 0x80, 0xFF}) {
            std::vector<std::uint8_t> changed = bytes;
            changed[i] ^= x;
            // Either outcome is fine: a changed number may still give a valid graph. What fails is
            // another standard exception, such as std::bad_alloc from a corrupted length. Handlers
            // are tried in order, so the one for NrbfError has to stay ahead of std::exception.
            try {
                NrbfReader::Read(changed);
            } catch (const NrbfError&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "byte " << i << " ^ " << int(x) << ": " << e.what();
            }
        }
    }
}

TEST(NrbfWriter, RefusesAGraphItCannotExpress) {
    NrbfGraph g = SampleGraph();
    g.objects[g.rootId].values[0] = NrbfValue::Double(1.0);  // an Int32 member
    EXPECT_THROW(NrbfWriter::Write(g), NrbfError);
    // Each fault starts from a fresh sample, so the earlier one cannot be what makes the writer
    // throw.
    g = SampleGraph();
    // No object has this id, so the reference leads nowhere.
    g.objects[g.rootId].values[2] = NrbfValue::Reference(12345);
    EXPECT_THROW(NrbfWriter::Write(g), NrbfError);
    g = SampleGraph();
    // Leaves three values for a layout of four members.
    g.objects[g.rootId].values.pop_back();
    EXPECT_THROW(NrbfWriter::Write(g), NrbfError);
}

}  // namespace
