/*
 * Writes the part of an NrbfGraph that can be reached from its root as a record stream.
 * Emitter::Run() puts out the header, then takes objects from a queue until it is empty; writing
 * one object goes through Item(), which queues the objects it refers to for the first time, while
 * structs and first uses of strings are written inline. Ids in the stream are new ones, drawn from
 * one counter by GetId() and StructId(). The order of those calls therefore decides the output,
 * and moving one changes the ids that follow.
 */
#include "formats/NrbfWriter.h"

#include "formats/NrbfRecord.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Its counter, id tables and queue belong to one stream, so each Write() needs a new one.
class Emitter {
public:
    Emitter(const NrbfGraph& graph, std::vector<std::uint8_t>& out) : m_graph(graph), m_out(out) {}

    void Run() {
        bool isNew = false;
        // The root draws its id before anything else, since the header has to carry it. The
        // counter starts at 1, so the root is object 1.
        const std::int32_t rootId = GetId(ObjectHandle(m_graph.rootId), &isNew);
        const NrbfObject& root = m_graph.Get(m_graph.rootId, "the root");
        // Checked before the first byte goes out, so this error adds nothing to m_out.
        if (root.kind == NrbfObject::Kind::String)
            throw NrbfError("the root of a stream must not be a string");
        Byte(NrbfRecord::SerializedStreamHeader);
        Int32(rootId);
        // The header id, which NrbfReader skips, followed by version 1.0, the only one it accepts.
        Int32(-1);
        Int32(1);
        Int32(0);
        m_queue.emplace_back(m_graph.rootId, rootId);
        // WriteObject() may append to the queue while it works, so the loop ends once no new
        // object turns up. First in, first out: objects follow in the order of their first
        // reference.
        while (!m_queue.empty()) {
            // Copied, not bound by reference, because pop_front() destroys the entry.
            auto [handle, id] = m_queue.front();
            m_queue.pop_front();
            WriteObject(m_graph.Get(handle, "a queued object"), id);
        }
        Byte(NrbfRecord::MessageEnd);
    }

private:
    // Objects and libraries share the formatter's id counter, so both get handles in one space.
    static std::int64_t ObjectHandle(std::int32_t id) { return id; }
    // Starts at 2^40, above the range of a 32-bit object id, so a library and an object cannot
    // share a handle.
    static std::int64_t LibraryHandle(std::size_t index) {
        return (std::int64_t{1} << 40) + static_cast<std::int64_t>(index);
    }

    // The formatter's id lookup: every call advances the counter, except a repeat of the call
    // just made for the same object. Structs are never registered: each use gets a fresh
    // negative id.
    std::int32_t GetId(std::int64_t handle, bool* isNew) {
        if (m_hasPrevious && handle == m_previous) {
            *isNew = false;
            return m_previousId;
        }
        // The number is used up even when the handle is already known. Objects A and B get 1 and
        // 2; a return to A takes 3 and drops it, giving 1 again, and the next new object gets 4.
        const std::int32_t candidate = m_counter++;
        auto [it, inserted] = m_ids.emplace(handle, candidate);
        *isNew = inserted;
        // Set for known handles too, so the shortcut above depends on the last call and not on the
        // last new id.
        m_hasPrevious = true;
        m_previous = handle;
        m_previousId = it->second;
        return it->second;
    }
    // Uses up a number like GetId() but leaves the remembered handle alone, so a struct between
    // two uses of one object does not stop the second from counting as a repeat. With the counter
    // at 5 it returns -5.
    std::int32_t StructId() { return -(m_counter++); }

    // Writes the library's record at once on first use, so callers must ask for the id before they
    // put out the first byte of their own record.
    std::int32_t LibraryId(const std::string& library) {
        auto it = m_libraries.find(library);
        if (it != m_libraries.end()) return it->second;
        bool isNew = false;
        // The size before the insert serves as the index: 0 for the first library, 1 for the
        // second.
        const std::int32_t id = GetId(LibraryHandle(m_libraries.size()), &isNew);
        m_libraries.emplace(library, id);
        Byte(NrbfRecord::BinaryLibrary);
        Int32(id);
        String(library);
        return id;
    }

