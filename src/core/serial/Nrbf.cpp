/*
 * Answers questions about primitive type codes and keeps the object lookup of a Graph. AddId files
 * an object's position under its id, in a table or a map, and Find searches both in the same
 * order.
 */
#include "src/core/serial/Nrbf.h"

#include <algorithm>

namespace tesselka::nrbf {

std::size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

bool IsValidPrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::Double:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::Single:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64: return true;
        default: return false;
    }
}

const Object* Graph::Find(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < denseIndex.size()) {
        std::uint32_t slot = denseIndex[static_cast<std::size_t>(id)];
        // Slots hold position + 1, so the first object is stored as 1 and 0 can mean an empty
        // slot.
        if (slot != 0) return &objects[slot - 1];
    }
    // Reached for an empty slot too: an id that was too large for the table when it was added
    // stays in the map, even after the table has grown past it.
    auto it = index.find(id);
    return it == index.end() ? nullptr : &objects[it->second];
}

bool Graph::AddId(std::int32_t id, std::uint32_t position) {
    if (Find(id)) return false;
    // The table grows with the objects read, so a large id costs nothing.
    const std::size_t limit = 2 * objects.size() + 1024;
    // With 10 objects the limit is 1044, so id 1043 goes to the table and 1044 to the map, as do
    // zero and negative ids.
    if (id > 0 && static_cast<std::size_t>(id) < limit) {
        // At least doubling the size keeps ascending ids from causing a resize for each object.
        if (static_cast<std::size_t>(id) >= denseIndex.size()) denseIndex.resize(std::max<std::size_t>(static_cast<std::size_t>(id) + 1, denseIndex.size() * 2));
        denseIndex[static_cast<std::size_t>(id)] = position + 1;
        return true;
    }
    index.emplace(id, position);
    return true;
}

std::span<const Value> Graph::Members(const Object& object) const {
    if (object.kind != Object::Kind::Class) return {};
    return std::span<const Value>(values).subspan(object.firstValue, object.valueCount);
}

}  // namespace tesselka::nrbf
