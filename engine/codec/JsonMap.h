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

#include <cerrno>
#include <clocale>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Where a value lies in the document: a chain of member names and list
// positions on the reader's stack, spelled out only when a read fails, so a
// large document is read without a path text per value.
struct Path {
    const Path* parent = nullptr;
    const char* member = nullptr;  // this step's member name, or
    std::size_t index = 0;         // its list position when member is null
};

// "" for the document itself, else e.g. "PartsList[3].PartColor".
inline std::string PathText(const Path* path) {
    if (path == nullptr) return {};
    std::string text = PathText(path->parent);
    if (path->member != nullptr) {
        if (!text.empty()) text += '.';
        text += path->member;
    } else {
        text += "[" + std::to_string(path->index) + "]";
    }
    return text;
}

template <class T>
bool ReadValue(const nlohmann::json& node, T& out, std::string& error, const Path* path);

inline bool Fail(std::string& error, const Path* path, std::string_view expected, const nlohmann::json& node) {
    const std::string where = PathText(path);
    error = (where.empty() ? std::string("the document") : where) + ": expected " + std::string(expected) + ", found " +
            node.type_name();
    return false;
}

template <class T>
bool ReadInteger(const nlohmann::json& node, T& out, std::string& error, const Path* path) {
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
bool ReadRecord(const nlohmann::json& node, T& out, std::string& error, const Path* path) {
    if (!node.is_object()) return Fail(error, path, "an object", node);
    bool ok = true;
    std::apply(
        [&](const auto&... member) {
            auto one = [&](const auto& m) {
                if (!ok) return;
                auto it = node.find(m.name);
                if (it == node.end()) return;
                const Path step{path, m.name, 0};
                ok = ReadValue(*it, out.*(m.pointer), error, &step);
            };
            (one(member), ...);
        },
        JsonMembers<T>::List());
    return ok;
}

template <class T>
bool ReadValue(const nlohmann::json& node, T& out, std::string& error, const Path* path) {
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
            const Path step{path, nullptr, i};
            if (!ReadValue(node[i], item, error, &step)) return false;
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

// What the reader below does with what it reads: TreeSink builds the
// parser's tree; ShapeSink keeps nothing, for a text that is only checked
// now and mapped later (the tree of a large text costs more than reading it).
struct TreeSink {
    static constexpr bool kKeepsTexts = true;
    using Slot = nlohmann::json*;
    nlohmann::json root;
    Slot Root() { return &root; }
    static void Object(Slot slot) { *slot = nlohmann::json::object(); }
    static void Array(Slot slot) { *slot = nlohmann::json::array(); }
    static Slot Member(Slot object, std::string&& name) { return &(*object)[std::move(name)]; }
    static Slot Element(Slot array) { return &array->emplace_back(); }
    static void Text(Slot slot, std::string&& text) { *slot = std::move(text); }
    static void Bool(Slot slot, bool value) { *slot = value; }
    static void Null(Slot slot) { *slot = nullptr; }
    template <class N>
    static void Number(Slot slot, N value) {
        *slot = value;
    }
};

struct ShapeSink {
    static constexpr bool kKeepsTexts = false;
    struct Slot {};
    static Slot Root() { return {}; }
    static void Object(Slot) {}
    static void Array(Slot) {}
    static Slot Member(Slot, std::string&&) { return {}; }
    static Slot Element(Slot) { return {}; }
    static void Text(Slot, std::string&&) {}
    static void Bool(Slot, bool) {}
    static void Null(Slot) {}
    template <class N>
    static void Number(Slot, N) {}
};

// Reads JSON text exactly as nlohmann::json::parse(first, last, nullptr,
// false) does (strict: one value, then only white space; no comments), into
// the same tree for every text it accepts (with TreeSink) and with a
// refusal for every text that parser refuses, but with bulk scanning of
// texts: the parser's lexer handles one character at a time through its
// input adapter, and long texts (encoded images, say) make up most of many
// documents.
// Kept rules:
//   - one byte-order mark at the very start is skipped; white space is
//     space, tab, line feed and carriage return;
//   - a NUL byte where a token may start counts as the end of the input;
//   - texts: no byte below 0x20, well-formed UTF-8, the escapes
//     " \ / b f n r t uXXXX (a high surrogate only with a low one after it);
//   - numbers: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; without
//     fraction or exponent an unsigned (or, with "-", a signed) 64-bit
//     integer when it fits, otherwise a double, refused when infinite;
//   - a repeated member name keeps the last value; no depth limit.
template <class Sink>
class Reader {
public:
    using Slot = typename Sink::Slot;

    explicit Reader(std::string_view text)
        : m_p(reinterpret_cast<const unsigned char*>(text.data())), m_end(m_p + text.size()) {}

    // False where the parser refuses the text; the sink then holds a part.
    bool Read(Sink& sink) {
        if (m_p < m_end && *m_p == 0xEF) {
            if (m_end - m_p < 3 || m_p[1] != 0xBB || m_p[2] != 0xBF) return false;
            m_p += 3;
        }
        // The open containers, innermost last, and whether each is an
        // object; a member's slot is found when its name is read.
        std::vector<Slot> open;
        std::vector<bool> isObject;
        Slot slot = sink.Root();
        for (;;) {
            // A value is expected; it goes to slot.
            SkipWhitespace();
            if (m_p == m_end) return false;
            bool container = false;
            switch (*m_p) {
                case '{': {
                    ++m_p;
                    Sink::Object(slot);
                    SkipWhitespace();
                    if (m_p < m_end && *m_p == '}') {
                        ++m_p;
                        break;
                    }
                    open.push_back(slot);
                    isObject.push_back(true);
                    container = true;
                    if (!Member(slot, slot)) return false;
                    break;
                }
                case '[':
                    ++m_p;
                    Sink::Array(slot);
                    SkipWhitespace();
                    if (m_p < m_end && *m_p == ']') {
                        ++m_p;
                        break;
                    }
                    open.push_back(slot);
                    isObject.push_back(false);
                    container = true;
                    slot = Sink::Element(slot);
                    break;
                case '"': {
                    std::string text;
                    if (!Text(text)) return false;
                    Sink::Text(slot, std::move(text));
                    break;
                }
                case 't':
                    if (!Literal("true")) return false;
                    Sink::Bool(slot, true);
                    break;
                case 'f':
                    if (!Literal("false")) return false;
                    Sink::Bool(slot, false);
                    break;
                case 'n':
                    if (!Literal("null")) return false;
                    Sink::Null(slot);
                    break;
                default:
                    if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9')) {
                        if (!Number(slot)) return false;
                        break;
                    }
                    return false;
            }
            if (container) continue;
            // A value ended: a separator, closers or the end follow.
            for (;;) {
                SkipWhitespace();
                if (open.empty()) return m_p == m_end || *m_p == '\0';
                if (m_p == m_end) return false;
                if (*m_p == (isObject.back() ? '}' : ']')) {
                    ++m_p;
                    open.pop_back();
                    isObject.pop_back();
                    continue;
                }
                if (*m_p != ',') return false;
                ++m_p;
                if (isObject.back()) {
                    if (!Member(open.back(), slot)) return false;
                } else {
                    slot = Sink::Element(open.back());
                }
                break;
            }
        }
    }

private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    static constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

    static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

    // Nonzero when one of eight bytes is a quote, a backslash, a control
    // character or not ASCII (each test exact for the whole word).
    static std::uint64_t NeedsCare(std::uint64_t word) {
        const std::uint64_t quote = word ^ (kOnes * '"');
        const std::uint64_t backslash = word ^ (kOnes * '\\');
        return (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | ((word - kOnes * 0x20) & ~word) | word) &
               kHighBits;
    }

    void SkipWhitespace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r')) ++m_p;
    }

    // A member name and its colon; the member's slot in the object goes to
    // slot. False when the text is not JSON there.
    bool Member(Slot object, Slot& slot) {
        SkipWhitespace();
        std::string name;
        if (m_p == m_end || *m_p != '"' || !Text(name)) return false;
        SkipWhitespace();
        if (m_p == m_end || *m_p != ':') return false;
        ++m_p;
        slot = Sink::Member(object, std::move(name));
        return true;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_p) < word.size() || std::memcmp(m_p, word.data(), word.size()) != 0)
            return false;
        m_p += word.size();
        return true;
    }

    int Hex4() {
        if (m_end - m_p < 4) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = *m_p++;
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // The length of the well-formed UTF-8 sequence at m_p (its lead byte
    // not ASCII), or 0.
    std::size_t Utf8Sequence() const {
        const std::size_t left = static_cast<std::size_t>(m_end - m_p);
        auto in = [&](std::size_t at, unsigned lo, unsigned hi) { return at < left && m_p[at] >= lo && m_p[at] <= hi; };
        const unsigned c = *m_p;
        if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
        if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // At the opening quote; past the closing one, the decoded text in out.
    bool Text(std::string& out) {
        ++m_p;
        for (;;) {
            const unsigned char* run = m_p;
            while (m_end - m_p >= 8 && !NeedsCare(Load8(m_p))) m_p += 8;
            while (m_p < m_end && *m_p >= 0x20 && *m_p < 0x80 && *m_p != '"' && *m_p != '\\') ++m_p;
            if constexpr (Sink::kKeepsTexts) out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(m_p - run));
            if (m_p == m_end) return false;
            const unsigned char c = *m_p;
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t n = Utf8Sequence();
                if (n == 0) return false;
                if constexpr (Sink::kKeepsTexts) out.append(reinterpret_cast<const char*>(m_p), n);
                m_p += n;
                continue;
            }
            // A backslash.
            ++m_p;
            if (m_p == m_end) return false;
            switch (*m_p++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    const int code = Hex4();
                    if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
                        m_p += 2;
                        const int low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                        AppendUtf8(out, 0x10000u + ((static_cast<std::uint32_t>(code) - 0xD800u) << 10) +
                                            (static_cast<std::uint32_t>(low) - 0xDC00u));
                    } else {
                        AppendUtf8(out, static_cast<std::uint32_t>(code));
                    }
                    break;
                }
                default: return false;
            }
        }
    }

    static std::uint64_t Load8(const unsigned char* p) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }

    // At the first character; past the number, which goes to slot.
    bool Number(Slot slot) {
        const unsigned char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end) return false;
        if (*m_p == '0') ++m_p;
        else if (IsDigit(*m_p)) while (m_p < m_end && IsDigit(*m_p)) ++m_p;
        else return false;
        const unsigned char* integerEnd = m_p;
        bool integer = true;
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            if (m_p == m_end || !IsDigit(*m_p)) return false;
            while (m_p < m_end && IsDigit(*m_p)) ++m_p;
            integer = false;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !IsDigit(*m_p)) return false;
            while (m_p < m_end && IsDigit(*m_p)) ++m_p;
            integer = false;
        }
        if (integer) {
            const unsigned char* digits = start + (negative ? 1 : 0);
            const std::size_t count = static_cast<std::size_t>(integerEnd - digits);
            if (count <= 18) {  // fits either way: no conversion call
                std::uint64_t value = 0;
                for (const unsigned char* d = digits; d < integerEnd; ++d) value = value * 10 + (*d - '0');
                if (negative) Sink::Number(slot, -static_cast<std::int64_t>(value));
                else Sink::Number(slot, value);
                return true;
            }
            const std::string token(reinterpret_cast<const char*>(start), static_cast<std::size_t>(m_p - start));
            char* end = nullptr;
            errno = 0;
            if (negative) {
                const long long value = std::strtoll(token.c_str(), &end, 10);
                if (errno == 0) {
                    Sink::Number(slot, static_cast<std::int64_t>(value));
                    return true;
                }
            } else {
                const unsigned long long value = std::strtoull(token.c_str(), &end, 10);
                if (errno == 0) {
                    Sink::Number(slot, static_cast<std::uint64_t>(value));
                    return true;
                }
            }
        }
        // As the parser converts: strtod, with the locale's decimal point.
        std::string token(reinterpret_cast<const char*>(start), static_cast<std::size_t>(m_p - start));
        const std::lconv* locale = std::localeconv();
        const char point = locale == nullptr || locale->decimal_point == nullptr ? '.' : *locale->decimal_point;
        for (char& c : token)
            if (c == '.') c = point;
        const double value = std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(value)) return false;
        Sink::Number(slot, value);
        return true;
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
};

}  // namespace jsonmap

