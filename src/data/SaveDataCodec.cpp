/*
 * Turns a SaveData into the class library's binary record form and back. Writing goes from ToText
 * through ToBytes and ToRecords to ToGraph, whose objects NrbfWriter lays out as bytes; reading
 * goes from FromText through FromBytes to FromGraph. The writing half recreates details the data
 * itself does not hold, such as spare list capacity and bucket counts, while the reading half
 * looks members up by name and throws when a shape does not fit. The layouts are shared by every
 * save, but the ids of the shared empty buffer and comparer belong to one ToGraph call.
 */
#include "data/SaveDataCodec.h"

#include "formats/Base64.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

#include <memory>
#include <string_view>

namespace {

const std::string kInt32 =
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
const std::string kDouble =
    "[System.Double, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
// Built from kInt32, so it has to stay below it: globals in one source file are initialised from
// top to bottom.
const std::string kListName = "System.Collections.Generic.List`1[" + kInt32 + "]";
const std::string kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[" + kInt32 + "]";

std::string DictionaryName(const std::string& value) {
    return "SerializeDictionary`2[" + kInt32 + "," + value + "]";
}
std::string PairName(const std::string& value) {
    return "System.Collections.Generic.KeyValuePair`2[" + kInt32 + "," + value + "]";
}

// A member stored inline; it needs no class name.
NrbfMember Primitive(const char* name, NrbfPrimitive type) {
    NrbfMember m;
    m.name = name;
    m.type = NrbfBinaryType::Primitive;
    m.primitive = type;
    return m;
}
// A member whose class belongs to the class library, so no library is named; UserClass is the
// counterpart that names kLibrary.
NrbfMember SystemClass(const char* name, std::string className) {
    NrbfMember m;
    m.name = name;
    m.type = NrbfBinaryType::SystemClass;
    m.className = std::move(className);
    return m;
}
NrbfMember UserClass(const char* name, std::string className) {
    NrbfMember m;
    m.name = name;
    m.type = NrbfBinaryType::Class;
    m.className = std::move(className);
    m.library = SaveDataCodec::kLibrary;
    return m;
}

// The layouts are built once; the writer recognises a repeated layout by its address.
struct Layouts {
    // The dictionaries have separate empty layouts because the member list is part of a layout:
    // three members when empty, four when filled.
    std::shared_ptr<NrbfClassInfo> root, list, comparer, dicDouble, dicInt, dicDoubleEmpty,
        dicIntEmpty, pairDouble, pairInt;

