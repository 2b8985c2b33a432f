#pragma once
// The stored form of a List<T> of one of our record classes: a List`1
// record whose items are a single-dimension array of T.

#include <memory>
#include <string_view>
#include <vector>

#include "src/core/NrbfBuilder.h"
#include "src/core/NrbfLayouts.h"
#include "src/core/NrbfRecord.h"
#include "src/core/NrbfWriter.h"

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

}  // namespace tesselka::nrbf
