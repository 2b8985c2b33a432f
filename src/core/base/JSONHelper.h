#pragma once
// Conversions between collections and JSON node trees. Numbers in the tree
// are 32-bit floats; dates are texts in the stored form "yyyy/M/d H:mm:ss".
// Every reader is lenient: a null or mismatched node gives an empty
// collection, and an element it cannot read is left out.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/runtime/DateTime.h"

namespace tesselka {

// Field order is kept as written.
using JSONNode = nlohmann::ordered_json;

class JSONHelper {
public:
    static JSONNode ConvertToJSON(const std::vector<std::string>& list);
    static JSONNode ConvertToJSON(const std::map<std::string, bool>& dictionary);
    static JSONNode ConvertToJSON(const std::map<std::string, std::int32_t>& dictionary);
    static JSONNode ConvertToJSON(const std::map<std::string, std::string>& dictionary);
    static JSONNode ConvertToJSON(const std::map<std::int32_t, std::int32_t>& dictionary);
    static JSONNode ConvertToJSON(const std::map<std::string, engine::DateTime>& dictionary);
    static JSONNode ConvertToJSON(const std::map<std::int32_t, engine::DateTime>& dictionary);
    static JSONNode ConvertToJSON(const std::vector<std::int32_t>& list);
    static JSONNode ConvertToJSON(const std::vector<std::uint8_t>& list);
    static JSONNode ConvertToJSON(const glm::vec3& vector);
    static JSONNode ConvertToJSON(const glm::quat& rotation);

    static std::vector<std::string> ConvertToStringList(const JSONNode& node);
    static std::map<std::string, bool> ConvertToBoolDictionary(const JSONNode& node);
    static std::map<std::int32_t, std::int32_t> ConvertToIntDictionary(const JSONNode& node);
    static std::map<std::string, std::string> ConvertToStrDictionary(const JSONNode& node);
    static std::map<std::string, engine::DateTime> ConvertToStringDateTimeDictionary(const JSONNode& node);
    static std::map<std::int32_t, engine::DateTime> ConvertToIntDateTimeDictionary(const JSONNode& node);
    static std::vector<std::int32_t> ConvertToIntList(const JSONNode& node);
    static std::vector<std::uint8_t> ConvertToByteList(const JSONNode& node);
    static glm::vec3 ConvertToVector3(const JSONNode& node);
    static glm::quat ConvertToQuaternion(const JSONNode& node);
};

}  // namespace tesselka
