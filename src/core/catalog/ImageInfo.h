#pragma once
// One picture of the Tesselka catalog. Also the picture a workbook opens and
// the picture stored inside every saved work; a user photo opened as a
// picture is an ImageInfo built from the photo's identifier.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "src/core/catalog/ImageTheme.h"
#include "src/core/serial/NrbfRecord.h"

namespace tesselka {

// The access status the catalog gives; carried, never acted on.
enum class AccessStatus : std::int32_t {
    Free = 0,
    Paid = 1,
};

// The member name of a value; empty for a value that has none.
std::string_view AccessStatusName(AccessStatus status);
std::optional<AccessStatus> AccessStatusFromName(std::string_view name);

class ImageInfo {
public:
    // A value of the dictionary form: a number, a text or a flag.
    using DictionaryValue = std::variant<std::int64_t, std::string, bool>;

    ImageInfo() = default;
    explicit ImageInfo(std::string id);
    // The form of a user photo.
    ImageInfo(std::string id, std::string source);
    // From named values: "Name" (number), "ID" (text), "AccessStatus"
    // (number or member name), "ImageUrl" (text), "3d" (text "true").
    // Nothing when a required value is missing or of another type.
    static std::optional<ImageInfo> FromDictionary(const std::map<std::string, DictionaryValue, std::less<>>& values);

    // Text members without a value are absent (nullopt); the empty text is a value.
    std::optional<std::string> Name;
    std::optional<std::string> Id;
    tesselka::AccessStatus AccessStatus = tesselka::AccessStatus::Free;
    std::optional<std::string> Url;
    bool Is3D = false;
    std::optional<std::string> Source;
    ImageTheme Type = static_cast<ImageTheme>(0);

    // Equal when the identifiers are equal (exactly, with case).
    bool Equals(const ImageInfo& other) const { return Id == other.Id; }
    friend bool operator==(const ImageInfo& a, const ImageInfo& b) { return a.Equals(b); }
    std::size_t GetHashCode() const;
    // "[ImageInfo: Id=..., AccessStatus=..., Url=..., Is3D=True|False]"
    std::string ToString() const;
    // Source when it holds a text; otherwise first sets it to "gallery_2D"
    // or "gallery_3D".
    const std::string& GetRightSource();
};

template <>
struct NrbfRecord<ImageInfo> {
    static void Write(nrbf::NrbfWriter& writer, const ImageInfo& info);
    static std::shared_ptr<ImageInfo> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka

template <>
struct std::hash<tesselka::ImageInfo> {
    std::size_t operator()(const tesselka::ImageInfo& info) const { return info.GetHashCode(); }
};
