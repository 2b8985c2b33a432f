// The board's first visit of a pure-vector picture: its SVG read and
// tessellated once per model, with the board's settings (1 pixel per unit,
// step distance 1, sampling step 0.1). Measured on every generated
// pure-vector picture; the one of about 300 regions is the heavy case.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/codec/Svg.h"
#include "engine/codec/Zip.h"
#include "tools/content/HueGarden.h"

namespace {

// Times SVG parsing, tessellation and the ImportSvg call as separate benchmarks, so a slowdown can
// be traced to one stage. AllPictures registers one run per index of the list from Pictures(), and
// each benchmark looks its picture up again through state.range(0), so the list must keep its
// order for the whole process.
struct Picture {
    std::string name;
    int regions = 0;
    std::string svg;
};

// The list is built on the first call and then kept. That call comes from AllPictures during
// static initialisation, so the pictures are generated before main and outside the timed loops.
const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = [] {
        std::vector<tesselka::content::HueGardenPictureSummary> summaries;
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (auto& file : tesselka::content::BuildHueGardenFiles(&summaries)) files[file.path] = std::move(file.bytes);
        std::vector<Picture> out;
        for (const auto& summary : summaries) {
            if (summary.kind != "pure vector") continue;
            for (const auto& [path, bytes] : files) {
                // The leading slash makes the whole file name match: "Rose" finds "/SVG/Rose.zip"
                // but not "/SVG/BigRose.zip". The first match in path order wins.
                if (!path.ends_with("/SVG/" + summary.name + ".zip")) continue;
                const auto entry = engine::codec::ReadFirstZipEntry(bytes);
                out.push_back({summary.name, summary.regions, std::string(entry.bytes.begin(), entry.bytes.end())});
                break;
            }
        }
        return out;
    }();
    return pictures;
}

engine::codec::SvgTessellationOptions BoardOptions() {
    engine::codec::SvgTessellationOptions options;
    options.stepDistance = 1.0f;
    options.samplingStepSize = 0.1f;
    return options;
}

void Label(benchmark::State& state, const Picture& picture) {
    state.SetLabel(picture.name + ", " + std::to_string(picture.regions) + " regions, " + std::to_string(picture.svg.size()) + " bytes");
}

void BM_SvgParse(benchmark::State& state) {
    const Picture& picture = Pictures().at(static_cast<std::size_t>(state.range(0)));
    // The parsed result is a temporary, so its destruction is timed too.
    for (auto _ : state) benchmark::DoNotOptimize(engine::codec::ParseSvg(picture.svg));
    Label(state, picture);
}

void BM_SvgTessellate(benchmark::State& state) {
    const Picture& picture = Pictures().at(static_cast<std::size_t>(state.range(0)));
    // Parsed once before the loop, which leaves only tessellation in the measured time.
    const auto scene = engine::codec::ParseSvg(picture.svg);
    std::size_t shapes = 0;
    for (auto _ : state) {
        auto result = engine::codec::TessellateSvg(*scene, BoardOptions());
        // A failed tessellation counts as 0 shapes; the counter reports the last iteration.
        shapes = result ? result->size() : 0;
        benchmark::DoNotOptimize(result);
    }
    Label(state, picture);
    state.counters["shapes"] = static_cast<double>(shapes);
}

void BM_SvgImport(benchmark::State& state) {
    const Picture& picture = Pictures().at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::codec::ImportSvg(picture.svg, {}, BoardOptions()));
    Label(state, picture);
}

void AllPictures(benchmark::internal::Benchmark* b) {
    // Three pictures would give the arguments 0, 1 and 2.
    for (std::size_t i = 0; i < Pictures().size(); ++i) b->Arg(static_cast<int>(i));
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SvgParse)->Apply(AllPictures);
BENCHMARK(BM_SvgTessellate)->Apply(AllPictures);
BENCHMARK(BM_SvgImport)->Apply(AllPictures);

}  // namespace

BENCHMARK_MAIN();