    Layouts() {
        auto make = [](std::string name, std::string library, std::vector<NrbfMember> members) {
            auto info = std::make_shared<NrbfClassInfo>();
            info->name = std::move(name);
            info->library = std::move(library);
            info->members = std::move(members);
            return info;
        };
        const std::string doubleDic = DictionaryName(kDouble);
        const std::string intDic = DictionaryName(kInt32);
        // The member order here is the order in which ToGraph lists the root's values; change both
        // together.
        root = make("SaveData", SaveDataCodec::kLibrary,
                    {Primitive("day", NrbfPrimitive::Int32),
                     Primitive("money", NrbfPrimitive::Int32), SystemClass("coffeeList", kListName),
                     SystemClass("ingrList", kListName), SystemClass("decoList", kListName),
                     UserClass("weightDic", doubleDic), UserClass("toolDic", intDic),
                     UserClass("cntDic", intDic), Primitive("isClear", NrbfPrimitive::Boolean)});
        // Filled in by hand because Primitive() describes a single inline number, not an array of
        // them.
        NrbfMember items;
        items.name = "_items";
        items.type = NrbfBinaryType::PrimitiveArray;
        items.primitive = NrbfPrimitive::Int32;
        // AddList supplies its values in this order: buffer, size, version.
        list = make(kListName, "",
                    {items, Primitive("_size", NrbfPrimitive::Int32),
                     Primitive("_version", NrbfPrimitive::Int32)});
        comparer = make(kComparerName, "", {});
        auto dic = [&](const std::string& name, const std::string& value, bool filled) {
            std::vector<NrbfMember> members = {Primitive("Version", NrbfPrimitive::Int32),
                                               SystemClass("Comparer", kComparerName),
                                               Primitive("HashSize", NrbfPrimitive::Int32)};
            // A dictionary that never held an entry has no pair array at all.
            if (filled) members.push_back(SystemClass("KeyValuePairs", PairName(value) + "[]"));
            return make(name, SaveDataCodec::kLibrary, std::move(members));
        };
        dicDouble = dic(doubleDic, kDouble, true);
        dicInt = dic(intDic, kInt32, true);
        dicDoubleEmpty = dic(doubleDic, kDouble, false);
        dicIntEmpty = dic(intDic, kInt32, false);
        pairDouble = make(
            PairName(kDouble), "",
            {Primitive("key", NrbfPrimitive::Int32), Primitive("value", NrbfPrimitive::Double)});
        // KeyValuePair is a struct in the class library. The flag is set afterwards because make()
        // does not take it.
        pairDouble->valueType = true;
        pairInt = make(
            PairName(kInt32), "",
            {Primitive("key", NrbfPrimitive::Int32), Primitive("value", NrbfPrimitive::Int32)});
        pairInt->valueType = true;
    }
};

// Built on the first call and kept until the program ends, so the layout addresses stay the same
// from one save to the next.
const Layouts& GetLayouts() {
    static const Layouts layouts;
    return layouts;
}

// A list grown one Add at a time: capacity 4, then doubling; every Add is one version.
std::int32_t AddList(NrbfGraph& graph, const std::vector<std::int32_t>& list,
                     std::int32_t& emptyArray) {
    std::int32_t arrayId;
    if (list.empty()) {
        // Every empty list shares the class library's one empty buffer.
        if (emptyArray == 0) {
            NrbfObject array;
            array.kind = NrbfObject::Kind::PrimitiveArray;
            // The id goes back through the caller's variable, so the next empty list in this graph
            // finds it and adds no second buffer.
            emptyArray = graph.Add(std::move(array));
        }
        arrayId = emptyArray;
    } else {
        // Five items give a capacity of 8: 32 bytes are stored, the last 12 of them zero.
        std::size_t capacity = 4;
        while (capacity < list.size()) capacity *= 2;
        NrbfObject array;
        array.kind = NrbfObject::Kind::PrimitiveArray;
        array.raw.reserve(capacity * 4);
        for (std::int32_t v : list) array.AppendInt32(v);
        array.raw.resize(capacity * 4, 0);
        // The buffer's length is its capacity; the number of items in use goes into _size below.
        array.length = static_cast<std::uint32_t>(capacity);
        arrayId = graph.Add(std::move(array));
    }
    NrbfObject object;
    object.classInfo = GetLayouts().list;
    const auto size = static_cast<std::int32_t>(list.size());
    // Size and version are equal because the list is treated as filled by additions alone, one
    // version for each item.
    object.values = {NrbfValue::Reference(arrayId), NrbfValue::Int32(size), NrbfValue::Int32(size)};
    return graph.Add(std::move(object));
}

// Adds the comparer if this graph has none yet, then the pairs, their array and last the
// dictionary, whose id it returns. Children come first because a parent's values need their ids.
template <typename V>
std::int32_t AddDictionary(NrbfGraph& graph, const SerializeDictionary<std::int32_t, V>& dic,
                           std::int32_t& comparer) {
    constexpr bool isDouble = std::is_same_v<V, double>;
    const Layouts& layouts = GetLayouts();
    // An id of 0 means not made yet; all the dictionaries of one graph share the comparer made
    // here.
    if (comparer == 0) {
        NrbfObject object;
        object.classInfo = layouts.comparer;
        comparer = graph.Add(std::move(object));
    }
    NrbfObject object;
    const auto count = static_cast<std::int32_t>(dic.Count());
    if (dic.Empty()) {
        object.classInfo = isDouble ? layouts.dicDoubleEmpty : layouts.dicIntEmpty;
        // Three values to match the empty layout, which has no KeyValuePairs member.
        object.values = {NrbfValue::Int32(0), NrbfValue::Reference(comparer), NrbfValue::Int32(0)};
        return graph.Add(std::move(object));
    }
    NrbfObject pairs;
    pairs.kind = NrbfObject::Kind::ObjectArray;
    pairs.itemType = NrbfBinaryType::SystemClass;
    pairs.itemClass = PairName(isDouble ? kDouble : kInt32);
    pairs.values.reserve(dic.Count());
    // Pairs are written in insertion order. Reading adds them in the same order, which matters
    // because dictionary equality compares order too.
    for (const auto& [key, value] : dic) {
        NrbfObject pair;
        pair.classInfo = isDouble ? layouts.pairDouble : layouts.pairInt;
        if constexpr (isDouble)
            pair.values = {NrbfValue::Int32(key), NrbfValue::Double(value)};
        else
            pair.values = {NrbfValue::Int32(key), NrbfValue::Int32(value)};
        pairs.values.push_back(NrbfValue::Reference(graph.Add(std::move(pair))));
    }
    const std::int32_t pairsId = graph.Add(std::move(pairs));
    object.classInfo = isDouble ? layouts.dicDouble : layouts.dicInt;
    // Version counts one step per addition, so it equals the entry count. Four entries give
    // Version 4 and HashSize 7.
    object.values = {NrbfValue::Int32(count), NrbfValue::Reference(comparer),
                     NrbfValue::Int32(SaveDataCodec::HashSizeFor(dic.Count())),
                     NrbfValue::Reference(pairsId)};
    return graph.Add(std::move(object));
}

// Throws when the layout lacks the member, but hands a null value back as it is; ReadList and
// ReadDictionary take null as empty.
const NrbfValue& MemberOf(const NrbfObject& object, std::string_view owner, std::string_view name) {
    const NrbfValue* v = object.Member(name);
    if (v == nullptr)
        throw NrbfError(std::string(owner) + " has no member '" + std::string(name) + "'");
    return *v;
}

// Follows a reference and insists on a class object, so callers may go on to its members. `what`
// is the dotted path used in error messages.
const NrbfObject& ClassAt(const NrbfGraph& graph, const NrbfValue& value, const std::string& what) {
    const NrbfObject& object = graph.Get(value.AsReference(what), what);
    if (object.kind != NrbfObject::Kind::Class) throw NrbfError(what + " is not a class object");
    return object;
}

std::vector<std::int32_t> ReadList(const NrbfGraph& graph, const NrbfValue& value,
                                   const std::string& what) {
    std::vector<std::int32_t> out;
    // A null list is read as an empty one.
    if (value.IsNull()) return out;
    const NrbfObject& list = ClassAt(graph, value, what);
    // rfind from position 0 tests just the start of the name, leaving the type argument open; the
    // element type is checked on the buffer below.
    if (list.classInfo->name.rfind("System.Collections.Generic.List`1", 0) != 0)
        throw NrbfError(what + " is a " + list.classInfo->name + ", not a list");
    const std::int32_t size = MemberOf(list, what, "_size").AsInt32(what + "._size");
    const NrbfValue& itemsValue = MemberOf(list, what, "_items");
    // A missing buffer is accepted only together with a size of 0.
    if (itemsValue.IsNull() && size == 0) return out;
    const NrbfObject& items = graph.Get(itemsValue.AsReference(what + "._items"), what + "._items");
    if (items.kind != NrbfObject::Kind::PrimitiveArray || items.elementType != NrbfPrimitive::Int32)
        throw NrbfError(what + "._items is not an array of Int32");
    // The sign is tested before the cast to unsigned. With a buffer of 8, a size of 5 passes,
    // while 9 or -1 throws.
    if (size < 0 || static_cast<std::uint32_t>(size) > items.length)
        throw NrbfError(what + ": size " + std::to_string(size) + " does not fit its buffer of " +
                        std::to_string(items.length));
    out.reserve(static_cast<std::size_t>(size));
    // Stops at _size, so the spare slots of the buffer do not become items.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(size); ++i)
        out.push_back(items.Int32At(i));
    return out;
}

// Fills `out` from the KeyValuePairs array. Version, Comparer and HashSize are not read, since
// SerializeDictionary builds its own index.
template <typename V>
void ReadDictionary(const NrbfGraph& graph, const NrbfValue& value, const std::string& what,
                    SerializeDictionary<std::int32_t, V>& out) {
    // Cleared before the early returns, so a null or never filled dictionary leaves no old entries
    // behind.
    out.Clear();
    if (value.IsNull()) return;
    const NrbfObject& dic = ClassAt(graph, value, what);
    // Looked up directly rather than through MemberOf, because here a missing member is normal and
    // means empty.
    const NrbfValue* pairsValue = dic.Member("KeyValuePairs");
    // Never filled: the hook wrote no pairs. Emptied: an empty array.
    if (pairsValue == nullptr || pairsValue->IsNull()) return;
    const std::string pairsWhat = what + ".KeyValuePairs";
    const NrbfObject& pairs = graph.Get(pairsValue->AsReference(pairsWhat), pairsWhat);
    if (pairs.kind != NrbfObject::Kind::ObjectArray)
        throw NrbfError(pairsWhat + " is not an object array");
    constexpr NrbfPrimitive kValue =
        std::is_same_v<V, double> ? NrbfPrimitive::Double : NrbfPrimitive::Int32;
    out.Reserve(pairs.values.size());
    // Where a pair's layout keeps its key and its value, looked up by name once per layout (all
    // of a dictionary's pairs share one).
    const NrbfClassInfo* layout = nullptr;
    // -1 stands for a member the layout does not have.
    int keyAt = -1, valueAt = -1;
    for (std::size_t i = 0; i < pairs.values.size(); ++i) {
        // The names for errors are made only when there is one to report.
        auto where = [&] { return pairsWhat + "[" + std::to_string(i) + "]"; };
        const NrbfValue& item = pairs.values[i];
        // Searches the graph directly because graph.Get would need the error name for every pair.
        // An item that is no reference ends in the same error as a dangling one.
        auto found = item.IsReference() ? graph.objects.find(item.ref) : graph.objects.end();
        if (found == graph.objects.end() || found->second.kind != NrbfObject::Kind::Class)
            throw NrbfError(where() + " is not a key and value pair");
        const NrbfObject& pair = found->second;
        // Compared by address. If a later pair has another layout, the positions are looked up
        // again, so mixed layouts still read correctly.
        if (pair.classInfo.get() != layout) {
            layout = pair.classInfo.get();
            keyAt = layout ? layout->MemberIndex("key") : -1;
            valueAt = layout ? layout->MemberIndex("value") : -1;
        }
        const auto member = [&](int at) {
            // The position is also checked against the values, in case the object holds fewer of
            // them than its layout has members.
            return at >= 0 && static_cast<std::size_t>(at) < pair.values.size()
                       ? &pair.values[static_cast<std::size_t>(at)]
                       : nullptr;
        };
        const NrbfValue* key = member(keyAt);
        const NrbfValue* v = member(valueAt);
        if (key == nullptr || v == nullptr) throw NrbfError(where() + " has no key or no value");
        // The type is tested first so that the name is put together only on a mismatch; the
        // accessor then gets it for its message and its result is dropped.
        if (!key->Is(NrbfPrimitive::Int32)) key->AsInt32(where() + ".key");
        if (!v->Is(kValue)) {
            if constexpr (std::is_same_v<V, double>)
                v->AsDouble(where() + ".value");
            else
                v->AsInt32(where() + ".value");
        }
        V typed;
        if constexpr (std::is_same_v<V, double>)
            typed = v->AsDouble("");
        else
            typed = v->AsInt32("");
        // The empty name is enough, as the key's type has been dealt with above.
        const std::int32_t k = key->AsInt32("");
        // A repeated key is an error here, unlike in OnAfterDeserialize, which keeps the first
        // value.
        if (!out.Add(k, typed)) throw NrbfError(what + " repeats key " + std::to_string(k));
    }
}

}  // namespace

