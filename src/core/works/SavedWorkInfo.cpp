/*
 * Stores and reads one index entry as a save identifier and a raw date value. Reading looks
 * members up by name and insists on the identifier.
 */
#include "src/core/works/SavedWorkInfo.h"

#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfWriter.h"

namespace tesselka {

void NrbfRecord<SavedWorkInfo>::Write(nrbf::NrbfWriter& writer, const SavedWorkInfo& info) {
    writer.BeginClass(nrbf::layouts::SavedWorkInfo());
    writer.WriteString(std::string_view(info.Id));
    writer.WriteDateTime(info.DateTime.ToBinaryRaw());
}

std::shared_ptr<SavedWorkInfo> NrbfRecord<SavedWorkInfo>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "SavedWorkInfo");
    if (!object) return nullptr;
    builder.Spend(1);
    auto info = std::make_shared<SavedWorkInfo>();
    const nrbf::Value* id = builder.Member(*object, "Id");
    std::optional<std::string> text = id ? builder.String(*id) : std::nullopt;
    // Without an identifier the entry could not lead to a record file, so a missing or null one
    // fails the read.
    if (!text) builder.Fail("an index entry without a save identifier");
    info->Id = std::move(*text);
    // A missing time is tolerated: the entry keeps the default DateTime.
    if (const auto* v = builder.Member(*object, "DateTime")) info->DateTime = DateTime::FromBinaryRaw(builder.DateTimeRaw(*v));
    return info;
}

}  // namespace tesselka
