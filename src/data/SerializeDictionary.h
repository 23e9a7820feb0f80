// A dictionary that enumerates in insertion order and can travel as two parallel lists, `keys`
// and `values`, for serializers that know only lists (the JSON mapper). The binary save does
// not use the lists: it writes the pairs themselves.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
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
        if (!m_index.emplace(key, m_entries.size()).second) return false;
        m_entries.emplace_back(key, std::move(value));
        return true;
    }

    // Room for `count` pairs, so a dictionary read whole grows once.
    void Reserve(std::size_t count) {
        m_entries.reserve(count);
        m_index.reserve(count);
    }

    // Replaces the value of a present key or adds the pair at the end.
    void Set(const K& key, V value) {
        if (V* present = Find(key))
            *present = std::move(value);
        else
            Add(key, std::move(value));
    }

    bool ContainsKey(const K& key) const { return m_index.count(key) != 0; }

    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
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
        m_index.clear();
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
    std::vector<Entry> m_entries;
    std::unordered_map<K, std::size_t> m_index;
};

// The int-to-double dictionary under a name of its own; no save field uses it.
class SerializeDicString : public SerializeDictionary<int, double> {};
