#pragma once
// One user photo of the photo list: its identifier (the photo's picture is
// the PNG file of that name plus ".png" in the downloads folder) and where
// it came from.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/serial/NrbfRecord.h"

namespace tesselka {

enum class PhotoSource : std::int32_t { Unknown = 0, Album = 1, Camera = 2, Selfie = 3 };

// The member name ("Album"); empty for a value without one.
std::string_view PhotoSourceName(PhotoSource source);

struct PhotoInfo {
    PhotoInfo() = default;
    PhotoInfo(std::string id, PhotoSource source) : Id(std::move(id)), Source(source) {}

    std::string Id;
    PhotoSource Source = PhotoSource::Unknown;
};

using PhotoList = std::vector<PhotoInfo>;

template <>
struct NrbfRecord<PhotoInfo> {
    static void Write(nrbf::NrbfWriter& writer, const PhotoInfo& photo);
    static std::shared_ptr<PhotoInfo> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

// The photo list file: a List<PhotoInfo>.
template <>
struct NrbfRecord<PhotoList> {
    static void Write(nrbf::NrbfWriter& writer, const PhotoList& photos);
    static std::shared_ptr<PhotoList> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
