/*
 * Holds the state common to 2D and 3D works and carries it to and from the stream. Writing follows
 * a fixed member order, while reading goes by name, so absent members keep their defaults. The
 * open painting log is not part of the record; only the older step list is.
 */
#include "src/core/works/SavedWorkRecord.h"

#include "engine/codec/Guid.h"
#include "engine/storage/Files.h"
#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfWriter.h"
#include "src/core/works/History.h"
#include "src/core/works/SavedWorksList.h"

namespace tesselka {

// Only new works get an identifier and a view here; the FromStream constructor leaves both empty
// for the reader to fill.
SavedWorkRecord::SavedWorkRecord() : m_id(engine::codec::NewGuid()), m_uvRect(SerializableRect(0, 0, 1, 1)) {}

// A work without a stored view shows the whole picture, while UvRect still reports that none is
// set.
RectF SavedWorkRecord::UvRect1() const { return m_uvRect ? m_uvRect->ToRect() : RectF{0, 0, 1, 1}; }

std::string SavedWorkRecord::FullFileName() const { return SavedWorksList::GetPathToSave(m_id); }

void SavedWorkRecord::Init(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview, bool completed) {
    m_imageInfo = std::move(picture);
    m_preview = std::move(preview);
    m_completed = completed;
}

// The order must match the class layout, so an absent picture, view or step list is written as a
// null to keep its place.
void SavedWorkRecord::WriteSharedMembers(nrbf::NrbfWriter& writer) const {
    writer.WriteString(std::string_view(m_id));
    if (m_imageInfo) NrbfRecord<ImageInfo>::Write(writer, *m_imageInfo);
    else writer.WriteNull();
    writer.WriteString(m_fileName);
    writer.WriteByteArray(m_preview);
    writer.WriteBoolean(m_completed);
    writer.WriteInt32(m_filterId);
    if (m_uvRect) NrbfRecord<SerializableRect>::Write(writer, *m_uvRect);
    else writer.WriteNull();
    if (m_history) WriteHistorySteps(writer, *m_history);
    else writer.WriteNull();
}

// Only the identifier is required. It is checked before the other members are read, since
// FullFileName builds paths from it.
void SavedWorkRecord::BuildSharedMembers(nrbf::NrbfBuilder& builder, const nrbf::Object& object) {
    const nrbf::Value* id = builder.Member(object, "Id");
    std::optional<std::string> text = id ? builder.String(*id) : std::nullopt;
    // The identifier names the record's files: it must be a plain file name.
    if (!text || !engine::storage::IsPlainFileName(*text)) builder.Fail("a saved work without a usable identifier");
    m_id = std::move(*text);
    if (const auto* v = builder.Member(object, "ImageInfo")) m_imageInfo = NrbfRecord<ImageInfo>::Build(builder, *v);
    if (const auto* v = builder.Member(object, "FileName")) m_fileName = builder.String(*v);
    // A null preview becomes an empty byte list.
    if (const auto* v = builder.Member(object, "Preview")) m_preview = builder.ByteArray(*v).value_or(std::vector<std::uint8_t>());
    if (const auto* v = builder.Member(object, "Completed")) m_completed = builder.Boolean(*v);
    if (const auto* v = builder.Member(object, "FilterId")) m_filterId = builder.Int32(*v);
    if (const auto* v = builder.Member(object, "UvRect")) {
        auto rect = NrbfRecord<SerializableRect>::Build(builder, *v);
        if (rect) m_uvRect = *rect;
    }
    if (const auto* v = builder.Member(object, "History"); v && !v->IsNull()) m_history = BuildHistorySteps(builder, *v);
}

}  // namespace tesselka
