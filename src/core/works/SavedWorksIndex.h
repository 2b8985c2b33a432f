#pragma once
// The saved-works index: picture identifier -> that picture's saves, in the
// order the pictures were first added (the stored dictionary's order). A
// picture's key stays when its list becomes empty.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/core/serial/NrbfRecord.h"
#include "src/core/works/SavedWorkInfo.h"

namespace tesselka {

class SavedWorksIndex {
public:
    using Entry = std::pair<std::string, std::vector<SavedWorkInfo>>;

    std::vector<SavedWorkInfo>* Find(std::string_view imageId);
    const std::vector<SavedWorkInfo>* Find(std::string_view imageId) const;
    // The picture's list, made when missing.
    std::vector<SavedWorkInfo>& GetOrAdd(const std::string& imageId);
    bool Contains(std::string_view imageId) const { return Find(imageId) != nullptr; }

    std::vector<Entry>& Entries() { return m_entries; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::size_t KeyCount() const { return m_entries.size(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_lookup;
};

// Stored as Dictionary<string, List<SavedWorkInfo>>.
template <>
struct NrbfRecord<SavedWorksIndex> {
    static void Write(nrbf::NrbfWriter& writer, const SavedWorksIndex& index);
    static std::shared_ptr<SavedWorksIndex> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
