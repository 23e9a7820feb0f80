// The object graph of an [MS-NRBF] record stream, as the reader builds it and the writer
// consumes it: class objects with their member layout, primitive arrays, object arrays and
// strings, keyed by object id. Value-type (struct) objects live in the same table under the
// negative ids the stream gives them and are referenced like any other object.
#pragma once

#include "formats/InlineVector.h"
#include "formats/NrbfError.h"
#include "formats/NrbfObjectTable.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class NrbfPrimitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Bytes one value of a fixed-size primitive takes; 0 for the kinds this code does not carry
// (Char and Decimal have variable length, Null and String are not values of a primitive slot).
std::size_t NrbfPrimitiveSize(NrbfPrimitive type);
const char* NrbfPrimitiveName(NrbfPrimitive type);

struct NrbfMember {
    std::string name;
    NrbfBinaryType type = NrbfBinaryType::Primitive;
    NrbfPrimitive primitive = NrbfPrimitive::Int32;  // Primitive and PrimitiveArray members
    std::string className;                           // SystemClass and Class members
    std::string library;                             // Class members: the assembly's name

    bool operator==(const NrbfMember&) const = default;
};

// A class's name and member layout as one record states it. An empty library is the class
// library (a "System" class record).
struct NrbfClassInfo {
    std::string name;
    std::string library;
    std::vector<NrbfMember> members;
    // Structs are written inline where they are used, never referenced.
    bool valueType = false;

    int MemberIndex(std::string_view member) const;
    bool SameLayout(const NrbfClassInfo& other) const {
        return name == other.name && library == other.library && members == other.members;
    }
};

// One member value or array item: null, a primitive, or a reference to an object by id.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    // In this order a value takes 16 bytes: a save holds thousands of them.
    std::uint64_t bits = 0;  // the little-endian payload of a primitive, zero-extended
    std::int32_t ref = 0;
    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::Null;

    static NrbfValue Null() { return {}; }
    static NrbfValue Reference(std::int32_t id) {
        return {0, id, Kind::Reference, NrbfPrimitive::Null};
    }
    static NrbfValue Int32(std::int32_t v) {
        return {static_cast<std::uint32_t>(v), 0, Kind::Primitive, NrbfPrimitive::Int32};
    }
    static NrbfValue Boolean(bool v) {
        return {v ? 1u : 0u, 0, Kind::Primitive, NrbfPrimitive::Boolean};
    }
    static NrbfValue Double(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return {bits, 0, Kind::Primitive, NrbfPrimitive::Double};
    }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsReference() const { return kind == Kind::Reference; }
    bool Is(NrbfPrimitive type) const { return kind == Kind::Primitive && primitive == type; }

    // Each throws NrbfError naming `what` when the value is of another kind.
    std::int32_t AsInt32(std::string_view what) const;
    double AsDouble(std::string_view what) const;
    bool AsBoolean(std::string_view what) const;
    std::int32_t AsReference(std::string_view what) const;
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, PrimitiveArray, ObjectArray, String };

    // The small fields of every kind come first, side by side: a read save holds a thousand-odd
    // objects, and each byte of one is written when it is made.
    Kind kind = Kind::Class;
    NrbfPrimitive elementType = NrbfPrimitive::Int32;  // PrimitiveArray
    NrbfBinaryType itemType = NrbfBinaryType::Object;  // ObjectArray
    std::uint32_t length = 0;                          // PrimitiveArray

    // Class: the layout (shared by every object of it) and one value per member; most classes
    // of a save are key and value pairs. ObjectArray: the items.
    std::shared_ptr<const NrbfClassInfo> classInfo;
    InlineVector<NrbfValue, 2> values;

    // PrimitiveArray: `length` items of `elementType`, packed little-endian.
    std::vector<std::uint8_t> raw;

    // ObjectArray: what the array says its items are.
    std::string itemClass;
    std::string itemLibrary;

    // String.
    std::string text;

    // The value of the named member, or null when this class has no such member.
    const NrbfValue* Member(std::string_view name) const;
    std::int32_t Int32At(std::uint32_t index) const;
    void AppendInt32(std::int32_t v);
};

static_assert(sizeof(NrbfValue) == 16);

struct NrbfGraph {
    std::int32_t rootId = 0;
    NrbfObjectTable<NrbfObject> objects;

    // The object with `id`; NrbfError when there is none (`what` names the reference).
    const NrbfObject& Get(std::int32_t id, std::string_view what) const;
    // Adds an object under a fresh id and returns the id.
    std::int32_t Add(NrbfObject object);

private:
    std::int32_t m_nextId = 1;
};
