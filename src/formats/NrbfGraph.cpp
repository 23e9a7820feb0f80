/*
 * Implements the lookups and checked conversions through which a record graph is read and
 * extended. A reference is followed in two steps: AsReference takes the id out of a value, and
 * NrbfGraph::Get turns that id into the object. Member finds a class object's value by pairing the
 * shared layout's member order with the object's own values, so both must keep the same order.
 * Failed conversions and unknown ids throw NrbfError with the caller's description in front, while
 * a missing member is reported as a null pointer.
 */
#include "formats/NrbfGraph.h"

std::size_t NrbfPrimitiveSize(NrbfPrimitive type) {
    switch (type) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::SByte:
            return 1;
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16:
            return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single:
            return 4;
        case NrbfPrimitive::Double:
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::UInt64:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime:
            return 8;
        // Char, Decimal, Null, String and any number outside the enumeration end here, so a caller
        // must rule out 0 before using the result as an item width.
        default:
            return 0;
    }
}

const char* NrbfPrimitiveName(NrbfPrimitive type) {
    switch (type) {
        case NrbfPrimitive::Boolean:
            return "Boolean";
        case NrbfPrimitive::Byte:
            return "Byte";
        case NrbfPrimitive::Char:
            return "Char";
        case NrbfPrimitive::Decimal:
            return "Decimal";
        case NrbfPrimitive::Double:
            return "Double";
        case NrbfPrimitive::Int16:
            return "Int16";
        case NrbfPrimitive::Int32:
            return "Int32";
        case NrbfPrimitive::Int64:
            return "Int64";
        case NrbfPrimitive::SByte:
            return "SByte";
        case NrbfPrimitive::Single:
            return "Single";
        case NrbfPrimitive::TimeSpan:
            return "TimeSpan";
        case NrbfPrimitive::DateTime:
            return "DateTime";
        case NrbfPrimitive::UInt16:
            return "UInt16";
        case NrbfPrimitive::UInt32:
            return "UInt32";
        case NrbfPrimitive::UInt64:
            return "UInt64";
        case NrbfPrimitive::Null:
            return "Null";
        case NrbfPrimitive::String:
            return "String";
    }
    // Reached when a number that matches no enumerator was cast to the type.
    return "unknown";
}

// Linear search in declaration order; with duplicate names the first one wins.
int NrbfClassInfo::MemberIndex(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member) return static_cast<int>(i);
    return -1;
}

namespace {

std::string Describe(const NrbfValue& v) {
    switch (v.kind) {
        case NrbfValue::Kind::Null:
            return "null";
        case NrbfValue::Kind::Reference:
            return "a reference";
        case NrbfValue::Kind::Primitive:
            return std::string("a ") + NrbfPrimitiveName(v.primitive);
    }
    return "?";
}

[[noreturn]] void Wrong(std::string_view what, const char* expected, const NrbfValue& got) {
    throw NrbfError(std::string(what) + ": expected " + expected + ", found " + Describe(got));
}

}  // namespace

std::int32_t NrbfValue::AsInt32(std::string_view what) const {
    if (!Is(NrbfPrimitive::Int32)) Wrong(what, "an Int32", *this);
    // The payload is zero-extended, so the sign returns only by cutting to 32 bits first: -1 is
    // held as 0x00000000FFFFFFFF and comes back as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

double NrbfValue::AsDouble(std::string_view what) const {
    if (!Is(NrbfPrimitive::Double)) Wrong(what, "a Double", *this);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool NrbfValue::AsBoolean(std::string_view what) const {
    if (!Is(NrbfPrimitive::Boolean)) Wrong(what, "a Boolean", *this);
    return bits != 0;
}

std::int32_t NrbfValue::AsReference(std::string_view what) const {
    if (!IsReference()) Wrong(what, "a reference", *this);
    return ref;
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (kind != Kind::Class || !classInfo) return nullptr;
    const int index = classInfo->MemberIndex(name);
    // An object may hold fewer values than its layout has members, for instance while it is still
    // being filled; such a member counts as absent.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return nullptr;
    return &values[static_cast<std::size_t>(index)];
}

// The caller must keep index below length and know that the items are Int32, as neither is checked
// here. Bytes FE FF FF FF give -2 on any host byte order.
std::int32_t NrbfObject::Int32At(std::uint32_t index) const {
    std::uint32_t u = 0;
    const std::uint8_t* p = raw.data() + std::size_t{index} * 4;
    u = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
        std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(u);
}

void NrbfObject::AppendInt32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    raw.push_back(static_cast<std::uint8_t>(u));
    raw.push_back(static_cast<std::uint8_t>(u >> 8));
    raw.push_back(static_cast<std::uint8_t>(u >> 16));
    raw.push_back(static_cast<std::uint8_t>(u >> 24));
    // length counts items, not bytes: two appends to an empty array leave length 2 and 8 bytes in
    // raw.
    ++length;
}

const NrbfObject& NrbfGraph::Get(std::int32_t id, std::string_view what) const {
    auto it = objects.find(id);
    if (it == objects.end())
        throw NrbfError(std::string(what) + ": no object with id " + std::to_string(id));
    return it->second;
}

// Ids already in the table are skipped, because emplace keeps an existing object and would drop
// the new one. With 1, 2 and 4 taken, two calls return 3 and then 5.
std::int32_t NrbfGraph::Add(NrbfObject object) {
    while (objects.count(m_nextId) != 0) ++m_nextId;
    const std::int32_t id = m_nextId++;
    objects.emplace(id, std::move(object));
    return id;
}
