#pragma once
// How a record type is stored: the serializer's generic operations look up
// these traits. A stored type specializes NrbfRecord (binary object graph)
// and, for the catalog, XmlRecord (XML document):
//
//   template <> struct NrbfRecord<X> {
//       static void Write(nrbf::NrbfWriter& writer, const X& object);
//       // Nothing for a null value; a BuildError for a record of another class.
//       static std::shared_ptr<X> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
//   };
//   template <> struct XmlRecord<X> {
//       static bool Write(const X& object, std::string& document, std::string& error);
//       static std::shared_ptr<X> Read(std::span<const std::uint8_t> bytes, std::string& error);
//   };

namespace tesselka {

namespace nrbf {
class NrbfWriter;
class NrbfBuilder;
struct Value;
}  // namespace nrbf

template <class T>
struct NrbfRecord;

template <class T>
struct XmlRecord;

}  // namespace tesselka
