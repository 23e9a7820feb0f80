// A lookup by key that enumerates in the order entries were added: the catalog's maps must list
// items in document order (the menu book and the shop give the n-th item the n-th picture), yet
// be looked up by number or code.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <typename K, typename V>
class CatalogMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // False, and nothing added, when the key is already there.
    bool Add(const K& key, V value) {
        if (!m_index.emplace(key, m_entries.size()).second) return false;
        m_entries.emplace_back(key, std::move(value));
        return true;
    }

    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    // Null when the key is absent.
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }

    bool Contains(const K& key) const { return m_index.count(key) != 0; }

    // A key the map lacks is a data error, reported by an exception that names it.
    const V& At(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("no catalog entry " + std::to_string(key));
    }
    const V& operator[](const K& key) const { return At(key); }

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::map<K, std::size_t> m_index;
};