// The tree of a JSON text, as nlohmann::json::parse(text, nullptr, false)
// gives it; nothing where that parser would give a discarded value.
inline std::optional<nlohmann::json> ParseJson(std::string_view text) {
    jsonmap::TreeSink tree;
    if (!jsonmap::Reader<jsonmap::TreeSink>(text).Read(tree)) return std::nullopt;
    return std::move(tree.root);
}

// Whether ParseJson would read the text, checked without building its tree.
inline bool IsJson(std::string_view text) {
    jsonmap::ShapeSink shape;
    return jsonmap::Reader<jsonmap::ShapeSink>(text).Read(shape);
}

// Maps a parsed node onto a record (or a list of records...). False with a
// reason in error when the node does not fit; `out` may then be partly set.
template <class T>
bool FromJson(const nlohmann::json& node, T& out, std::string* error = nullptr) {
    std::string reason;
    const bool ok = jsonmap::ReadValue(node, out, reason, nullptr);
    if (!ok && error) *error = std::move(reason);
    return ok;
}

// Parses the text and maps it; nothing, with a reason in error, when the
// text is no JSON or does not fit.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
    const std::optional<nlohmann::json> node = ParseJson(text);
    if (!node) {
        if (error) *error = "the text is no JSON";
        return std::nullopt;
    }
    T value{};
    if (!FromJson(*node, value, error)) return std::nullopt;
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
