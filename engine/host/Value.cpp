/*
 * Builds the short texts by which host values, argument lists and types appear in logs.
 * Value::ToString picks the form by the held type, ToString for Args joins those forms, and the
 * two detail functions write the errors that ResultAs reports when a result is missing or has
 * another type.
 */
#include "engine/host/Value.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace engine::host {

namespace {

std::string Number(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Texts in logs stay short and on one line.
std::string Quoted(std::string_view text) {
    // Counts bytes of the input, not of the output, so escapes can make the result longer: 80
    // quote marks become 160 characters between the outer quotes.
    constexpr std::size_t kMaxShown = 80;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        char c = text[i];
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += '?';
        } else {
            quoted += c;
        }
    }
    if (text.size() > kMaxShown) quoted += "...";
    quoted += '"';
    return quoted;
}

}  // namespace

// The switch has no default, so a number outside the enum falls through to "unknown".
std::string_view TypeName(ValueType type) {
    switch (type) {
        case ValueType::None: return "none";
        case ValueType::Bool: return "bool";
        case ValueType::Int32: return "int32";
        case ValueType::Int64: return "int64";
        case ValueType::Float: return "float";
        case ValueType::Double: return "double";
        case ValueType::String: return "string";
        case ValueType::Bytes: return "bytes";
        case ValueType::StringList: return "string list";
        case ValueType::Object: return "object";
    }
    return "unknown";
}

// Type() is the index of the variant's alternative, so ValueType and Value::Storage must list
// their types in the same order; otherwise std::get throws here.
std::string Value::ToString() const {
    switch (Type()) {
        case ValueType::None: return "none";
        case ValueType::Bool: return std::get<bool>(m_value) ? "true" : "false";
        case ValueType::Int32: return std::to_string(std::get<std::int32_t>(m_value));
        case ValueType::Int64: return std::to_string(std::get<std::int64_t>(m_value)) + "L";
        // Nine digits for a float and seventeen for a double are enough to read back the same
        // number: 0.1f shows as 0.100000001f, while 2.5f stays 2.5f.
        case ValueType::Float: return Number("%.9g", std::get<float>(m_value)) + "f";
        case ValueType::Double: return Number("%.17g", std::get<double>(m_value));
        case ValueType::String: return Quoted(std::get<std::string>(m_value));
        case ValueType::Bytes: return "[" + std::to_string(std::get<std::vector<std::uint8_t>>(m_value).size()) + " bytes]";
        case ValueType::StringList: {
            const auto& list = std::get<std::vector<std::string>>(m_value);
            std::string text = "[";
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0) text += ", ";
                text += Quoted(list[i]);
            }
            return text + "]";
        }
        case ValueType::Object: return std::get<NativeHandle>(m_value) ? "object" : "null object";
    }
    return "?";
}

// The values 5 and "a" give (5, "a"); an empty list gives ().
std::string ToString(const Args& args) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i].ToString();
    }
    return text + ")";
}

namespace detail {

void LogMissing(std::string_view what) { Log::Error("Host: " + std::string(what) + " does not exist"); }

void LogWrongType(std::string_view what, ValueType got, ValueType expected) {
    Log::Error("Host: " + std::string(what) + " returned " + std::string(TypeName(got)) + ", expected " +
               std::string(TypeName(expected)));
}

}  // namespace detail

}  // namespace engine::host
