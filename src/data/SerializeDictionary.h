// A dictionary that enumerates in insertion order and can travel as two parallel lists, `keys`
// and `values`, for serializers that know only lists (the JSON mapper). The binary save does
// not use the lists: it writes the pairs themselves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <typename K, typename V>
class SerializeDictionary {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    std::vector<K> keys;
    std::vector<V> values;

    // False, and nothing changed, when the key is already there.
    bool Add(const K& key, V value) {
        if (IndexOf(key) != kAbsent) return false;
        Grow(m_entries.size() + 1);
        m_entries.emplace_back(key, std::move(value));
        Place(m_entries.size() - 1);
        return true;
    }

    // Room for `count` pairs, so a dictionary read whole grows once.
    void Reserve(std::size_t count) {
        m_entries.reserve(count);
        Grow(count);
    }

    // Replaces the value of a present key or adds the pair at the end.
    void Set(const K& key, V value) {
        if (V* present = Find(key))
            *present = std::move(value);
        else
            Add(key, std::move(value));
    }

    bool ContainsKey(const K& key) const { return IndexOf(key) != kAbsent; }

    V* Find(const K& key) {
        const std::size_t i = IndexOf(key);
        return i == kAbsent ? nullptr : &m_entries[i].second;
    }
    const V* Find(const K& key) const {
        const std::size_t i = IndexOf(key);
        return i == kAbsent ? nullptr : &m_entries[i].second;
    }

    // An absent key is the caller's fault, reported with the key.
    V& At(const K& key) {
        if (V* value = Find(key)) return *value;
        throw std::out_of_range("no dictionary entry " + std::to_string(key));
    }
    const V& At(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("no dictionary entry " + std::to_string(key));
    }

    void Clear() {
        m_entries.clear();
        std::fill(m_slots.begin(), m_slots.end(), 0u);
    }

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    // A copy of the keys, in enumeration order: safe to walk while values change.
    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries) out.push_back(e.first);
        return out;
    }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const Entry& e : m_entries) {
            keys.push_back(e.first);
            values.push_back(e.second);
        }
    }

    // Rebuilds the pairs from the two lists; a key listed twice keeps its first value, and
    // keys without a value are dropped.
    void OnAfterDeserialize() {
        Clear();
        const std::size_t n = keys.size() < values.size() ? keys.size() : values.size();
        Reserve(n);
        for (std::size_t i = 0; i < n; ++i) Add(keys[i], values[i]);
    }

    // Same pairs in the same enumeration order.
    bool operator==(const SerializeDictionary& other) const { return m_entries == other.m_entries; }

private:
    static_assert(std::is_integral_v<K>, "the index hashes whole-number keys");
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    // The index is open addressing over the entries' positions (position + 1; 0 is an empty
    // slot), a power of two in size and at most half full: a save read whole builds it with no
    // allocation per key.
    static std::size_t Hash(const K& key) {
        const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32);
    }
    std::size_t IndexOf(const K& key) const {
        if (m_slots.empty()) return kAbsent;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0) return kAbsent;
            if (m_entries[slot - 1].first == key) return slot - 1;
        }
    }
    void Place(std::size_t index) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = Hash(m_entries[index].first) & mask;
        while (m_slots[i] != 0) i = (i + 1) & mask;
        m_slots[i] = static_cast<std::uint32_t>(index + 1);
    }
    // Room for `count` entries; the entries there are placed again when the table grows.
    void Grow(std::size_t count) {
        std::size_t size = m_slots.empty() ? kFirstSlots : m_slots.size();
        while (size < count * 2) size *= 2;
        if (size == m_slots.size()) return;
        m_slots.assign(size, 0u);
        for (std::size_t i = 0; i < m_entries.size(); ++i) Place(i);
    }
    static constexpr std::size_t kFirstSlots = 16;

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots;
};

// The int-to-double dictionary under a name of its own; no save field uses it.
class SerializeDicString : public SerializeDictionary<int, double> {};
