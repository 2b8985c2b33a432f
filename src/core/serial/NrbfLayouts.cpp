/*
 * Describes the member names and types of the classes held in a stream, and uses these
 * descriptions to supply types for records that come without them. Each layout is built on first
 * use and then returned by reference from the same object. The name helpers assemble the long
 * generic class names, so a class and the members that refer to it spell them alike.
 * InferMemberTypes looks first among the application's own layouts, then recognises lists,
 * dictionaries and pairs by their name prefix, taking a pair's types from GenericArguments.
 */
#include "src/core/serial/NrbfLayouts.h"

#include <map>

namespace tesselka::nrbf {
namespace layouts {
namespace {

// These helpers fill in one member each. The primitive type has a meaning for Prim and PrimArray,
// the class name for Own and Sys, and the unused one is left None or empty.
MemberLayout Prim(std::string name, PrimitiveType type) { return {std::move(name), BinaryType::Primitive, type, {}}; }
MemberLayout Str(std::string name) { return {std::move(name), BinaryType::String, PrimitiveType::None, {}}; }
MemberLayout Own(std::string name, std::string className) { return {std::move(name), BinaryType::Class, PrimitiveType::None, std::move(className)}; }
MemberLayout Sys(std::string name, std::string className) { return {std::move(name), BinaryType::SystemClass, PrimitiveType::None, std::move(className)}; }
MemberLayout PrimArray(std::string name, PrimitiveType type) { return {std::move(name), BinaryType::PrimitiveArray, type, {}}; }

// An enumeration is a class with the single Int32 member value__, the name NrbfBuilder::Enum looks
// for. The false marks an own class; the runtime's classes below pass true.
ClassLayout Enum(std::string name) { return ClassLayout{std::move(name), false, {Prim("value__", PrimitiveType::Int32)}}; }

// Gives the same text as the name of ListOfOwn("SavedWorkInfo"), so both must keep using ListName
// and OwnQualified.
std::string SavedWorkInfoListName() { return ListName(OwnQualified("SavedWorkInfo")); }
std::string Int32PairName() {
    // The prefix leaves two brackets open: "],[" ends the first argument and starts the second,
    // and "]]" closes the second argument and the list.
    return std::string(kPairPrefix) + SystemQualified("System.Int32") + "],[" + SystemQualified("System.Int32") + "]]";
}
// Used both for the colorCount member and as the name of the Int32Dictionary layout, which keeps
// the two equal.
std::string Int32DictionaryName() {
    return std::string(kDictionaryPrefix) + SystemQualified("System.Int32") + "],[" + SystemQualified("System.Int32") + "]]";
}
std::string SavedWorksIndexPairName() {
    // The list is qualified with the system library although its elements are our own: the inner
    // name carries our library and the outer one the runtime's.
    return std::string(kPairPrefix) + SystemQualified("System.String") + "],[" + SystemQualified(SavedWorkInfoListName()) + "]]";
}

}  // namespace

std::string OwnQualified(std::string_view simpleName) { return std::string(simpleName) + ", " + std::string(kOwnLibrary); }
std::string SystemQualified(std::string_view fullName) { return std::string(fullName) + ", " + std::string(kSystemLibrary); }
std::string ListName(std::string_view qualifiedElement) { return std::string(kListPrefix) + std::string(qualifiedElement) + "]]"; }

const ClassLayout& ImageInfo() {
    static const ClassLayout layout{"ImageInfo", false,
                                    {Str("Name"), Str("Id"), Own("AccessStatus", "AccessStatus"), Str("Url"),
                                     Prim("Is3D", PrimitiveType::Boolean), Str("Source"), Own("Type", "ImageTheme")}};
    return layout;
}
const ClassLayout& AccessStatus() {
    static const ClassLayout layout = Enum("AccessStatus");
    return layout;
}
const ClassLayout& ImageTheme() {
    static const ClassLayout layout = Enum("ImageTheme");
    return layout;
}
const ClassLayout& PhotoSource() {
    static const ClassLayout layout = Enum("PhotoSource");
    return layout;
}
const ClassLayout& SerializableRect() {
    static const ClassLayout layout{"SerializableRect", false,
                                    {Prim("X", PrimitiveType::Single), Prim("Y", PrimitiveType::Single),
                                     Prim("Width", PrimitiveType::Single), Prim("Height", PrimitiveType::Single)}};
    return layout;
}
const ClassLayout& SerializableVector2() {
    static const ClassLayout layout{"SerializableVector2", false, {Prim("X", PrimitiveType::Single), Prim("Y", PrimitiveType::Single)}};
    return layout;
}
const ClassLayout& SerializableVector3() {
    static const ClassLayout layout{"SerializableVector3", false,
                                    {Prim("X", PrimitiveType::Single), Prim("Y", PrimitiveType::Single), Prim("Z", PrimitiveType::Single)}};
    return layout;
}
const ClassLayout& SerializableQuaternion() {
    static const ClassLayout layout{"SerializableQuaternion", false,
                                    {Prim("X", PrimitiveType::Single), Prim("Y", PrimitiveType::Single),
                                     Prim("Z", PrimitiveType::Single), Prim("W", PrimitiveType::Single)}};
    return layout;
}
const ClassLayout& SerializableColor() {
    static const ClassLayout layout{"SerializableColor", false,
                                    {Prim("R", PrimitiveType::Byte), Prim("G", PrimitiveType::Byte), Prim("B", PrimitiveType::Byte)}};
    return layout;
}
const ClassLayout& ShortVector2() {
    static const ClassLayout layout{"ShortVector2", false, {Prim("X", PrimitiveType::Int16), Prim("Y", PrimitiveType::Int16)}};
    return layout;
}
const ClassLayout& HistoryStep() {
    // Declared as a system class because the member is a list; the own class ShortVector2 appears
    // only inside the list's name.
    static const ClassLayout layout{"HistoryStep", false, {Sys("Vectors", ListName(OwnQualified("ShortVector2")))}};
    return layout;
}
const ClassLayout& SavedWorkData() {
    static const ClassLayout layout{"SavedWorkData", false,
                                    {Str("Id"), Own("ImageInfo", "ImageInfo"), Str("FileName"),
                                     PrimArray("Preview", PrimitiveType::Byte), Prim("Completed", PrimitiveType::Boolean),
                                     Prim("FilterId", PrimitiveType::Int32), Own("UvRect", "SerializableRect"),
                                     Sys("History", ListName(OwnQualified("HistoryStep")))}};
    return layout;
}
const ClassLayout& SavedWorkData3D() {
    static const ClassLayout layout = [] {
        // Starts from a copy of SavedWorkData, so a member added there also appears here, ahead of
        // Progress.
        ClassLayout l = SavedWorkData();
        l.name = "SavedWorkData3D";
        l.members.push_back(Sys("Progress", ListName(SystemQualified("System.Boolean"))));
        return l;
    }();
    return layout;
}
const ClassLayout& SavedWorkInfo() {
    static const ClassLayout layout{"SavedWorkInfo", false, {Str("Id"), Prim("DateTime", PrimitiveType::DateTime)}};
    return layout;
}
const ClassLayout& PhotoInfo() {
    static const ClassLayout layout{"PhotoInfo", false, {Str("Id"), Own("Source", "PhotoSource")}};
    return layout;
}
const ClassLayout& CashImage() {
    static const ClassLayout layout{"CashImage", false, {PrimArray("Bytes", PrimitiveType::Byte)}};
    return layout;
}
const ClassLayout& CashImage3D() {
    static const ClassLayout layout{"CashImage3D", false,
                                    {PrimArray("vox", PrimitiveType::Byte), Prim("MaxVisibleCount", PrimitiveType::Int64),
                                     Sys("colorCount", Int32DictionaryName()), Prim("CamSize", PrimitiveType::Single)}};
    return layout;
}

// Builds a layout the first time a name is asked for and returns the stored one afterwards. The
// name is not checked against the known own classes.
const ClassLayout& ListOfOwn(std::string_view simpleName) {
    // Layouts must stay at one address for the writer's class ids: a map
    // never moves its values.
    static std::map<std::string, ClassLayout, std::less<>> lists;
    // The transparent comparison std::less<> lets the map be searched with a string_view, without
    // making a string for each call.
    auto it = lists.find(simpleName);
    if (it != lists.end()) return it->second;
    // The items are an array of an own class, hence Own with "[]" after the simple name. Compare
    // ListOfBoolean, whose items are a primitive array.
    ClassLayout layout{ListName(OwnQualified(simpleName)), true,
                       {Own("_items", std::string(simpleName) + "[]"), Prim("_size", PrimitiveType::Int32),
                        Prim("_version", PrimitiveType::Int32)}};
    return lists.emplace(std::string(simpleName), std::move(layout)).first->second;
}

const ClassLayout& ListOfBoolean() {
    static const ClassLayout layout{ListName(SystemQualified("System.Boolean")), true,
                                    {PrimArray("_items", PrimitiveType::Boolean), Prim("_size", PrimitiveType::Int32),
                                     Prim("_version", PrimitiveType::Int32)}};
    return layout;
}

// The comparer has no members; it has a layout because the dictionary's Comparer member names its
// class.
const ClassLayout& StringComparer() {
    static const ClassLayout layout{
        "System.Collections.Generic.GenericEqualityComparer`1[[" + SystemQualified("System.String") + "]]", true, {}};
    return layout;
}

const ClassLayout& SavedWorksIndexPair() {
    static const ClassLayout layout{SavedWorksIndexPairName(), true, {Str("key"), Sys("value", SavedWorkInfoListName())}};
    return layout;
}

const ClassLayout& SavedWorksIndexDictionary() {
    // Taking the comparer's name from its layout and the array's name from the pair's helper keeps
    // these references in step with the classes they point to.
    static const ClassLayout layout{
        std::string(kDictionaryPrefix) + SystemQualified("System.String") + "],[" + SystemQualified(SavedWorkInfoListName()) + "]]",
        true,
        {Prim("Version", PrimitiveType::Int32), Sys("Comparer", StringComparer().name), Prim("HashSize", PrimitiveType::Int32),
         Sys("KeyValuePairs", SavedWorksIndexPairName() + "[]")}};
    return layout;
}

const ClassLayout& Int32Comparer() {
    static const ClassLayout layout{
        "System.Collections.Generic.GenericEqualityComparer`1[[" + SystemQualified("System.Int32") + "]]", true, {}};
    return layout;
}

const ClassLayout& Int32Pair() {
    static const ClassLayout layout{Int32PairName(), true, {Prim("key", PrimitiveType::Int32), Prim("value", PrimitiveType::Int32)}};
    return layout;
}

const ClassLayout& Int32Dictionary() {
    // Same four members as the dictionary above, with the Int32 comparer and pair in their place.
    static const ClassLayout layout{Int32DictionaryName(), true,
                                    {Prim("Version", PrimitiveType::Int32), Sys("Comparer", Int32Comparer().name),
                                     Prim("HashSize", PrimitiveType::Int32), Sys("KeyValuePairs", Int32PairName() + "[]")}};
    return layout;
}

}  // namespace layouts

// Returns the type names between the outer brackets without their libraries. For "P[[System.Int32,
// lib],[System.String, lib]]" the result is System.Int32 and System.String. A name without "[["
// gives an empty result.
std::vector<std::string> GenericArguments(std::string_view name) {
    std::vector<std::string> arguments;
    std::size_t open = name.find("[[");
    if (open == std::string_view::npos) return arguments;
    // Walk "[[A, lib],[B[[C, lib]], lib]]" keeping the bracket depth.
    int depth = 0;
    std::size_t start = 0;
    bool cut = false;  // past the type name of the current argument (its library follows)
    std::string current;
    for (std::size_t i = open; i < name.size(); ++i) {
        char c = name[i];
        if (c == '[') {
            ++depth;
            // Depth 1 is the argument list and depth 2 one argument, so the name starts after this
            // bracket. Deeper brackets belong to a nested generic or an array and stay part of the
            // text.
            if (depth == 2) {
                start = i + 1;
                cut = false;
                continue;
            }
        } else if (c == ']') {
            if (depth == 2) {
                // Without a comma there is no library to drop, so the whole text of the argument
                // is the name.
                if (!cut) current.assign(name.substr(start, i - start));
                arguments.push_back(current);
            }
            --depth;
            // The outer list is closed; whatever follows, such as the "[]" of an array name, is
            // ignored.
            if (depth == 0) return arguments;
            if (depth < 0) return {};
            continue;
        } else if (c == ',' && depth == 2 && !cut) {
            current.assign(name.substr(start, i - start));
            cut = true;
        }
    }
    // The brackets were not closed, so arguments already collected are dropped instead of
    // returning a partial list.
    return {};
}

namespace {

PrimitiveType PrimitiveOfSystemName(std::string_view name) {
    // The keys are views of string literals, which live as long as the program, so the map needs
    // no copies.
    static const std::map<std::string_view, PrimitiveType, std::less<>> names = {
        {"System.Boolean", PrimitiveType::Boolean}, {"System.Byte", PrimitiveType::Byte},     {"System.Char", PrimitiveType::Char},
        {"System.Decimal", PrimitiveType::Decimal}, {"System.Double", PrimitiveType::Double}, {"System.Int16", PrimitiveType::Int16},
        {"System.Int32", PrimitiveType::Int32},     {"System.Int64", PrimitiveType::Int64},   {"System.SByte", PrimitiveType::SByte},
        {"System.Single", PrimitiveType::Single},   {"System.TimeSpan", PrimitiveType::TimeSpan},
        {"System.DateTime", PrimitiveType::DateTime}, {"System.UInt16", PrimitiveType::UInt16},
        {"System.UInt32", PrimitiveType::UInt32},   {"System.UInt64", PrimitiveType::UInt64}};
    auto it = names.find(name);
    // None means the name is not in the table, as with System.String, and the caller then leaves
    // the member's type alone.
    return it == names.end() ? PrimitiveType::None : it->second;
}

const ClassLayout* OwnLayout(std::string_view name) {
    using Getter = const ClassLayout& (*)();
    // A table of functions, not of layouts, so each layout is still built on first use. An own
    // class missing from this list gets no inferred types from its layout.
    static const Getter getters[] = {
        layouts::ImageInfo,        layouts::AccessStatus,    layouts::ImageTheme,          layouts::PhotoSource,
        layouts::SerializableRect, layouts::SerializableVector2, layouts::SerializableVector3, layouts::SerializableQuaternion,
        layouts::SerializableColor, layouts::ShortVector2,   layouts::HistoryStep,         layouts::SavedWorkData,
        layouts::SavedWorkData3D,  layouts::SavedWorkInfo,   layouts::PhotoInfo,           layouts::CashImage,
        layouts::CashImage3D};
    for (Getter getter : getters) {
        const ClassLayout& layout = getter();
        if (layout.name == name) return &layout;
    }
    return nullptr;
}

// libraryId keeps its default of 0, since a layout holds no library id.
MemberType ToMemberType(const MemberLayout& layout) {
    MemberType type;
    type.binaryType = layout.type;
    type.primitive = layout.primitive;
    type.className = layout.className;
    return type;
}

}  // namespace

// Needed because the format stores primitive members without a type tag: a reader has to know that
// a member is an Int32 before it can take its 4 bytes. The result has one entry for each name, in
// the record's order.
void InferMemberTypes(std::string_view className, std::span<const std::string> memberNames, std::vector<MemberType>& out) {
    // Clears what a caller passed in and starts each member as Object, the type that remains when
    // nothing below recognises it.
    out.assign(memberNames.size(), MemberType{});
    // Sets the type of a member found by name; a name the record does not have changes nothing.
    auto set = [&](std::string_view member, PrimitiveType type) {
        for (std::size_t i = 0; i < memberNames.size(); ++i) {
            if (memberNames[i] == member) {
                out[i].binaryType = BinaryType::Primitive;
                out[i].primitive = type;
            }
        }
    };
    if (const ClassLayout* layout = OwnLayout(className)) {
        // Matched by name, so the record may hold the members in another order or lack some. A
        // member unknown to the layout stays Object.
        for (const MemberLayout& member : layout->members) {
            for (std::size_t i = 0; i < memberNames.size(); ++i)
                if (memberNames[i] == member.name) out[i] = ToMemberType(member);
        }
        return;
    }
    if (className.starts_with(kListPrefix)) {
        set("_size", PrimitiveType::Int32);
        set("_version", PrimitiveType::Int32);
    } else if (className.starts_with(kDictionaryPrefix)) {
        set("Version", PrimitiveType::Int32);
        set("HashSize", PrimitiveType::Int32);
    } else if (className.starts_with(kPairPrefix)) {
        // For the Int32 pair both arguments are System.Int32, so key and value become Int32. For
        // the saved works pair the arguments are a string and a list, and both members stay
        // Object.
        std::vector<std::string> arguments = GenericArguments(className);
        // A malformed name gives an empty list, which this check also covers before the two
        // arguments are read.
        if (arguments.size() == 2) {
            PrimitiveType key = PrimitiveOfSystemName(arguments[0]);
            PrimitiveType value = PrimitiveOfSystemName(arguments[1]);
            if (key != PrimitiveType::None) set("key", key);
            if (value != PrimitiveType::None) set("value", value);
        }
    }
}

}  // namespace tesselka::nrbf
