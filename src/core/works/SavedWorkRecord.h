#pragma once
// The members and operations the 2D and the 3D saved work share: stored
// members 1 to 8 and their accessors. Not a stored class of its own.

#include "src/core/works/ISavedWorkData.h"

namespace tesselka {

namespace nrbf {
struct Object;
}

class SavedWorkRecord : public ISavedWorkData {
public:
    // Tags the constructors that readers use: the members come from a stream.
    struct FromStream {};

    const std::string& Id() const override { return m_id; }
    const std::shared_ptr<ImageInfo>& GetImageInfo() const override { return m_imageInfo; }
    const std::optional<std::string>& FileName() const override { return m_fileName; }
    const std::vector<std::uint8_t>& Preview() const override { return m_preview; }
    bool Completed() const override { return m_completed; }
    std::int32_t FilterId() const override { return m_filterId; }
    void SetFilterId(std::int32_t filterId) override { m_filterId = filterId; }
    RectF UvRect1() const override;
    const std::optional<SerializableRect>& UvRect() const override { return m_uvRect; }
    void SetUvRect(std::optional<SerializableRect> rect) override { m_uvRect = rect; }
    const std::optional<std::vector<HistoryStep>>& GetHistory() const override { return m_history; }
    const std::shared_ptr<History>& History2() const override { return m_history2; }
    std::string FullFileName() const override;

    void Init(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview, bool completed) override;
    void SetFile(std::string fileName) override { m_fileName = std::move(fileName); }
    void SetImageInfo(std::shared_ptr<ImageInfo> picture) { m_imageInfo = std::move(picture); }
    bool Is3D() const { return m_imageInfo && m_imageInfo->Is3D; }

protected:
    // A new record: a new identifier and the whole picture as view.
    SavedWorkRecord();
    explicit SavedWorkRecord(FromStream) {}

    // Members 1 to 8 in their order.
    void WriteSharedMembers(nrbf::NrbfWriter& writer) const;
    // Reads members 1 to 8 by name; fails for a record without a usable Id.
    void BuildSharedMembers(nrbf::NrbfBuilder& builder, const nrbf::Object& object);

    std::string m_id;
    std::shared_ptr<ImageInfo> m_imageInfo;
    std::optional<std::string> m_fileName;
    std::vector<std::uint8_t> m_preview;
    bool m_completed = false;
    std::int32_t m_filterId = 0;
    std::optional<SerializableRect> m_uvRect;
    std::optional<std::vector<HistoryStep>> m_history;
    std::shared_ptr<History> m_history2;
};

}  // namespace tesselka
