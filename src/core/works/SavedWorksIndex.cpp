/*
 * Keeps the saves of each picture in insertion order, with a hash map from picture identifier to
 * position for quick lookup. Both containers must stay in step: entries are appended but not
 * removed or moved here. The stored form is a dictionary whose pairs are written in that same
 * order.
 */
#include "src/core/works/SavedWorksIndex.h"

#include "src/core/serial/NrbfLists.h"

namespace tesselka {

// The pointer leads into m_entries and is invalid once GetOrAdd appends a new picture, as the
// vector may then move its items.
std::vector<SavedWorkInfo>* SavedWorksIndex::Find(std::string_view imageId) {
    auto it = m_lookup.find(std::string(imageId));
    return it == m_lookup.end() ? nullptr : &m_entries[it->second].second;
}

const std::vector<SavedWorkInfo>* SavedWorksIndex::Find(std::string_view imageId) const {
    auto it = m_lookup.find(std::string(imageId));
    return it == m_lookup.end() ? nullptr : &m_entries[it->second].second;
}

std::vector<SavedWorkInfo>& SavedWorksIndex::GetOrAdd(const std::string& imageId) {
    if (auto* list = Find(imageId)) return *list;
    // The size before the append is the position of the new entry: with two pictures present, the
    // third gets 2.
    m_lookup.emplace(imageId, m_entries.size());
    m_entries.emplace_back(imageId, std::vector<SavedWorkInfo>());
    return m_entries.back().second;
}

void NrbfRecord<SavedWorksIndex>::Write(nrbf::NrbfWriter& writer, const SavedWorksIndex& index) {
    const auto& entries = index.Entries();
    writer.BeginClass(nrbf::layouts::SavedWorksIndexDictionary());
    // Version, Comparer, HashSize, KeyValuePairs
    writer.WriteInt32(static_cast<std::int32_t>(entries.size()));
    writer.BeginClass(nrbf::layouts::StringComparer());
    writer.WriteInt32(nrbf::DictionaryHashSize(entries.size()));
    writer.BeginClassArray(nrbf::layouts::SavedWorksIndexPair().name, true, static_cast<std::int32_t>(entries.size()));
    for (const auto& [key, list] : entries) {
        writer.BeginClass(nrbf::layouts::SavedWorksIndexPair());
        writer.WriteString(std::string_view(key));
        nrbf::WriteOwnList(writer, "SavedWorkInfo", list);
    }
}

// A null value gives no index at all, whereas an empty dictionary gives an empty index.
std::shared_ptr<SavedWorksIndex> NrbfRecord<SavedWorksIndex>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    if (value.IsNull()) return nullptr;
    auto index = std::make_shared<SavedWorksIndex>();
    for (const auto& [key, list] : builder.DictionaryPairs(value)) {
        std::optional<std::string> imageId = builder.String(key);
        if (!imageId) builder.Fail("an index key without a picture identifier");
        // Checked before GetOrAdd, which would return the first list and let the second one
        // overwrite it.
        if (index->Contains(*imageId)) builder.Fail("the picture " + *imageId + " is twice in the index");
        std::vector<SavedWorkInfo>& entries = index->GetOrAdd(*imageId);
        // A null list or entry carries no save.
        if (!list.IsNull()) entries = nrbf::BuildOwnList<SavedWorkInfo>(builder, list, true);
    }
    return index;
}

}  // namespace tesselka
