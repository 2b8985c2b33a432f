#pragma once
// JSON mapped onto plain records by member name, the way the HueGarden
// content and progress records are read and written:
//
//   struct Point { std::int32_t x = 0, y = 0; };
//   template <> struct engine::codec::JsonMembers<Point> {
//       static auto List() { return std::make_tuple(JsonMember("x", &Point::x), JsonMember("y", &Point::y)); }
//   };
//   std::string error;
//   std::optional<Point> p = engine::codec::FromJsonText<Point>(R"({"x":3,"y":-4})", &error);
//   std::string text = engine::codec::ToJsonText(*p);   // {"x":3,"y":-4}
//
// Reading: each key names a member (case-sensitive); keys that name no
// member are skipped and members without a key keep their defaults. A value
// of the wrong kind (a text where a number belongs, a fraction or an
// out-of-range number for an integer, null for anything but an optional)
// fails the whole read with the member's path in the error. Writing: the
// members in declaration order, compact. Nothing here throws.

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::codec {

template <class C, class M>
struct JsonMemberRef {
    const char* name;
    M C::*pointer;
};
template <class C, class M>
constexpr JsonMemberRef<C, M> JsonMember(const char* name, M C::*pointer) {
    return {name, pointer};
}

// Specialise with a static List() returning a tuple of JsonMember(...).
template <class T>
struct JsonMembers;

template <class T>
concept JsonRecord = requires { JsonMembers<T>::List(); };

namespace jsonmap {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool ReadValue(const nlohmann::json& node, T& out, std::string& error, const std::string& path);

inline bool Fail(std::string& error, const std::string& path, std::string_view expected, const nlohmann::json& node) {
    error = (path.empty() ? std::string("the document") : path) + ": expected " + std::string(expected) + ", found " +
            node.type_name();
    return false;
}

template <class T>
bool ReadInteger(const nlohmann::json& node, T& out, std::string& error, const std::string& path) {
    if (node.is_number_unsigned()) {
        const auto value = node.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return Fail(error, path, "an integer in range", node);
        out = static_cast<T>(value);
        return true;
    }
    if (node.is_number_integer()) {
        const auto value = node.get<std::int64_t>();
        if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (value > 0 && static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            return Fail(error, path, "an integer in range", node);
        out = static_cast<T>(value);
        return true;
    }
    return Fail(error, path, "an integer", node);
}

template <class T>
bool ReadRecord(const nlohmann::json& node, T& out, std::string& error, const std::string& path) {
    if (!node.is_object()) return Fail(error, path, "an object", node);
    bool ok = true;
    std::apply(
        [&](const auto&... member) {
            auto one = [&](const auto& m) {
                if (!ok) return;
                auto it = node.find(m.name);
                if (it == node.end()) return;
                ok = ReadValue(*it, out.*(m.pointer), error, path.empty() ? std::string(m.name) : path + "." + m.name);
            };
            (one(member), ...);
        },
        JsonMembers<T>::List());
    return ok;
}

template <class T>
bool ReadValue(const nlohmann::json& node, T& out, std::string& error, const std::string& path) {
    if constexpr (IsOptional<T>::value) {
        if (node.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!ReadValue(node, value, error, path)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) return Fail(error, path, "true or false", node);
        out = node.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(node, out, error, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!node.is_number()) return Fail(error, path, "a number", node);
        out = static_cast<T>(node.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!node.is_string()) return Fail(error, path, "a text", node);
        out = node.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!node.is_array()) return Fail(error, path, "an array", node);
        T list;
        list.reserve(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            typename T::value_type item{};
            if (!ReadValue(node[i], item, error, path + "[" + std::to_string(i) + "]")) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(node, out, error, path);
    } else {
        static_assert(JsonRecord<T>, "no JSON mapping for this type");
        return false;
    }
}

template <class T>
nlohmann::ordered_json WriteValue(const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (!value) return nullptr;
        return WriteValue(*value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& item : value) list.push_back(WriteValue(item));
        return list;
    } else {
        static_assert(JsonRecord<T>, "no JSON mapping for this type");
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        std::apply([&](const auto&... member) { ((object[member.name] = WriteValue(value.*(member.pointer))), ...); },
                   JsonMembers<T>::List());
        return object;
    }
}

}  // namespace jsonmap

// Maps a parsed node onto a record (or a list of records...). False with a
// reason in error when the node does not fit; `out` may then be partly set.
template <class T>
bool FromJson(const nlohmann::json& node, T& out, std::string* error = nullptr) {
    std::string reason;
    const bool ok = jsonmap::ReadValue(node, out, reason, "");
    if (!ok && error) *error = std::move(reason);
    return ok;
}

// Parses the text and maps it; nothing, with a reason in error, when the
// text is no JSON or does not fit.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
    const nlohmann::json node = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) {
        if (error) *error = "the text is no JSON";
        return std::nullopt;
    }
    T value{};
    if (!FromJson(node, value, error)) return std::nullopt;
    return value;
}

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    return jsonmap::WriteValue(value);
}

// Compact text: no white space between tokens; invalid UTF-8 in texts is
// replaced, never thrown.
template <class T>
std::string ToJsonText(const T& value) {
    return ToJson(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine::codec
