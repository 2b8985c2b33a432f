#pragma once
// A saved 2D work: the picture, the PNG of the board's progress image, the
// completed flag, the filter and view of the finished work, and the painting
// log beside the record (".dat.his").

#include "src/core/works/SavedWorkRecord.h"

namespace engine {
class Texture2D;
}

namespace tesselka {

class SavedWorkData : public SavedWorkRecord {
public:
    // A new work: a new identifier, the whole picture as view.
    SavedWorkData() = default;

    // Decodes the preview, opens the painting log (moving the steps an
    // earlier build stored in the record into it, or rebuilding a log from
    // the preview when there is none) and hands both to the board.
    void Apply(IWorkbookBoard& board) override;
    void InitHistory() override;
    std::string ToString() const override { return "SavedWorkData " + m_id; }

    // Whether the workbook should save a work that has no record yet: the
    // board exists and something was painted.
    static bool IsNeedToSave(const IWorkbookBoard* board);

private:
    friend struct NrbfRecord<SavedWorkData>;
    explicit SavedWorkData(FromStream tag) : SavedWorkRecord(tag) {}
    // Works saved before the painting log existed: one step per painted
    // pixel, in pixel order in the file, shuffled in memory.
    void RebuildHistoryFromPreview(const engine::Texture2D& texture);
};

template <>
struct NrbfRecord<SavedWorkData> {
    static void Write(nrbf::NrbfWriter& writer, const SavedWorkData& work);
    static std::shared_ptr<SavedWorkData> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
