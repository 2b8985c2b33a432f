/*
 * Stores and reads a 3D work as the shared members followed by its cube flags. The flags go out in
 * the shape of a .NET list, and the reader takes them back by member name, so a record without
 * them yields an empty progress list.
 */
#include "src/core/works/SavedWorkData3D.h"

#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfWriter.h"

namespace tesselka {

void SavedWorkData3D::Init(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview, bool completed, std::vector<bool> progress) {
    SavedWorkRecord::Init(std::move(picture), std::move(preview), completed);
    m_progress = std::move(progress);
}

// A List<bool> is stored as an item array, a size and a version; the flag count serves for both
// numbers. The flags are first spread to one byte each, because vector<bool> offers no byte array
// to write from.
void WriteBooleanList(nrbf::NrbfWriter& writer, const std::vector<bool>& flags) {
    writer.BeginClass(nrbf::layouts::ListOfBoolean());
    std::vector<std::uint8_t> raw(flags.size());
    for (std::size_t i = 0; i < flags.size(); ++i) raw[i] = flags[i] ? 1 : 0;
    writer.WritePrimitiveArray(nrbf::PrimitiveType::Boolean, raw, static_cast<std::int32_t>(raw.size()));
    writer.WriteInt32(static_cast<std::int32_t>(flags.size()));
    writer.WriteInt32(static_cast<std::int32_t>(flags.size()));
}

void NrbfRecord<SavedWorkData3D>::Write(nrbf::NrbfWriter& writer, const SavedWorkData3D& work) {
    writer.BeginClass(nrbf::layouts::SavedWorkData3D());
    work.WriteSharedMembers(writer);
    WriteBooleanList(writer, work.m_progress);
}

std::shared_ptr<SavedWorkData3D> NrbfRecord<SavedWorkData3D>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "SavedWorkData3D");
    if (!object) return nullptr;
    builder.Spend(1);
    std::shared_ptr<SavedWorkData3D> work(new SavedWorkData3D(SavedWorkRecord::FromStream{}));
    work->BuildSharedMembers(builder, *object);
    // A missing or null member leaves m_progress empty.
    if (const auto* v = builder.Member(*object, "Progress"); v && !v->IsNull()) work->m_progress = builder.BooleanList(*v);
    return work;
}

}  // namespace tesselka
