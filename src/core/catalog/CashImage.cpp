/*
 * Stores a picture record as a class with one byte-array member and reads it back by member name.
 */
#include "src/core/catalog/CashImage.h"

#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfWriter.h"

namespace tesselka {

void NrbfRecord<CashImage>::Write(nrbf::NrbfWriter& writer, const CashImage& image) {
    writer.BeginClass(nrbf::layouts::CashImage());
    // Follows BeginClass, since the value belongs to the record just opened.
    writer.WriteByteArray(image.Bytes);
}

std::shared_ptr<CashImage> NrbfRecord<CashImage>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "CashImage");
    if (!object) return nullptr;
    auto image = std::make_shared<CashImage>();
    // A missing or unreadable member still gives an image, with no bytes; null is returned only
    // when ClassNamed finds no matching object.
    if (const auto* v = builder.Member(*object, "Bytes")) image->Bytes = builder.ByteArray(*v).value_or(std::vector<std::uint8_t>());
    return image;
}

}  // namespace tesselka
