// The painting-log reader on any file, and the log's own round trip: what
// History.Init reads from a file, appended to a fresh log with
// History.AddStep and read back with History.Init, is the same steps.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "src/core/works/History.h"

namespace {

using tesselka::History;
using tesselka::HistoryStep;
using tesselka::ShortVector2;

// A private folder for the two log files, removed when the fuzzer exits
// (never destroyed itself, so that the exit handler can still name it).
const std::filesystem::path& Folder() {
    static const std::filesystem::path* folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "painting_log_fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) __builtin_trap();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return new std::filesystem::path(name);
    }();
    return *folder;
}

std::vector<std::vector<ShortVector2>> Cells(const std::vector<HistoryStep>& steps) {
    std::vector<std::vector<ShortVector2>> cells;
    cells.reserve(steps.size());
    for (const HistoryStep& step : steps) cells.push_back(step.Vectors.value_or(std::vector<ShortVector2>()));
    return cells;
}

std::vector<HistoryStep> ReadLog(const std::string& path) {
    History log;
    log.Init(path);
    std::vector<HistoryStep> steps = log.Steps;
    log.Close();
    return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = (Folder() / "input.dat.his").string();
    const std::string output = (Folder() / "output.dat.his").string();

    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (!file) __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) __builtin_trap();
    if (std::fclose(file) != 0) __builtin_trap();
    const std::vector<HistoryStep> steps = ReadLog(input);

    std::remove(output.c_str());
    {
        History log;
        log.Init(output);
        for (const HistoryStep& step : steps) log.AddStep(step);
        log.Close();
    }
    if (Cells(ReadLog(output)) != Cells(steps)) __builtin_trap();
    return 0;
}
