#pragma once
// A saved 3D work: the shared members of a saved work, a JPEG snapshot as
// its preview and one progress flag per cube of the voxel model (cube
// order of the model). A 3D work has no painting log.

#include "src/core/works/SavedWorkRecord.h"

namespace tesselka {

class SavedWorkData3D : public SavedWorkRecord {
public:
    SavedWorkData3D() = default;

    using SavedWorkRecord::Init;
    void Init(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview, bool completed, std::vector<bool> progress);
    const std::vector<bool>& Progress() const { return m_progress; }

    void Apply(IWorkbookBoard&) override {}
    void InitHistory() override {}
    std::string ToString() const override { return "SavedWorkData3D " + m_id; }

private:
    friend struct NrbfRecord<SavedWorkData3D>;
    explicit SavedWorkData3D(FromStream tag) : SavedWorkRecord(tag) {}

    std::vector<bool> m_progress;
};

template <>
struct NrbfRecord<SavedWorkData3D> {
    static void Write(nrbf::NrbfWriter& writer, const SavedWorkData3D& work);
    static std::shared_ptr<SavedWorkData3D> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

// The stored form of a list of flags (List<bool>).
void WriteBooleanList(nrbf::NrbfWriter& writer, const std::vector<bool>& flags);

}  // namespace tesselka