std::int32_t SaveDataCodec::HashSizeFor(std::size_t count) {
    static constexpr std::int32_t kPrimes[] = {
        3,      7,       11,      17,      23,      29,     37,     47,     59,     71,
        89,     107,     131,     163,     197,     239,    293,    353,    431,    521,
        631,    761,     919,     1103,    1327,    1597,   1931,   2333,   2801,   3371,
        4049,   4861,    5839,    7013,    8419,    10103,  12143,  14591,  17519,  21023,
        25229,  30293,   36353,   43627,   52361,   62851,  75431,  90523,  108631, 130363,
        156437, 187751,  225307,  270371,  324449,  389357, 467237, 560689, 672827, 807403,
        968897, 1162687, 1395263, 1674319, 2009191, 2411033};
    // The smallest table entry not below `min`: 6 gives 7, 14 gives 17.
    auto prime = [](std::size_t min) -> std::int32_t {
        for (std::int32_t p : kPrimes)
            if (static_cast<std::size_t>(p) >= min) return p;
        // Saves never come near; past the table any prime would do for a reader.
        auto isPrime = [](std::size_t n) {
            // Odd divisors suffice because the search below starts at an odd number and moves in
            // steps of two.
            for (std::size_t d = 3; d * d <= n; d += 2)
                if (n % d == 0) return false;
            return true;
        };
        std::size_t n = min | 1;
        while (!isPrime(n)) n += 2;
        return static_cast<std::int32_t>(n);
    };
    // Needed because the loop below starts at 3 and would report three buckets for a dictionary
    // without entries.
    if (count == 0) return 0;
    // First insertion makes 3 buckets; reaching the bucket count doubles it to the next prime.
    std::size_t size = 3;
    while (size < count) size = static_cast<std::size_t>(prime(size * 2));
    return static_cast<std::int32_t>(size);
}

