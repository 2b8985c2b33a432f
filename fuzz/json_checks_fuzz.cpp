// The two fast JSON paths of HueGarden's downloads, against the JSON
// library they stand in for: the download cache's check of a description
// accepts exactly what parsing it with the library would, and the mapping's
// reader builds the library's tree (value kinds included) or refuses where
// the library refuses.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/codec/JsonMap.h"
#include "engine/log/Log.h"
#include "src/huegarden/data/DownloadCache.h"

namespace {

using nlohmann::json;

// What the cache accepted before its check was made fast: UTF-8 text within
// the bound whose body parses to an object or an array.
bool ReferenceAccepts(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (bytes.size() > huegarden::cache::kMaxTextBytes || !huegarden::cache::IsValidUtf8(text)) return false;
    const std::string_view body = huegarden::cache::StripBom(text);
    const json node = json::parse(body.begin(), body.end(), nullptr, false);
    return !node.is_discarded() && (node.is_object() || node.is_array());
}

bool SameTree(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
                if (ia.key() != ib.key() || !SameTree(*ia, *ib)) return false;
            return true;
        }
        case json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!SameTree(a[i], b[i])) return false;
            return true;
        }
        case json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return x == y || (x != x && y != y);
        }
        default: return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const bool fast = !huegarden::cache::CheckContent(huegarden::cache::ContentKind::Description, bytes).has_value();
    if (fast != ReferenceAccepts(bytes)) __builtin_trap();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<json> ours = engine::codec::ParseJson(text);
    const json reference = json::parse(text.begin(), text.end(), nullptr, false);
    if (ours.has_value() == reference.is_discarded()) __builtin_trap();
    if (ours && !SameTree(*ours, reference)) __builtin_trap();
    return 0;
}
