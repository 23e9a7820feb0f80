/*
 * Turns a stream of binary records into an NrbfGraph in one forward pass. Read() builds a Parser
 * whose Run() reads the header and then one top-level record after another; Object() picks the
 * reader for a record, and class members and array items come back through Slot() for whatever
 * stands inline. Objects land in one flat table by id, and the slots that lead to them hold
 * references. Libraries and class layouts must be defined before they are used, while references
 * may point forward, so Check() runs last, once the table is full.
 */
#include "formats/NrbfReader.h"

#include "formats/NrbfRecord.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The records that begin an object: a class, a string or an array.
bool IsObjectRecord(std::uint8_t type) {
    // Run() and Slot() ask this before they call Object(), so a type listed here also needs a case
    // in the switch there.
    switch (type) {
        case NrbfRecord::ClassWithId:
        case NrbfRecord::SystemClassWithMembers:
        case NrbfRecord::ClassWithMembers:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes:
        case NrbfRecord::BinaryObjectString:
        case NrbfRecord::BinaryArray:
        case NrbfRecord::ArraySinglePrimitive:
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// Holds the state of one pass over one stream. Run() moves the graph out at the end, so a Parser
// serves a single call.
class Parser {
public:
    // The item budget is the input size plus a fixed allowance, which lets a short stream still
    // hold a sparse array: 100 bytes may describe 65636 slots in all.
    explicit Parser(std::span<const std::uint8_t> bytes)
        : m_data(bytes), m_budget(bytes.size() + 65536) {}

    NrbfGraph Run() {
        // Saves hold an object for every 20-odd bytes; growing the table costs more than this.
        m_graph.objects.reserve(m_data.size() / 24 + 8);
        if (Byte("the stream header") != NrbfRecord::SerializedStreamHeader)
            Fail(0, "the stream does not start with a header record");
        // Only remembered here: the root's record comes later, and Check() confirms that it came.
        m_graph.rootId = Int32("the root id");
        // Read to step over its four bytes; the value is not used.
        Int32("the header id");
        const std::int32_t major = Int32("the major version");
        const std::int32_t minor = Int32("the minor version");
        if (major != 1 || minor != 0)
            Fail(m_pos - 8, "unsupported format version " + std::to_string(major) + "." +
                                std::to_string(minor));
        for (;;) {
            // Taken before the type byte is read, so that errors about this record point at its
            // first byte.
            const std::size_t at = m_pos;
            const std::uint8_t type = Byte("a record");
            if (type == NrbfRecord::MessageEnd) break;
            if (type == NrbfRecord::BinaryLibrary) {
                Library();
            } else if (IsObjectRecord(type)) {
                // Depth 0 and inSlot false mark a record standing on its own; Class() uses the
                // flag to tell reference objects from structs.
                Object(type, at, 0, false);
            } else {
                Unexpected(type, at, "between objects");
            }
        }
        // Has to wait for MessageEnd, because a reference may name an object whose record comes
        // later in the stream.
        Check();
        return std::move(m_graph);
    }

private:
    [[noreturn]] void Fail(std::size_t at, const std::string& message) const {
        throw NrbfError(message + " (at byte " + std::to_string(at) + ")");
    }

    [[noreturn]] void Unexpected(std::uint8_t type, std::size_t at, const char* where) const {
        // Types 21 and 22 get the "not accepted" message below, while 18 to 20 and those above 22
        // are reported as unknown.
        if (type > NrbfRecord::ArraySingleString && type != 21 && type != 22)
            Fail(at, "unknown record type " + std::to_string(type));
        Fail(at, "record type " + std::to_string(type) + " is not accepted " + where);
    }

    void Need(std::size_t n, const char* what) const {
        // m_pos does not pass the end of the data, so the subtraction cannot wrap; testing m_pos +
        // n against the size could overflow for a large n.
        if (m_data.size() - m_pos < n)
            Fail(m_pos, std::string("the stream ends inside ") + what + " (" + std::to_string(n) +
                            " more bytes needed, " + std::to_string(m_data.size() - m_pos) +
                            " left)");
    }
    std::size_t Left() const { return m_data.size() - m_pos; }

    std::uint8_t Byte(const char* what) {
        // Comes before the index: operator[] of a span does not have to check its range.
        Need(1, what);
        return m_data[m_pos++];
    }
    std::int32_t Int32(const char* what) {
        Need(4, what);
        const std::uint8_t* p = m_data.data() + m_pos;
        m_pos += 4;
        // Low byte first. Each byte is widened to unsigned before the shift, since a byte promoted
        // to int and shifted by 24 could reach the sign bit. The bytes FE FF FF FF give -2.
        return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                         std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
    }
    // A count or length: not negative, and at most what `unit` bytes each could back.
    std::uint32_t Count(const char* what, std::size_t unit) {
        // unit 0: no bound from the bytes left (the caller bounds it otherwise).
        const std::size_t at = m_pos;
        const std::int32_t n = Int32(what);
        if (n < 0) Fail(at, std::string("negative ") + what + " " + std::to_string(n));
        // Int32() has already moved past the count, so Left() covers only what follows it.
        // Dividing instead of multiplying keeps the test free of overflow: with 10 bytes left and
        // a unit of 4, a count of 2 passes and 3 fails.
        if (unit != 0 && static_cast<std::size_t>(n) > Left() / unit)
            Fail(at,
                 std::string(what) + " " + std::to_string(n) + " runs past the end of the stream");
        return static_cast<std::uint32_t>(n);
    }
    // Reads a length in groups of seven bits, lowest group first, where a set top bit means
    // another byte follows. The bytes AC 02 give 0x2C + (2 << 7) = 300. The text is then copied
    // byte for byte, with no conversion.
    std::string String(const char* what) {
        const std::size_t at = m_pos;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail(at, std::string("the length of ") + what + " is not a valid varint");
            const std::uint8_t b = Byte(what);
            // The fifth byte may carry only the top bits of a 31-bit length.
            if (i == 4 && (b & 0xF8) != 0)
                Fail(at, std::string("the length of ") + what + " overflows");
            length |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Tested before the string is built, so a false length cannot cause an allocation larger
        // than the input.
        if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
            length > Left())
            Fail(at, std::string("the length of ") + what + " (" + std::to_string(length) +
                         ") runs past the end of the stream");
        std::string s(reinterpret_cast<const char*>(m_data.data() + m_pos), length);
        m_pos += length;
        return s;
    }

    // Charges slots to one budget shared by the whole stream; nothing is given back. It bounds the
    // sum of the arrays and classes, where a check on each alone would let many small records add
    // up to a huge graph.
    void Spend(std::size_t slots, std::size_t at) {
        if (slots > m_budget) Fail(at, "the stream describes more items than it could hold");
        m_budget -= slots;
    }

    void Library() {
        const std::size_t at = m_pos;
        const std::int32_t id = Int32("a library id");
        std::string name = String("a library name");
        // emplace() leaves an existing entry alone and reports false, so a second definition is an
        // error and not an overwrite.
        if (!m_libraries.emplace(id, std::move(name)).second)
            Fail(at, "library id " + std::to_string(id) + " is defined twice");
    }
    // The returned reference points into a map node, which stays valid as more libraries are
    // added; the callers copy the name into their own fields.
    const std::string& LibraryName(std::size_t at, std::int32_t id) const {
        auto it = m_libraries.find(id);
        if (it == m_libraries.end())
            Fail(at, "reference to library id " + std::to_string(id) + ", which is not defined");
        return it->second;
    }

    // Reads an object's id and takes its place in the table at once, so nothing read inside it
    // can define the id again. The table's nodes stay put while it grows: the object is filled
    // where it stands (most are two-member structs, where a move costs as much as the reading).
    std::pair<std::int32_t, NrbfObject*> NewObject(std::size_t at, const char* what) {
        const std::int32_t id = Int32(what);
        // Only zero is refused. Negative ids have to pass, because NrbfWriter gives them to
        // structs.
        if (id == 0) Fail(at, "object id 0 is not valid");
        // Creates an empty object under the id; the caller sets its kind and contents through the
        // returned pointer.
        const auto [it, added] = m_graph.objects.try_emplace(id);
        if (!added) Fail(at, "object id " + std::to_string(id) + " is defined twice");
        return {id, &it->second};
    }

    // Returns the value's bytes as the low bits of a 64-bit word, with the rest zero. An Int32
    // goes through uint32_t to prevent sign extension: -1 becomes 0x00000000FFFFFFFF, just as the
    // general loop at the end would give.
    std::uint64_t PrimitiveBits(NrbfPrimitive type, std::size_t at) {
        // The members of a save's pairs and lists: read without the general size table.
        if (type == NrbfPrimitive::Int32) return static_cast<std::uint32_t>(Int32("an Int32"));
        if (type == NrbfPrimitive::Double) {
            Need(8, "a Double");
            const std::uint8_t* p = m_data.data() + m_pos;
            m_pos += 8;
            std::uint64_t bits = 0;
            // Runs from the last byte down, so that p[0] ends up in the lowest eight bits.
            for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
            return bits;
        }
        const std::size_t size = NrbfPrimitiveSize(type);
        // Zero marks a type without a fixed size that can be read here.
        if (size == 0)
            Fail(at, std::string("unsupported primitive type ") +
                         std::to_string(static_cast<int>(type)));
        Need(size, "a primitive value");
        std::uint64_t bits = 0;
        // The shift is defined only while 8 * i stays below 64, so this needs sizes of at most 8
        // bytes.
        for (std::size_t i = 0; i < size; ++i) bits |= std::uint64_t{m_data[m_pos + i]} << (8 * i);
        m_pos += size;
        return bits;
    }
    NrbfPrimitive PrimitiveType(const char* what) {
        const std::size_t at = m_pos;
        const std::uint8_t t = Byte(what);
        const auto type = static_cast<NrbfPrimitive>(t);
        // Refusing size 0 here is what lets PrimitiveArray() divide by the item size later. The
        // byte is cast before it is checked, so NrbfPrimitiveSize() has to cope with values
        // outside the enumeration.
        if (NrbfPrimitiveSize(type) == 0)
            Fail(at, "unsupported primitive type " + std::to_string(t));
        return type;
    }

    NrbfBinaryType BinaryType(const char* what) {
        const std::size_t at = m_pos;
        const std::uint8_t t = Byte(what);
        // Takes PrimitiveArray as the highest enumerator; a type added above it would be refused
        // here until this bound moves.
        if (t > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
            Fail(at, "unknown member type " + std::to_string(t));
        return static_cast<NrbfBinaryType>(t);
    }

    // The extra type information that follows a binary type.
    void TypeInfo(NrbfMember& m) {
        // Has to consume exactly the bytes that belong to the type, or the rest of the record is
        // read out of step. The types under default carry none.
        switch (m.type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                m.primitive = PrimitiveType("a member's primitive type");
                break;
            case NrbfBinaryType::SystemClass:
                m.className = String("a member's class name");
                break;
            case NrbfBinaryType::Class: {
                m.className = String("a member's class name");
                // Saved in a variable first: the order in which function arguments are evaluated
                // is not fixed, and Int32() moves m_pos.
                const std::size_t at = m_pos;
                // The graph keeps the library's name and not its id, since ids mean something only
                // within one stream; the writer hands out new ones.
                m.library = LibraryName(at, Int32("a member's library id"));
                break;
            }
            default:
                break;
        }
    }

    // One object record (its type byte already read at `at`); returns its id.
    std::int32_t Object(std::uint8_t type, std::size_t at, int depth, bool inSlot) {
        // Bounds the recursion from Object() through Values() or Items() and Slot() back to here,
        // and so the use of the call stack. Depths 0 to 32 pass and 33 throws.
        if (depth > NrbfReader::kMaxDepth)
            Fail(at, "records nested deeper than " + std::to_string(NrbfReader::kMaxDepth));
        switch (type) {
            case NrbfRecord::ClassWithId:
                return ClassWithId(at, depth);
            case NrbfRecord::SystemClassWithMembers:
            case NrbfRecord::ClassWithMembers:
            case NrbfRecord::SystemClassWithMembersAndTypes:
            case NrbfRecord::ClassWithMembersAndTypes:
                return Class(type, at, depth, inSlot);
            case NrbfRecord::BinaryObjectString: {
                const auto [id, object] = NewObject(at, "a string id");
                object->kind = NrbfObject::Kind::String;
                object->text = String("a string");
                return id;
            }
            case NrbfRecord::ArraySinglePrimitive: {
                const auto [id, object] = NewObject(at, "an array id");
                // The length comes before the item type, so it can be checked only once the item
                // size is known. Its position is kept for that later error.
                const std::size_t lengthAt = m_pos;
                const std::int32_t length = Int32("an array length");
                const NrbfPrimitive element = PrimitiveType("an array's item type");
                PrimitiveArray(*object, element, length, lengthAt);
                return id;
            }
            case NrbfRecord::ArraySingleObject:
            case NrbfRecord::ArraySingleString: {
                const auto [id, object] = NewObject(at, "an array id");
                // Unit 0, because a null run can fill a long array from a few bytes; Items()
                // bounds the length with Spend() instead.
                const std::uint32_t length = Count("an array length", 0);
                object->kind = NrbfObject::Kind::ObjectArray;
                // The two records differ only in the item type noted here; their items are read
                // the same way.
                object->itemType = type == NrbfRecord::ArraySingleObject ? NrbfBinaryType::Object
                                                                         : NrbfBinaryType::String;
                Items(*object, length, depth);
                return id;
            }
            case NrbfRecord::BinaryArray:
                return BinaryArray(at, depth);
            default:
                // Reached only if IsObjectRecord() accepts a type that has no case above.
                Unexpected(type, at, "as an object");
        }
    }

    void PrimitiveArray(NrbfObject& object, NrbfPrimitive element, std::int32_t length,
                        std::size_t lengthAt) {
        const std::size_t size = NrbfPrimitiveSize(element);
        if (length < 0) Fail(lengthAt, "negative array length " + std::to_string(length));
        // The size is not zero, because both callers took the element type from PrimitiveType().
        // With 4-byte items and 10 bytes left, the longest array accepted is 2. The check also
        // keeps the product below from overflowing.
        if (static_cast<std::size_t>(length) > Left() / size)
            Fail(lengthAt,
                 "array length " + std::to_string(length) + " runs past the end of the stream");
        object.kind = NrbfObject::Kind::PrimitiveArray;
        object.elementType = element;
        object.length = static_cast<std::uint32_t>(length);
        const std::size_t bytes = size * object.length;
        // Items stay as packed bytes in stream order, which NrbfWriter copies back unchanged.
        object.raw.assign(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos),
                          m_data.begin() + static_cast<std::ptrdiff_t>(m_pos + bytes));
        m_pos += bytes;
    }

    std::int32_t BinaryArray(std::size_t at, int depth) {
        const auto [id, object] = NewObject(at, "an array id");
        const std::size_t shapeAt = m_pos;
        const std::uint8_t shape = Byte("an array shape");
        // The rank tells how many lengths follow. With it held to 1, exactly one is read below.
        const std::int32_t rank = Int32("an array rank");
        // Saves only hold single-dimensional arrays; jagged ones are arrays of arrays.
        if ((shape != 0 && shape != 1) || rank != 1)
            Fail(shapeAt, "unsupported array shape " + std::to_string(shape) + " of rank " +
                              std::to_string(rank));
        const std::size_t lengthAt = m_pos;
        const std::int32_t length = Int32("an array length");
        // A stand-alone member, used so that TypeInfo() can read an array's item type the same way
        // as a class member's.
        NrbfMember item;
        item.type = BinaryType("an array's item type");
        TypeInfo(item);
        // Primitive items are packed with no record byte each, so they take the raw path and need
        // no item budget.
        if (item.type == NrbfBinaryType::Primitive) {
            PrimitiveArray(*object, item.primitive, length, lengthAt);
            return id;
        }
        // PrimitiveArray() makes this check itself; here it must come before the cast to unsigned,
        // which would turn -1 into 4294967295.
        if (length < 0) Fail(lengthAt, "negative array length " + std::to_string(length));
        object->kind = NrbfObject::Kind::ObjectArray;
        object->itemType = item.type;
        object->itemClass = std::move(item.className);
        object->itemLibrary = std::move(item.library);
        Items(*object, static_cast<std::uint32_t>(length), depth);
        return id;
    }

    // Items take a byte or more each, but a run of nulls takes five for any number of them: the
    // length is held to the item budget, and the buffer grows only as items actually arrive.
    void Items(NrbfObject& object, std::uint32_t length, int depth) {
        // Charges the full length up front, before anything is reserved or filled.
        Spend(length, m_pos);
        // Apart from null runs an item takes at least one byte, so reserving more than the bytes
        // left would gain nothing: a length of 60000 with 5 bytes left reserves 5.
        object.values.reserve(std::min<std::size_t>(length, Left()));
        while (object.values.size() < length) {
            const std::size_t at = m_pos;
            const std::uint8_t type = Byte("an array item");
            std::uint32_t nulls = 0;
            if (type == NrbfRecord::ObjectNullMultiple256) {
                nulls = Byte("a null count");
            } else if (type == NrbfRecord::ObjectNullMultiple) {
                const std::int32_t n = Int32("a null count");
                // A negative count becomes 0, which the test below refuses along with a real 0.
                nulls = n < 0 ? 0 : static_cast<std::uint32_t>(n);
            } else {
                // Anything but a null run goes through Slot(), which reads a single value. Runs
                // are accepted only in arrays: in a member slot Slot() refuses them.
                object.values.push_back(Slot(type, at, depth + 1));
                continue;
            }
            // The loop condition keeps size() below length, so the subtraction cannot wrap. With 7
            // of 10 items filled, a run of 3 fits and one of 4 fails.
            if (nulls == 0 || nulls > length - object.values.size())
                Fail(at, "a run of " + std::to_string(nulls) + " nulls does not fit the array");
            // Relies on a default-constructed NrbfValue being null.
            object.values.resize(object.values.size() + nulls);
        }
    }

    // Reads a record that spells out its own layout, files the layout under the object's id for
    // later ClassWithId() records, and then reads the values.
    std::int32_t Class(std::uint8_t type, std::size_t at, int depth, bool inSlot) {
        const auto [id, object] = NewObject(at, "an object id");
        auto info = std::make_shared<NrbfClassInfo>();
        info->name = String("a class name");
        // Unit 1, since even an empty member name takes one byte for its length. This keeps the
        // resize below within the size of the input.
        const std::uint32_t count = Count("a member count", 1);
        Spend(count, at);
        info->members.resize(count);
        for (NrbfMember& m : info->members) m.name = String("a member name");
        const bool typed = type == NrbfRecord::SystemClassWithMembersAndTypes ||
                           type == NrbfRecord::ClassWithMembersAndTypes;
        if (typed) {
            // The type bytes of the members come together, followed by the extra information of
            // the members in the same order, hence two loops.
            for (NrbfMember& m : info->members) m.type = BinaryType("a member type");
            for (NrbfMember& m : info->members) TypeInfo(m);
        } else {
            // Without types in the stream, each value is read as a full record that names its own
            // type.
            for (NrbfMember& m : info->members) m.type = NrbfBinaryType::Object;
        }
        if (type == NrbfRecord::ClassWithMembersAndTypes || type == NrbfRecord::ClassWithMembers) {
            const std::size_t libAt = m_pos;
            info->library = LibraryName(libAt, Int32("a class's library id"));
        }
        // A class first met inside a slot is taken for a struct, which NrbfWriter writes inline
        // again. Later ClassWithId() records share this layout, so the place of the first one
        // settles it for them too.
        info->valueType = inSlot;
        // Filed before the values are read, because a record nested in them may already use this
        // layout. The object id is unique by now, so the emplace does not meet an existing entry.
        m_layouts.emplace(id, info);
        Values(*object, std::move(info), depth);
        return id;
    }

    // Reads a record that borrows the layout of an earlier class by that class's object id, so
    // only values follow.
    std::int32_t ClassWithId(std::size_t at, int depth) {
        const auto [id, object] = NewObject(at, "an object id");
        const std::size_t metaAt = m_pos;
        const std::int32_t metadata = Int32("a class layout id");
        // A run of records of one layout (a dictionary's pairs) names the same one each time.
        if (metadata != m_lastLayoutId || !m_lastLayout) {
            auto it = m_layouts.find(metadata);
            if (it == m_layouts.end())
                Fail(metaAt, "no class layout with id " + std::to_string(metadata));
            // The remembered layout cannot go stale: layouts are keyed by object id, and an id
            // cannot be defined twice. The test for an empty m_lastLayout covers the first call,
            // when a layout id of 0 would equal the initial m_lastLayoutId.
            m_lastLayoutId = metadata;
            m_lastLayout = it->second;
        }
        // A share of its own, since a nested ClassWithId() may replace m_lastLayout while the
        // members are still being walked.
        std::shared_ptr<const NrbfClassInfo> info = m_lastLayout;
        // Values() reserves room for the whole layout before it reads anything, so a record of a
        // few bytes naming a large layout has to be charged first.
        Spend(info->members.size(), at);
        Values(*object, std::move(info), depth);
        return id;
    }

    void Values(NrbfObject& object, std::shared_ptr<const NrbfClassInfo> info, int depth) {
        object.kind = NrbfObject::Kind::Class;
        object.values.reserve(info->members.size());
        // Values follow in member order. A primitive is bare bytes, as the layout already gives
        // its type; other members start with a record type byte.
        for (const NrbfMember& m : info->members) {
            const std::size_t at = m_pos;
            if (m.type == NrbfBinaryType::Primitive) {
                NrbfValue v;
                v.kind = NrbfValue::Kind::Primitive;
                v.primitive = m.primitive;
                v.bits = PrimitiveBits(m.primitive, at);
                object.values.push_back(v);
            } else {
                object.values.push_back(Slot(Byte("a member value"), at, depth + 1));
            }
        }
        // Moved only here because the code above still reads through info.
        object.classInfo = std::move(info);
    }

    // A record standing in a member slot or an array item.
    NrbfValue Slot(std::uint8_t type, std::size_t at, int depth) {
        // A library is announced right before the first record that uses it.
        while (type == NrbfRecord::BinaryLibrary) {
            Library();
            // Errors should point at the record that holds the value, not at the library before
            // it.
            at = m_pos;
            type = Byte("a member value");
        }
        switch (type) {
            case NrbfRecord::ObjectNull:
                return NrbfValue::Null();
            case NrbfRecord::MemberReference: {
                const std::int32_t target = Int32("a reference");
                // The target may not have been read yet, so the pair is kept for Check(), with the
                // position for its message.
                m_references.emplace_back(target, at);
                return NrbfValue::Reference(target);
            }
            // This primitive brings its own type byte, which is how one can stand in a slot typed
            // as an object.
            case NrbfRecord::MemberPrimitiveTyped: {
                NrbfValue v;
                v.kind = NrbfValue::Kind::Primitive;
                v.primitive = PrimitiveType("a primitive type");
                v.bits = PrimitiveBits(v.primitive, at);
                return v;
            }
            default:
                // The inline object goes into the graph's table like the others and the slot keeps
                // its id. It needs no entry in m_references, because NewObject() has just added
                // it.
                if (IsObjectRecord(type))
                    return NrbfValue::Reference(Object(type, at, depth, true));
                Unexpected(type, at, "as a value");
        }
    }

    // The order matters: CheckLoops() looks up targets with at(), which would throw a standard
    // exception for an id that is missing.
    void Check() {
        if (m_graph.objects.count(m_graph.rootId) == 0)
            Fail(0, "the root object " + std::to_string(m_graph.rootId) + " is not in the stream");
        for (const auto& [target, at] : m_references)
            if (m_graph.objects.count(target) == 0)
                Fail(at, "reference to object id " + std::to_string(target) +
                             ", which the stream does not define");
        CheckLoops();
    }

    static bool HasReferences(const NrbfObject& object) {
        for (const NrbfValue& v : object.values)
            if (v.IsReference()) return true;
        return false;
    }

    // Saves are trees with shared leaves; a cycle would send every consumer around forever.
    void CheckLoops() const {
        // Unseen must be the zero value, because state[id] creates missing entries as 0. Open
        // means on the path being walked; Done means walked to the end without a loop.
        enum : std::uint8_t { Unseen, Open, Done };
        std::unordered_map<std::int32_t, std::uint8_t> state;
        state.reserve(m_graph.objects.size());
        // Keeps the place in an object's values, so the walk goes on after the last one followed.
        // The explicit stack replaces recursion because a chain of references can be as long as
        // the whole object table.
        struct Frame {
            std::int32_t id;
            std::size_t next;
        };
        std::vector<Frame> stack;
        for (const auto& [start, object] : m_graph.objects) {
            if (!HasReferences(object)) continue;
            if (state[start] != Unseen) continue;
            state[start] = Open;
            stack.push_back({start, 0});
            while (!stack.empty()) {
                // push_back() below may move the frames and leave this reference dangling, so the
                // inner loop breaks right after pushing and does not touch top again.
                Frame& top = stack.back();
                const NrbfObject& object = m_graph.objects.at(top.id);
                bool pushed = false;
                while (top.next < object.values.size()) {
                    const NrbfValue& v = object.values[top.next++];
                    if (!v.IsReference()) continue;
                    // An object that refers to nothing closes no loop (most are structs).
                    if (!HasReferences(m_graph.objects.at(v.ref))) continue;
                    std::uint8_t& s = state[v.ref];
                    // An Open target lies on the current path. With 1 -> 2 -> 1, both are Open
                    // when 2 leads back to 1, and this throws. An object shared by two owners is
                    // Done at the second visit and passes.
                    if (s == Open)
                        throw NrbfError("reference loop through object id " +
                                        std::to_string(v.ref));
                    if (s == Unseen) {
                        s = Open;
                        stack.push_back({v.ref, 0});
                        pushed = true;
                        break;
                    }
                }
                if (!pushed) {
                    // Set only after each value has been looked at; until then a reference back to
                    // this object is a loop.
                    state[stack.back().id] = Done;
                    stack.pop_back();
                }
            }
        }
    }

    // Not owned: the caller's bytes must outlive the Parser. The graph holds copies and does not
    // point into them.
    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
    std::size_t m_budget;
    NrbfGraph m_graph;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    // Keyed by the id of the object whose record spelled the layout out; the objects that use a
    // layout share ownership of it.
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> m_layouts;
    std::int32_t m_lastLayoutId = 0;
    std::shared_ptr<const NrbfClassInfo> m_lastLayout;
    // Target id and the position of the record that names it.
    std::vector<std::pair<std::int32_t, std::size_t>> m_references;
};

}  // namespace

NrbfGraph NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).Run();
}