NrbfGraph SaveDataCodec::ToGraph(const SaveData& data) {
    NrbfGraph graph;
    // Besides the pairs there are at most 14 objects: the root, three lists, three buffers, the
    // comparer, three dictionaries and three pair arrays.
    graph.objects.reserve(16 + data.weightDic.Count() + data.toolDic.Count() + data.cntDic.Count());
    const Layouts& layouts = GetLayouts();
    // The root takes id 1 and the rest follow; ids here are handles, the writer numbers the
    // records the way the formatter would.
    NrbfObject root;
    root.classInfo = layouts.root;
    // An empty object holds the root's id for now, because the root's values need the ids of
    // children that do not exist yet.
    graph.rootId = graph.Add(NrbfObject{});
    // Both start at 0, meaning not made yet, and are passed by reference so that the calls below
    // share what the first of them creates.
    std::int32_t emptyArray = 0;
    std::int32_t comparer = 0;
    const std::int32_t coffee = AddList(graph, data.coffeeList, emptyArray);
    const std::int32_t ingr = AddList(graph, data.ingrList, emptyArray);
    const std::int32_t deco = AddList(graph, data.decoList, emptyArray);
    const std::int32_t weight = AddDictionary(graph, data.weightDic, comparer);
    const std::int32_t tool = AddDictionary(graph, data.toolDic, comparer);
    const std::int32_t cnt = AddDictionary(graph, data.cntDic, comparer);
    // Values are matched to members by position, so this order must follow the root layout.
    root.values = {
        NrbfValue::Int32(data.day), NrbfValue::Int32(data.money), NrbfValue::Reference(coffee),
        NrbfValue::Reference(ingr), NrbfValue::Reference(deco),   NrbfValue::Reference(weight),
        NrbfValue::Reference(tool), NrbfValue::Reference(cnt),    NrbfValue::Boolean(data.isClear)};
    // Puts the finished root in place of the empty object under the same id.
    graph.objects[graph.rootId] = std::move(root);
    return graph;
}

