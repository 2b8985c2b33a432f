/*
 * Names photo sources and stores a photo, or a list of photos, as NRBF records; the list forms
 * hand their work to the shared list helpers with PhotoInfo as the element type.
 */
#include "src/core/catalog/PhotoInfo.h"

#include "src/core/serial/NrbfLists.h"

namespace tesselka {

std::string_view PhotoSourceName(PhotoSource source) {
    switch (source) {
        case PhotoSource::Unknown: return "Unknown";
        case PhotoSource::Album: return "Album";
        case PhotoSource::Camera: return "Camera";
        case PhotoSource::Selfie: return "Selfie";
    }
    // Reached for a number cast into the enum that matches no member, as Build can store.
    return {};
}

void NrbfRecord<PhotoInfo>::Write(nrbf::NrbfWriter& writer, const PhotoInfo& photo) {
    writer.BeginClass(nrbf::layouts::PhotoInfo());
    writer.WriteString(std::string_view(photo.Id));
    writer.BeginClass(nrbf::layouts::PhotoSource());
    writer.WriteInt32(static_cast<std::int32_t>(photo.Source));
}

std::shared_ptr<PhotoInfo> NrbfRecord<PhotoInfo>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "PhotoInfo");
    if (!object) return nullptr;
    builder.Spend(1);
    auto photo = std::make_shared<PhotoInfo>();
    const nrbf::Value* id = builder.Member(*object, "Id");
    std::optional<std::string> text = id ? builder.String(*id) : std::nullopt;
    // Unlike Source, the identifier is required. The next line dereferences text, so this relies
    // on Fail not returning.
    if (!text) builder.Fail("a photo without an identifier");
    photo->Id = std::move(*text);
    if (const auto* v = builder.Member(*object, "Source")) photo->Source = static_cast<PhotoSource>(builder.Enum(*v, "PhotoSource"));
    return photo;
}

void NrbfRecord<PhotoList>::Write(nrbf::NrbfWriter& writer, const PhotoList& photos) { nrbf::WriteOwnList(writer, "PhotoInfo", photos); }

std::shared_ptr<PhotoList> NrbfRecord<PhotoList>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    // A null value gives null and not an empty list, so a caller can tell a missing list from one
    // without photos.
    if (value.IsNull()) return nullptr;
    // A null entry carries no photo: it is dropped.
    return std::make_shared<PhotoList>(nrbf::BuildOwnList<PhotoInfo>(builder, value, true));
}

}  // namespace tesselka
