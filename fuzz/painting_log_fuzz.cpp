// The painting-log reader; the text of what it reads reads back the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "src/core/works/History.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesselka;
    std::vector<HistoryStep> steps = History::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string text;
    for (const HistoryStep& step : steps) {
        std::string line = step.ToString();
        text += line.empty() ? ";" : line;
        text += '\n';
    }
    std::vector<HistoryStep> again = History::Parse(text);
    if (again.size() != steps.size()) __builtin_trap();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (again[i].Vectors.value_or(std::vector<ShortVector2>()) != steps[i].Vectors.value_or(std::vector<ShortVector2>())) __builtin_trap();
    return 0;
}
