#pragma once
// The stored form of a List<T> of one of our record classes: a List`1
// record whose items are a single-dimension array of T. And the one of a
// Dictionary<int, int>: a Dictionary`2 record whose pairs are an array of
// KeyValuePair`2 records.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfRecord.h"
#include "src/core/serial/NrbfWriter.h"

namespace tesselka::nrbf {

template <class T>
void WriteOwnList(NrbfWriter& writer, std::string_view simpleName, const std::vector<T>& items) {
    writer.BeginClass(layouts::ListOfOwn(simpleName));
    // _items, _size, _version
    writer.BeginClassArray(simpleName, false, static_cast<std::int32_t>(items.size()));
    for (const T& item : items) NrbfRecord<T>::Write(writer, item);
    writer.WriteInt32(static_cast<std::int32_t>(items.size()));
    writer.WriteInt32(static_cast<std::int32_t>(items.size()));
}

// The list's items; a null item fails unless skipNulls.
template <class T>
std::vector<T> BuildOwnList(NrbfBuilder& builder, const Value& value, bool skipNulls) {
    std::vector<Value> elements = builder.ListElements(value);
    std::vector<T> items;
    items.reserve(elements.size());
    for (const Value& element : elements) {
        std::shared_ptr<T> item = NrbfRecord<T>::Build(builder, element);
        if (!item) {
            if (skipNulls) continue;
            builder.Fail("a null item in a list");
        }
        items.push_back(std::move(*item));
    }
    return items;
}

// The bucket count a dictionary of that many entries reports (the
// saved-works index and the voxel counts both store it): the smallest prime
// not below it (at least 3), 0 for an empty one. Readers ignore it.
inline std::int32_t DictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    std::size_t n = std::max<std::size_t>(count, 3);
    for (;; ++n) {
        bool prime = n % 2 != 0;
        for (std::size_t d = 3; prime && d * d <= n; d += 2)
            if (n % d == 0) prime = false;
        if (prime) return static_cast<std::int32_t>(n);
    }
}

// Dictionary<int, int>, its pairs in key order. An empty dictionary is
// written with an empty array of pairs.
inline void WriteInt32Dictionary(NrbfWriter& writer, const std::map<std::int32_t, std::int32_t>& entries) {
    const auto count = static_cast<std::int32_t>(entries.size());
    writer.BeginClass(layouts::Int32Dictionary());
    // Version, Comparer, HashSize, KeyValuePairs
    writer.WriteInt32(count);
    writer.BeginClass(layouts::Int32Comparer());
    writer.WriteInt32(DictionaryHashSize(entries.size()));
    writer.BeginClassArray(layouts::Int32Pair().name, true, count);
    for (const auto& [key, value] : entries) {
        writer.BeginClass(layouts::Int32Pair());
        writer.WriteInt32(key);
        writer.WriteInt32(value);
    }
}

// The entries of a Dictionary<int, int>; nothing for a null value. A key
// stored twice, or a key or value that is not a 32-bit integer, fails.
inline std::map<std::int32_t, std::int32_t> BuildInt32Dictionary(NrbfBuilder& builder, const Value& value) {
    std::map<std::int32_t, std::int32_t> entries;
    if (value.IsNull()) return entries;
    for (const auto& [key, item] : builder.DictionaryPairs(value)) {
        const std::int32_t k = builder.Int32(key);
        if (!entries.emplace(k, builder.Int32(item)).second) builder.Fail("the key " + std::to_string(k) + " is twice in a dictionary");
    }
    return entries;
}

}  // namespace tesselka::nrbf