SaveData SaveDataCodec::FromGraph(const NrbfGraph& graph) {
    const NrbfObject& root = graph.Get(graph.rootId, "the root");
    // The kind is tested first, since classInfo is followed only for a class object. Just the
    // class name is compared, not its library.
    if (root.kind != NrbfObject::Kind::Class || root.classInfo->name != "SaveData")
        throw NrbfError("the root object is not a SaveData record");
    // Members are fetched by name, so their order in the record does not matter, but a missing one
    // throws and no partly filled save is returned.
    SaveData data;
    data.day = MemberOf(root, "SaveData", "day").AsInt32("SaveData.day");
    data.money = MemberOf(root, "SaveData", "money").AsInt32("SaveData.money");
    data.coffeeList =
        ReadList(graph, MemberOf(root, "SaveData", "coffeeList"), "SaveData.coffeeList");
    data.ingrList = ReadList(graph, MemberOf(root, "SaveData", "ingrList"), "SaveData.ingrList");
    data.decoList = ReadList(graph, MemberOf(root, "SaveData", "decoList"), "SaveData.decoList");
    ReadDictionary(graph, MemberOf(root, "SaveData", "weightDic"), "SaveData.weightDic",
                   data.weightDic);
    ReadDictionary(graph, MemberOf(root, "SaveData", "toolDic"), "SaveData.toolDic", data.toolDic);
    ReadDictionary(graph, MemberOf(root, "SaveData", "cntDic"), "SaveData.cntDic", data.cntDic);
    data.isClear = MemberOf(root, "SaveData", "isClear").AsBoolean("SaveData.isClear");
    return data;
}

std::vector<std::uint8_t> SaveDataCodec::ToRecords(const SaveData& data) {
    return NrbfWriter::Write(ToGraph(data));
}

std::vector<std::uint8_t> SaveDataCodec::ToBytes(const SaveData& data) {
    std::vector<std::uint8_t> bytes = ToRecords(data);
    // A memory buffer starts at 256 bytes and doubles; the whole buffer is what gets stored.
    std::size_t capacity = 256;
    while (capacity < bytes.size()) capacity *= 2;
    // 300 bytes of records become 512, and exactly 256 stay 256. The added bytes are zero and come
    // after the end record.
    bytes.resize(capacity, 0);
    return bytes;
}

// The span is handed over whole, including any zero bytes after the end record.
SaveData SaveDataCodec::FromBytes(std::span<const std::uint8_t> bytes) {
    return FromGraph(NrbfReader::Read(bytes));
}

std::string SaveDataCodec::ToText(const SaveData& data) {
    return Base64::Encode(ToBytes(data));
}

// Errors from either step are not caught here; they reach the caller.
SaveData SaveDataCodec::FromText(const std::string& text) {
    return FromBytes(Base64::Decode(text));
}
