/*
 * Turns collections, vectors and rotations into JSON nodes and back. The writers pick a form per
 * type: list numbers and vector components become JSON numbers by way of float, while integers in
 * dictionaries, integer keys and dates become texts. The readers check the node's kind first, then
 * each element's, and skip what does not fit, so a result can be shorter than its source. Writer
 * and reader must agree on the form, because a number is not accepted where a text is expected,
 * nor the reverse.
 */
#include "src/core/base/JSONHelper.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tesselka {
namespace {

JSONNode Number(float value) { return JSONNode(static_cast<double>(value)); }

// The whole text must be one decimal integer in range: "-12" passes, while "", " 12", "+12", "12a"
// and "3000000000" fail. A failed call may still have changed value ("12a" leaves 12), so use it
// only on true.
bool ParseInt(const std::string& text, std::int32_t& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Accepts integer and fractional nodes alike and gives 0 for other kinds. Narrowing to float
// rounds integers beyond 2^24, so 16777217 reads as 16777216.
float AsFloat(const JSONNode& node) {
    return node.is_number() ? static_cast<float>(node.get<double>()) : 0.0f;
}

// Drops the fraction; values outside the type's range are clamped.
template <class T>
T Truncate(float value) {
    // NaN would fail both range comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    const float t = std::trunc(value);
    if (t <= static_cast<float>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    // The largest int32 rounds up to 2147483648 as a float, so the test must be >=: that value
    // itself does not fit the type. For bytes, 300 gives 255 and -3 gives 0.
    if (t >= static_cast<float>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(t);
}

}  // namespace

JSONNode JSONHelper::ConvertToJSON(const std::vector<std::string>& list) {
    JSONNode node = JSONNode::array();
    for (const auto& text : list) node.push_back(text);
    return node;
}

JSONNode JSONHelper::ConvertToJSON(const std::map<std::string, bool>& dictionary) {
    JSONNode node = JSONNode::object();
    for (const auto& [key, value] : dictionary) node[key] = value;
    return node;
}

// Values are written as texts, so 5 becomes "5"; ConvertToStrDictionary can read the result, still
// as texts.
JSONNode JSONHelper::ConvertToJSON(const std::map<std::string, std::int32_t>& dictionary) {
    JSONNode node = JSONNode::object();
    for (const auto& [key, value] : dictionary) node[key] = std::to_string(value);
    return node;
}

JSONNode JSONHelper::ConvertToJSON(const std::map<std::string, std::string>& dictionary) {
    JSONNode node = JSONNode::object();
    for (const auto& [key, value] : dictionary) node[key] = value;
    return node;
}

// JSON keys must be texts, so both sides are converted. The map is walked in numeric order and the
// node keeps insertion order, which puts "2" before "10".
JSONNode JSONHelper::ConvertToJSON(const std::map<std::int32_t, std::int32_t>& dictionary) {
    JSONNode node = JSONNode::object();
    for (const auto& [key, value] : dictionary) node[std::to_string(key)] = std::to_string(value);
    return node;
}

// ToStoredText here and ParseStored in ConvertToStringDateTimeDictionary must stay a matching
// pair.
JSONNode JSONHelper::ConvertToJSON(const std::map<std::string, engine::DateTime>& dictionary) {
    JSONNode node = JSONNode::object();
    for (const auto& [key, value] : dictionary) node[key] = value.ToStoredText();
    return node;
}

JSONNode JSONHelper::ConvertToJSON(const std::map<std::int32_t, engine::DateTime>& dictionary) {
    JSONNode node = JSONNode::object();
    for (const auto& [key, value] : dictionary) node[std::to_string(key)] = value.ToStoredText();
    return node;
}

// Passing through float keeps integers exact only up to 2^24 in magnitude; larger ones may come
// back rounded.
JSONNode JSONHelper::ConvertToJSON(const std::vector<std::int32_t>& list) {
    JSONNode node = JSONNode::array();
    for (std::int32_t value : list) node.push_back(Number(static_cast<float>(value)));
    return node;
}

// Every byte value fits a float exactly, so ConvertToByteList restores the same bytes.
JSONNode JSONHelper::ConvertToJSON(const std::vector<std::uint8_t>& list) {
    JSONNode node = JSONNode::array();
    for (std::uint8_t value : list) node.push_back(Number(static_cast<float>(value)));
    return node;
}

JSONNode JSONHelper::ConvertToJSON(const glm::vec3& vector) {
    JSONNode node = JSONNode::object();
    node["x"] = Number(vector.x);
    node["y"] = Number(vector.y);
    node["z"] = Number(vector.z);
    return node;
}

JSONNode JSONHelper::ConvertToJSON(const glm::quat& rotation) {
    JSONNode node = JSONNode::object();
    node["x"] = Number(rotation.x);
    node["y"] = Number(rotation.y);
    node["z"] = Number(rotation.z);
    node["w"] = Number(rotation.w);
    return node;
}

// Skipped elements leave no gap: ["a", 1, "b"] gives two items, with "b" at index 1.
std::vector<std::string> JSONHelper::ConvertToStringList(const JSONNode& node) {
    std::vector<std::string> list;
    if (!node.is_array()) return list;
    for (const auto& element : node) {
        if (element.is_string()) list.push_back(element.get<std::string>());
    }
    return list;
}

// Takes only true and false; 1 or "true" is left out.
std::map<std::string, bool> JSONHelper::ConvertToBoolDictionary(const JSONNode& node) {
    std::map<std::string, bool> dictionary;
    if (!node.is_object()) return dictionary;
    for (const auto& [key, value] : node.items()) {
        if (value.is_boolean()) dictionary[key] = value.get<bool>();
    }
    return dictionary;
}

// Reads the text form its writer produces: {"1":"2"} gives 1 to 2, while {"1":2} is left out. Keys
// such as "1" and "01" parse to the same integer, and the later one wins.
std::map<std::int32_t, std::int32_t> JSONHelper::ConvertToIntDictionary(const JSONNode& node) {
    std::map<std::int32_t, std::int32_t> dictionary;
    if (!node.is_object()) return dictionary;
    for (const auto& [key, value] : node.items()) {
        std::int32_t k = 0, v = 0;
        if (value.is_string() && ParseInt(key, k) && ParseInt(value.get<std::string>(), v)) dictionary[k] = v;
    }
    return dictionary;
}

std::map<std::string, std::string> JSONHelper::ConvertToStrDictionary(const JSONNode& node) {
    std::map<std::string, std::string> dictionary;
    if (!node.is_object()) return dictionary;
    for (const auto& [key, value] : node.items()) {
        if (value.is_string()) dictionary[key] = value.get<std::string>();
    }
    return dictionary;
}

std::map<std::string, engine::DateTime> JSONHelper::ConvertToStringDateTimeDictionary(const JSONNode& node) {
    std::map<std::string, engine::DateTime> dictionary;
    if (!node.is_object()) return dictionary;
    for (const auto& [key, value] : node.items()) {
        if (!value.is_string()) continue;
        // A text that does not parse leaves its key out instead of storing a default date.
        if (auto date = engine::DateTime::ParseStored(value.get<std::string>())) dictionary[key] = *date;
    }
    return dictionary;
}

std::map<std::int32_t, engine::DateTime> JSONHelper::ConvertToIntDateTimeDictionary(const JSONNode& node) {
    std::map<std::int32_t, engine::DateTime> dictionary;
    if (!node.is_object()) return dictionary;
    for (const auto& [key, value] : node.items()) {
        std::int32_t k = 0;
        // The kind test comes first because get<std::string> throws on a node that is not a text.
        if (!value.is_string() || !ParseInt(key, k)) continue;
        if (auto date = engine::DateTime::ParseStored(value.get<std::string>())) dictionary[k] = *date;
    }
    return dictionary;
}

// Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2; out-of-range numbers are
// clamped, not skipped.
std::vector<std::int32_t> JSONHelper::ConvertToIntList(const JSONNode& node) {
    std::vector<std::int32_t> list;
    if (!node.is_array()) return list;
    for (const auto& element : node) {
        if (element.is_number()) list.push_back(Truncate<std::int32_t>(AsFloat(element)));
    }
    return list;
}

std::vector<std::uint8_t> JSONHelper::ConvertToByteList(const JSONNode& node) {
    std::vector<std::uint8_t> list;
    if (!node.is_array()) return list;
    for (const auto& element : node) {
        if (element.is_number()) list.push_back(Truncate<std::uint8_t>(AsFloat(element)));
    }
    return list;
}

glm::vec3 JSONHelper::ConvertToVector3(const JSONNode& node) {
    if (!node.is_object()) return glm::vec3(0.0f);
    // The contains test is required: operator[] on a const node is undefined for a missing key. A
    // missing or non-numeric component reads as 0.
    auto field = [&](const char* name) { return node.contains(name) ? AsFloat(node[name]) : 0.0f; };
    return {field("x"), field("y"), field("z")};
}

glm::quat JSONHelper::ConvertToQuaternion(const JSONNode& node) {
    // Identity rotation, with w first. It covers only nodes that are not objects; inside an object
    // each missing component, w included, reads as 0.
    if (!node.is_object()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    auto field = [&](const char* name) { return node.contains(name) ? AsFloat(node[name]) : 0.0f; };
    // The constructor takes w first, although the JSON form writes it last.
    return glm::quat(field("w"), field("x"), field("y"), field("z"));
}

}  // namespace tesselka
