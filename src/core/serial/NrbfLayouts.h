#pragma once
// The fixed list of classes our streams hold: their stored names, members
// and member types. The writer writes records from these layouts; the reader
// uses them to read class records that a writer stored without member types.
// A new stored class (for example a cached voxel model) adds its layout here.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/serial/Nrbf.h"

namespace tesselka::nrbf {

struct MemberLayout {
    std::string name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string className;                          // SystemClass, Class
};

struct ClassLayout {
    std::string name;
    bool system = false;  // a class of the runtime library (lists, dictionaries)
    std::vector<MemberLayout> members;
};

namespace layouts {

// "Name, <our library>" and "System.X, <runtime library>".
std::string OwnQualified(std::string_view simpleName);
std::string SystemQualified(std::string_view fullName);
// "System.Collections.Generic.List`1[[<qualified element>]]".
std::string ListName(std::string_view qualifiedElement);

const ClassLayout& ImageInfo();
const ClassLayout& AccessStatus();
const ClassLayout& ImageTheme();
const ClassLayout& PhotoSource();
const ClassLayout& SerializableRect();
const ClassLayout& SerializableVector2();
const ClassLayout& SerializableVector3();
const ClassLayout& SerializableQuaternion();
const ClassLayout& SerializableColor();
const ClassLayout& ShortVector2();
const ClassLayout& HistoryStep();
const ClassLayout& SavedWorkData();
const ClassLayout& SavedWorkData3D();
const ClassLayout& SavedWorkInfo();
const ClassLayout& PhotoInfo();
const ClassLayout& CashImage();
const ClassLayout& CashImage3D();

// List<T> of one of our classes, and List<bool>.
const ClassLayout& ListOfOwn(std::string_view simpleName);
const ClassLayout& ListOfBoolean();
// Dictionary<string, List<SavedWorkInfo>> (the saved-works index) and its parts.
const ClassLayout& SavedWorksIndexDictionary();
const ClassLayout& SavedWorksIndexPair();
const ClassLayout& StringComparer();
// Dictionary<int, int> (the per-number counts of a cached voxel model) and its parts.
const ClassLayout& Int32Dictionary();
const ClassLayout& Int32Pair();
const ClassLayout& Int32Comparer();

}  // namespace layouts

// Generic names: "System.Collections.Generic.List`1[[...]]" and friends.
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[";
inline constexpr std::string_view kPairPrefix = "System.Collections.Generic.KeyValuePair`2[[";

// The type names of the top-level generic arguments of a generic class name,
// each without its library ("System.Int32", "SavedWorkInfo", "System.
// Collections.Generic.List`1[[...]]"). Empty for a name that is not generic
// or not well bracketed.
std::vector<std::string> GenericArguments(std::string_view className);

// For a class record stored without member types: the member types our
// layouts give (by member name); members we do not know are read as
// records (Object).
void InferMemberTypes(std::string_view className, std::span<const std::string> memberNames, std::vector<MemberType>& out);

}  // namespace tesselka::nrbf
