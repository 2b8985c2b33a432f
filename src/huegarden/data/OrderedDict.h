#pragma once
// A map that walks its entries in the order they were added. The catalog's
// albums, banners, themes and pictures show in the order of the catalog
// files, and those files are read into maps keyed by name: a sorted map
// would put the albums' tabs and the banners in alphabetical order instead.
//
// Lookups go through a hash index; erasing is linear, which suits maps that
// fill once per visit and rarely lose an entry.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace huegarden {

template <class Key, class Value>
class OrderedDict {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    void clear() {
        m_entries.clear();
        m_index.clear();
    }

    iterator find(const Key& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const Key& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    std::size_t count(const Key& key) const { return m_index.count(key); }
    bool contains(const Key& key) const { return m_index.count(key) != 0; }

    // Adds the entry at the end unless the key is there; like a map's emplace.
    template <class V>
    std::pair<iterator, bool> emplace(const Key& key, V&& value) {
        if (auto it = find(key); it != end()) return {it, false};
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::forward<V>(value));
        return {end() - 1, true};
    }
    std::pair<iterator, bool> insert(value_type entry) { return emplace(entry.first, std::move(entry.second)); }
    template <class V>
    std::pair<iterator, bool> insert_or_assign(const Key& key, V&& value) {
        if (auto it = find(key); it != end()) {
            it->second = std::forward<V>(value);
            return {it, false};
        }
        return emplace(key, std::forward<V>(value));
    }

    Value& operator[](const Key& key) { return emplace(key, Value{}).first->second; }
    // The value of a key that must be there (a missing key is the caller's fault).
    Value& at(const Key& key) { return m_entries.at(m_index.at(key)).second; }
    const Value& at(const Key& key) const { return m_entries.at(m_index.at(key)).second; }

    std::size_t erase(const Key& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return 0;
        const std::size_t at = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [name, place] : m_index)
            if (place > at) --place;
        return 1;
    }

private:
    std::vector<value_type> m_entries;
    std::unordered_map<Key, std::size_t> m_index;
};

}  // namespace huegarden