    void WriteObject(const NrbfObject& object, std::int32_t id) {
        switch (object.kind) {
            case NrbfObject::Kind::Class:
                WriteClass(object, id);
                break;
            case NrbfObject::Kind::PrimitiveArray:
                WritePrimitiveArray(object, id);
                break;
            case NrbfObject::Kind::ObjectArray:
                WriteObjectArray(object, id);
                break;
            case NrbfObject::Kind::String:
                Byte(NrbfRecord::BinaryObjectString);
                Int32(id);
                String(object.text);
                break;
        }
    }

    void WriteClass(const NrbfObject& object, std::int32_t id) {
        if (!object.classInfo) throw NrbfError("a class object without a layout");
        const NrbfClassInfo& info = *object.classInfo;
        // The loop at the end indexes the values by member, so the two counts must agree.
        if (object.values.size() != info.members.size())
            throw NrbfError("class " + info.name + ": " + std::to_string(object.values.size()) +
                            " values for " + std::to_string(info.members.size()) + " members");
        // Zero can mean "not found" because no record gets it: the counter starts at 1 and struct
        // ids are negative.
        std::int32_t metadataId = 0;
        for (const auto& [known, firstId] : m_layouts) {
            // Comparing pointers is the quick way for objects that share one layout, as those from
            // NrbfReader do; SameLayout() finds equal layouts held separately.
            if (known == &info || known->SameLayout(info)) {
                metadataId = firstId;
                break;
            }
        }
        if (metadataId != 0) {
            Byte(NrbfRecord::ClassWithId);
            Int32(id);
            // Negative if the layout was first written for a struct.
            Int32(metadataId);
        } else {
            std::int32_t libraryId = 0;
            if (!info.library.empty()) libraryId = LibraryId(info.library);
            std::vector<std::int32_t> memberLibraries(info.members.size(), 0);
            // Fetched ahead of the class record, because a new library puts out a record of its
            // own that must not land in the middle of this one.
            for (std::size_t i = 0; i < info.members.size(); ++i)
                if (info.members[i].type == NrbfBinaryType::Class)
                    memberLibraries[i] = LibraryId(info.members[i].library);
            // Entered before the values are written, so that a struct nested in them can already
            // refer to this layout.
            m_layouts.emplace_back(&info, id);
            Byte(info.library.empty() ? NrbfRecord::SystemClassWithMembersAndTypes
                                      : NrbfRecord::ClassWithMembersAndTypes);
            Int32(id);
            String(info.name);
            Int32(static_cast<std::int32_t>(info.members.size()));
            for (const NrbfMember& m : info.members) String(m.name);
            for (const NrbfMember& m : info.members) Byte(static_cast<std::uint8_t>(m.type));
            // Names, type bytes and extra information go out as three separate runs, the order in
            // which the reader's Class() takes them.
            for (std::size_t i = 0; i < info.members.size(); ++i) {
                const NrbfMember& m = info.members[i];
                switch (m.type) {
                    case NrbfBinaryType::Primitive:
                    case NrbfBinaryType::PrimitiveArray:
                        Byte(static_cast<std::uint8_t>(m.primitive));
                        break;
                    case NrbfBinaryType::SystemClass:
                        String(m.className);
                        break;
                    case NrbfBinaryType::Class:
                        String(m.className);
                        Int32(memberLibraries[i]);
                        break;
                    default:
                        break;
                }
            }
            if (!info.library.empty()) Int32(libraryId);
        }
        // Follows both forms of the record. Primitive members go out bare, and the rest as
        // records.
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            const NrbfMember& m = info.members[i];
            if (m.type == NrbfBinaryType::Primitive)
                Primitive(object.values[i], m.primitive, info.name, m.name);
            else
                Item(object.values[i], info.name, m.name);
        }
    }

    void WritePrimitiveArray(const NrbfObject& object, std::int32_t id) {
        const std::size_t size = NrbfPrimitiveSize(object.elementType);
        // Checked before writing, so that the length put out matches the bytes that follow: 3
        // items of 4 bytes need 12 in raw.
        if (size == 0 || object.raw.size() != size * object.length)
            throw NrbfError("a primitive array whose payload does not match its length");
        Byte(NrbfRecord::ArraySinglePrimitive);
        Int32(id);
        Int32(static_cast<std::int32_t>(object.length));
        Byte(static_cast<std::uint8_t>(object.elementType));
        m_out.insert(m_out.end(), object.raw.begin(), object.raw.end());
    }

    void WriteObjectArray(const NrbfObject& object, std::int32_t id) {
        const auto length = static_cast<std::int32_t>(object.values.size());
        switch (object.itemType) {
            case NrbfBinaryType::Object:
                Byte(NrbfRecord::ArraySingleObject);
                Int32(id);
                Int32(length);
                break;
            case NrbfBinaryType::String:
                Byte(NrbfRecord::ArraySingleString);
                Int32(id);
                Int32(length);
                break;
            case NrbfBinaryType::SystemClass:
            // These arrays must name their item class, which the two short array records have no
            // room for.
            case NrbfBinaryType::Class: {
                std::int32_t libraryId = 0;
                // Comes before the array's type byte because it may write a library record.
                if (object.itemType == NrbfBinaryType::Class)
                    libraryId = LibraryId(object.itemLibrary);
                Byte(NrbfRecord::BinaryArray);
                Int32(id);
                Byte(0);  // a single-dimensional array
                Int32(1);
                Int32(length);
                Byte(static_cast<std::uint8_t>(object.itemType));
                String(object.itemClass);
                if (object.itemType == NrbfBinaryType::Class) Int32(libraryId);
                break;
            }
            default:
                throw NrbfError("an object array of an item kind this writer does not write");
        }
        // The step is left out of the header because a null run advances by more than one item.
        for (std::size_t i = 0; i < object.values.size();) {
            if (object.values[i].IsNull()) {
                // Counts neighbouring nulls to pick the shortest record: one takes 1 byte, 2 to
                // 255 take 2 bytes, and 256 or more take 5. Class members do not use runs, as the
                // reader accepts them only in arrays.
                std::size_t run = 1;
                while (i + run < object.values.size() && object.values[i + run].IsNull()) ++run;
                if (run == 1) {
                    Byte(NrbfRecord::ObjectNull);
                } else if (run < 256) {
                    Byte(NrbfRecord::ObjectNullMultiple256);
                    Byte(static_cast<std::uint8_t>(run));
                } else {
                    Byte(NrbfRecord::ObjectNullMultiple);
                    Int32(static_cast<std::int32_t>(run));
                }
                i += run;
                continue;
            }
            Item(object.values[i], "an array", "item");
            ++i;
        }
    }

    // A value in a slot that holds records: null, a struct inline, a string inline on first
    // use, or a reference that queues its object.
    // `owner` and `member` name the slot in errors; they are joined only when one is thrown.
    void Item(const NrbfValue& value, std::string_view owner, std::string_view member) {
        switch (value.kind) {
            case NrbfValue::Kind::Null:
                Byte(NrbfRecord::ObjectNull);
                return;
            // The slot's declared type does not tell which primitive this is, so the type byte
            // goes in front of the value.
            case NrbfValue::Kind::Primitive:
                Byte(NrbfRecord::MemberPrimitiveTyped);
                Byte(static_cast<std::uint8_t>(value.primitive));
                Primitive(value, value.primitive, owner, member);
                return;
            case NrbfValue::Kind::Reference:
                break;
        }
        auto found = m_graph.objects.find(value.ref);
        if (found == m_graph.objects.end())
            throw NrbfError(Slot(owner, member) + ": no object with id " +
                            std::to_string(value.ref));
        const NrbfObject& target = found->second;
        // A struct is written in full at each use, so two slots that refer to the same one produce
        // two copies with different ids.
        if (target.kind == NrbfObject::Kind::Class && target.classInfo &&
            target.classInfo->valueType) {
            // Nested structs recurse through here, which counts on a graph without reference
            // loops, as NrbfReader ensures for those it reads.
            WriteClass(target, StructId());
            return;
        }
        bool isNew = false;
        const std::int32_t id = GetId(ObjectHandle(value.ref), &isNew);
        // A string's first use carries its text; later uses fall through to a reference.
        if (isNew && target.kind == NrbfObject::Kind::String) {
            Byte(NrbfRecord::BinaryObjectString);
            Int32(id);
            String(target.text);
            return;
        }
        // Queued only on the first reference, so the object is written once. The root got its id
        // in Run() and is not queued again.
        if (isNew) m_queue.emplace_back(value.ref, id);
        // The target's record may follow later; the reader allows that because it checks
        // references at the end.
        Byte(NrbfRecord::MemberReference);
        Int32(id);
    }

    static std::string Slot(std::string_view owner, std::string_view member) {
        return std::string(owner) + "." + std::string(member);
    }

    void Primitive(const NrbfValue& value, NrbfPrimitive type, std::string_view owner,
                   std::string_view member) {
        // Ensures that the bits match the type byte or layout they are written under.
        if (!value.Is(type))
            throw NrbfError(Slot(owner, member) + ": the value is not a " +
                            NrbfPrimitiveName(type));
        const std::size_t size = NrbfPrimitiveSize(type);
        if (size == 0)
            throw NrbfError(Slot(owner, member) + ": cannot write a " + NrbfPrimitiveName(type));
        const std::size_t at = m_out.size();
        m_out.resize(at + size);
        // Low byte first, the reverse of the reader's PrimitiveBits().
        for (std::size_t i = 0; i < size; ++i)
            m_out[at + i] = static_cast<std::uint8_t>(value.bits >> (8 * i));
    }

    void Byte(std::uint8_t b) { m_out.push_back(b); }
    void Int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                   static_cast<std::uint8_t>(u >> 16),
                                   static_cast<std::uint8_t>(u >> 24)};
        m_out.insert(m_out.end(), b, b + 4);
    }
    // The length goes out seven bits at a time, lowest first, with the top bit set while more
    // follow: 200 becomes C8 01. The loop tests at its end so that an empty string still writes
    // its one zero byte.
    void String(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n != 0) b |= 0x80;
            m_out.push_back(b);
        } while (n != 0);
        m_out.insert(m_out.end(), s.begin(), s.end());
    }

    // Not owned, and must stay unchanged while writing: m_layouts keeps bare pointers into its
    // class layouts.
    const NrbfGraph& m_graph;
    std::vector<std::uint8_t>& m_out;
    std::deque<std::pair<std::int32_t, std::int32_t>> m_queue;  // (graph id, stream id)
    // From the handles of ObjectHandle() and LibraryHandle() to stream ids.
    std::unordered_map<std::int64_t, std::int32_t> m_ids;
    std::unordered_map<std::string, std::int32_t> m_libraries;
    // Each layout written so far with the id of the record that spelled it out. A list rather than
    // a map, since equality is decided by SameLayout().
    std::vector<std::pair<const NrbfClassInfo*, std::int32_t>> m_layouts;
    std::int32_t m_counter = 1;
    bool m_hasPrevious = false;
    std::int64_t m_previous = 0;
    std::int32_t m_previousId = 0;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfGraph& graph) {
    std::vector<std::uint8_t> out;
    Write(graph, out);
    return out;
}

// Appends to whatever out already holds. If an error is thrown midway, the bytes written up to
// then remain in out.
void NrbfWriter::Write(const NrbfGraph& graph, std::vector<std::uint8_t>& out) {
    // About 25 bytes per object; one allocation for the whole stream.
    out.reserve(out.size() + 256 + 32 * graph.objects.size());
    Emitter(graph, out).Run();
}
