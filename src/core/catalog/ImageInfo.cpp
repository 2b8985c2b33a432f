/*
 * Builds a catalog picture from named values, gives its identity hash and text form, and stores it
 * as an NRBF record. FromDictionary is strict about the values it requires, while Build takes
 * whatever members the record has. Identity rests on Id alone, so pictures that differ in every
 * other member still compare equal and hash alike. GetRightSource is the one method here that
 * changes an existing picture.
 */
#include "src/core/catalog/ImageInfo.h"

#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfWriter.h"

namespace tesselka {

std::string_view AccessStatusName(AccessStatus status) {
    switch (status) {
        case AccessStatus::Free: return "Free";
        case AccessStatus::Paid: return "Paid";
    }
    return {};
}

std::optional<AccessStatus> AccessStatusFromName(std::string_view name) {
    if (name == "Free") return AccessStatus::Free;
    if (name == "Paid") return AccessStatus::Paid;
    return std::nullopt;
}

ImageInfo::ImageInfo(std::string id) : Id(std::move(id)) {}

ImageInfo::ImageInfo(std::string id, std::string source) : Id(std::move(id)), Source(std::move(source)) {}

std::optional<ImageInfo> ImageInfo::FromDictionary(const std::map<std::string, DictionaryValue, std::less<>>& values) {
    auto name = values.find("Name");
    auto id = values.find("ID");
    auto url = values.find("ImageUrl");
    if (name == values.end() || id == values.end() || url == values.end()) return std::nullopt;
    const auto* nameNumber = std::get_if<std::int64_t>(&name->second);
    const auto* idText = std::get_if<std::string>(&id->second);
    const auto* urlText = std::get_if<std::string>(&url->second);
    // get_if gives null for a value of another type, so a Name held as the text "12" is refused,
    // while the number 12 is accepted and becomes the text "12".
    if (!nameNumber || !idText || !urlText) return std::nullopt;
    ImageInfo info;
    info.Name = std::to_string(*nameNumber);
    info.Id = *idText;
    auto status = values.find("AccessStatus");
    if (status != values.end()) {
        if (const auto* number = std::get_if<std::int64_t>(&status->second)) {
            // A number is kept even when no member has it: 7 stays an unnamed status, which
            // ToString prints as "7". An unknown name, in contrast, refuses the whole entry.
            info.AccessStatus = static_cast<tesselka::AccessStatus>(static_cast<std::int32_t>(*number));
        } else if (const auto* text = std::get_if<std::string>(&status->second)) {
            auto parsed = AccessStatusFromName(*text);
            if (!parsed) return std::nullopt;
            info.AccessStatus = *parsed;
        } else {
            return std::nullopt;
        }
    }
    info.Url = *urlText;
    auto flag = values.find("3d");
    if (flag != values.end()) {
        const auto* text = std::get_if<std::string>(&flag->second);
        // Only the exact text "true" marks a 3D picture; a flag value or "True" leaves it false.
        info.Is3D = text && *text == "true";
    }
    info.Source = info.Is3D ? "gallery_3D" : "gallery_2D";
    return info;
}

// Hashes the member that Equals compares, as hash containers need. Pictures without an Id are
// equal to one another and share the hash 0.
std::size_t ImageInfo::GetHashCode() const { return Id ? std::hash<std::string>()(*Id) : 0; }

std::string ImageInfo::ToString() const {
    std::string status(AccessStatusName(AccessStatus));
    if (status.empty()) status = std::to_string(static_cast<std::int32_t>(AccessStatus));
    return "[ImageInfo: Id=" + Id.value_or("") + ", AccessStatus=" + status + ", Url=" + Url.value_or("") +
           ", Is3D=" + (Is3D ? "True" : "False") + "]";
}

const std::string& ImageInfo::GetRightSource() {
    // The choice sticks: once Source is filled, a later change of Is3D no longer alters it.
    if (!Source || Source->empty()) Source = Is3D ? "gallery_3D" : "gallery_2D";
    return *Source;
}

void NrbfRecord<ImageInfo>::Write(nrbf::NrbfWriter& writer, const ImageInfo& info) {
    if (writer.WriteReferenceIfWritten(&info)) return;
    // The picture is registered with what BeginClass returns, so that the test above can turn a
    // second write of the same object into a reference.
    writer.Remember(&info, writer.BeginClass(nrbf::layouts::ImageInfo()));
    writer.WriteString(info.Name);
    writer.WriteString(info.Id);
    writer.BeginClass(nrbf::layouts::AccessStatus());
    writer.WriteInt32(static_cast<std::int32_t>(info.AccessStatus));
    writer.WriteString(info.Url);
    writer.WriteBoolean(info.Is3D);
    writer.WriteString(info.Source);
    writer.BeginClass(nrbf::layouts::ImageTheme());
    writer.WriteInt32(static_cast<std::int32_t>(info.Type));
}

std::shared_ptr<ImageInfo> NrbfRecord<ImageInfo>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "ImageInfo");
    if (!object) return nullptr;
    builder.Spend(1);
    auto info = std::make_shared<ImageInfo>();
    // A member the record lacks keeps the default of a new ImageInfo, such as an absent text or
    // Type 0.
    if (const auto* v = builder.Member(*object, "Name")) info->Name = builder.String(*v);
    if (const auto* v = builder.Member(*object, "Id")) info->Id = builder.String(*v);
    if (const auto* v = builder.Member(*object, "AccessStatus"))
        info->AccessStatus = static_cast<tesselka::AccessStatus>(builder.Enum(*v, "AccessStatus"));
    if (const auto* v = builder.Member(*object, "Url")) info->Url = builder.String(*v);
    if (const auto* v = builder.Member(*object, "Is3D")) info->Is3D = builder.Boolean(*v);
    if (const auto* v = builder.Member(*object, "Source")) info->Source = builder.String(*v);
    if (const auto* v = builder.Member(*object, "Type")) info->Type = static_cast<ImageTheme>(builder.Enum(*v, "ImageTheme"));
    return info;
}

}  // namespace tesselka
