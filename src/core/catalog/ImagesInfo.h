#pragma once
// The Tesselka catalog: a version, a count and the pictures in catalog
// order. Stored as an XML document (the catalog file).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "src/core/catalog/ImageInfo.h"
#include "src/core/serial/NrbfRecord.h"

namespace tesselka {

class ImagesInfo {
public:
    // Carried, not interpreted.
    std::int32_t Version = -1;
    // Carried as the catalog gives it; nothing checks it against Images.
    std::int32_t Count = 0;
    std::vector<ImageInfo> Images;

    // Appends the picture and counts it.
    void Add(const ImageInfo& imageInfo);
};

template <>
struct XmlRecord<ImagesInfo> {
    // The whole document: the fixed declaration line, two-space indents,
    // line feeds, no byte-order mark. A text that XML cannot hold (a control
    // character, broken UTF-8) fails the write.
    static bool Write(const ImagesInfo& catalog, std::string& document, std::string& error);
    // Nothing, with a message, for a document that is not well-formed, whose
    // root is not ImagesInfo or that holds a value that does not parse.
    static std::shared_ptr<ImagesInfo> Read(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace tesselka
