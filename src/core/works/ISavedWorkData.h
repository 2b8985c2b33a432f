#pragma once
// One saved work: a 2D work (SavedWorkData) or a 3D work (SavedWorkData3D).
// Which of the two a record file holds is told by the class name stored in
// it; readers load files as ISavedWorkData.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/core/catalog/ImageInfo.h"
#include "src/core/serial/NrbfRecord.h"
#include "src/core/serial/SerializableRect.h"
#include "src/core/works/HistoryStep.h"

namespace tesselka {

class History;
class IWorkbookBoard;

class ISavedWorkData {
public:
    virtual ~ISavedWorkData() = default;

    // The save identifier (a GUID text of 36 characters).
    virtual const std::string& Id() const = 0;
    // The picture (ImageInfo).
    virtual const std::shared_ptr<ImageInfo>& GetImageInfo() const = 0;
    // None until the first save, then the picture's identifier.
    virtual const std::optional<std::string>& FileName() const = 0;
    // PNG bytes (2D) or JPEG bytes (3D) of the work's picture.
    virtual const std::vector<std::uint8_t>& Preview() const = 0;
    virtual bool Completed() const = 0;
    virtual std::int32_t FilterId() const = 0;
    virtual void SetFilterId(std::int32_t filterId) = 0;
    // The view rectangle; the whole picture (0, 0, 1, 1) for a record
    // without one.
    virtual RectF UvRect1() const = 0;
    virtual const std::optional<SerializableRect>& UvRect() const = 0;
    virtual void SetUvRect(std::optional<SerializableRect> rect) = 0;
    // The painting log as records of earlier builds stored it (History).
    virtual const std::optional<std::vector<HistoryStep>>& GetHistory() const = 0;
    // The live painting log (History2); none until opened.
    virtual const std::shared_ptr<History>& History2() const = 0;
    // The record file: the saves folder, Id and ".dat".
    virtual std::string FullFileName() const = 0;

    virtual void Init(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview, bool completed) = 0;
    virtual void SetFile(std::string fileName) = 0;
    // Restores the work onto the 2D board (a 3D work does nothing).
    virtual void Apply(IWorkbookBoard& board) = 0;
    // Opens the live painting log when it is not open yet (a 3D work does nothing).
    virtual void InitHistory() = 0;

    virtual std::string ToString() const = 0;
};

template <>
struct NrbfRecord<ISavedWorkData> {
    static void Write(nrbf::NrbfWriter& writer, const ISavedWorkData& work);
    // A SavedWorkData or a SavedWorkData3D, by the stored class name.
    static std::shared_ptr<ISavedWorkData> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
