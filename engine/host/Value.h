#pragma once
// A value passed to or returned from the host platform's native classes: the
// argument and result types a native method may have, plus an opaque handle
// to a native object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::host {

class NativeObject;
using NativeHandle = std::shared_ptr<NativeObject>;

enum class ValueType { None, Bool, Int32, Int64, Float, Double, String, Bytes, StringList, Object };

class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 std::vector<std::uint8_t>, std::vector<std::string>, NativeHandle>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : m_value(value) {}
    Value(std::int32_t value) : m_value(value) {}
    Value(std::int64_t value) : m_value(value) {}
    Value(float value) : m_value(value) {}
    Value(double value) : m_value(value) {}
    Value(const char* value) : m_value(std::string(value ? value : "")) {}
    Value(std::string_view value) : m_value(std::string(value)) {}
    Value(std::string value) : m_value(std::move(value)) {}
    Value(std::vector<std::uint8_t> value) : m_value(std::move(value)) {}
    Value(std::vector<std::string> value) : m_value(std::move(value)) {}
    Value(NativeHandle value) : m_value(std::move(value)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<NativeObject, T>>>
    Value(std::shared_ptr<T> value) : m_value(NativeHandle(std::move(value))) {}

    ValueType Type() const { return static_cast<ValueType>(m_value.index()); }
    bool IsNone() const { return m_value.index() == 0; }

    // The held value when it is exactly of type T (no conversions).
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&m_value);
    }
    template <class T>
    std::optional<T> As() const {
        if (const T* value = TryGet<T>()) return *value;
        return std::nullopt;
    }

    const Storage& Data() const { return m_value; }

    // A short readable form for logs and test messages: 5, 2.5f, "text", [3 bytes], ...
    std::string ToString() const;

    // Equal type and value; object handles compare by identity.
    friend bool operator==(const Value& a, const Value& b) { return a.m_value == b.m_value; }

private:
    Storage m_value;
};

using Args = std::vector<Value>;

// "none", "bool", "int32", "int64", "float", "double", "string", "bytes", "string list", "object".
std::string_view TypeName(ValueType type);

template <class T>
constexpr bool kIsHostValueType =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::vector<std::uint8_t>> || std::is_same_v<T, std::vector<std::string>> ||
    std::is_same_v<T, NativeHandle>;

template <class T>
constexpr ValueType ValueTypeOf() {
    static_assert(kIsHostValueType<T>, "not a type a host value can hold");
    if constexpr (std::is_same_v<T, bool>) return ValueType::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>) return ValueType::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>) return ValueType::Int64;
    else if constexpr (std::is_same_v<T, float>) return ValueType::Float;
    else if constexpr (std::is_same_v<T, double>) return ValueType::Double;
    else if constexpr (std::is_same_v<T, std::string>) return ValueType::String;
    else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) return ValueType::Bytes;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) return ValueType::StringList;
    else return ValueType::Object;
}

std::string ToString(const Args& args);

namespace detail {
// Logs "Host: <what> does not exist".
void LogMissing(std::string_view what);
// Logs "Host: <what> returned <type>, expected <type>".
void LogWrongType(std::string_view what, ValueType got, ValueType expected);
}  // namespace detail

// The result of a call as type T: nothing (logged) when the method does not
// exist or answered another type. A none answer where an object is expected
// is a null handle, as a native method may return no object.
template <class T>
std::optional<T> ResultAs(const std::optional<Value>& result, std::string_view what) {
    constexpr ValueType expected = ValueTypeOf<T>();
    if (!result) {
        detail::LogMissing(what);
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, NativeHandle>) {
        if (result->IsNone()) return NativeHandle();
    }
    if (const T* value = result->TryGet<T>()) return *value;
    detail::LogWrongType(what, result->Type(), expected);
    return std::nullopt;
}

}  // namespace engine::host
