// HueGarden's data services on content made here, in memory:
//   DescriptionUnzipCache   a 2 MB picture description from its zip: the
//                           first entry read, its byte-order mark stripped,
//                           the JSON checked and the cache file written, the
//                           loader's steps for a piece the server sent
//                           (counter "MB_per_s": description bytes a second)
//   DescriptionUnzip, DescriptionCheck, DescriptionCacheWrite
//                           those steps one by one
//   DescriptionLoad         the whole load through the loader and the
//                           loopback server, frames stepped back to back
//                           until the callback ran and the cache file is
//                           there (counters "frames" and "slowest_frame_ms":
//                           the unzip and the check run inside one frame)
//   PictureMapMasks         a 300-region 1024 x 1024 raster picture: its
//                           JSON mapped and checked, then every mask decoded
//                           into pixels (1,048,576 in all; "pixels")
//   PictureMap, PictureMasks  the two halves
//   TableMerge              a downloaded table of 2,000 rows merged into a
//                           built-in one of 300 (300 keys shared, two new
//                           language columns)
//   SaveRecordPicture       a progress record written, then its 1024 x 1024
//                           picture halved, encoded as a 512 x 512 PNG and
//                           written
//   SaveRecord, HalfSize, EncodeHalfPng, WritePicture, FlatPng1024
//                           its parts, and a flat 1024 x 1024 PNG encoded
//                           for comparison
// Every file goes to a folder of its own under the temporary folder; the
// cache and progress files are written with fsync, so their figures follow
// the disk. Medians: --benchmark_repetitions=7.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/codec/Base64.h"
#include "engine/codec/Image.h"
#include "engine/codec/JsonMap.h"
#include "engine/codec/Zip.h"
#include "engine/host/Analytics.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "src/core/settings/AppConfig.h"
#include "src/huegarden/data/DownloadCache.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HistoricalManager.h"
#include "src/huegarden/data/HistoricalObject.h"
#include "src/huegarden/data/LocalizationManager.h"
#include "src/huegarden/data/ResourceLoaderManager.h"
#include "src/huegarden/data/TextureInfo.h"
#include "tools/server/ContentServer.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kSide = huegarden::TextureInfo::kPictureSide;
constexpr int kRegionsAcross = 20, kRegionsUp = 15;  // 300 regions
// Numbers run from 1 to this count. PaletteColour's formulas stay within a byte up to 40 (red 240,
// green 70), so a larger count has to be checked against them.
constexpr int kColours = 40;
constexpr std::size_t kDescriptionBytes = 2'000'000;
// Appended as it stands to the server's base URL and to the content folder, so it stays relative,
// without a leading slash, and names the same file in both places.
constexpr const char* kDescriptionPath = "Quorvex/TextureInfoFolder_v4/bench/Json/p.zip";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A 1024 x 1024 picture cut into 300 irregular regions: each pixel belongs
// to the nearest of 300 seeds jittered on a 20 x 15 grid. Rows go upwards,
// as the texture's do.
struct Regions {
    std::vector<std::uint16_t> owner;  // region of each pixel
    std::vector<huegarden::Vec2> seeds;
};

// Built on first use and shared by the JSON, the progress picture and the mask checks, so they
// agree on who owns a pixel. The random seed is fixed, so repeated runs of one build measure the
// same picture.
const Regions& PictureRegions() {
    static const Regions regions = [] {
        Regions r;
        std::mt19937 rng(18);
        // The cells are not whole pixels wide: 1024 / 20 = 51.2 and 1024 / 15 = 68.27, which is
        // why they are kept as doubles.
        const double cellW = double(kSide) / kRegionsAcross, cellH = double(kSide) / kRegionsUp;
        // Keeping clear of the cell's edges leaves each seed in its own cell and the seeds
        // distinct, so every region owns at least the pixel of its seed.
        std::uniform_real_distribution<double> jitter(0.1, 0.9);
        // Row by row, so the seed of column gx and row gy has the index gx + gy * 20 (column 3,
        // row 2 is 43). The search below relies on this order.
        for (int gy = 0; gy < kRegionsUp; ++gy)
            for (int gx = 0; gx < kRegionsAcross; ++gx)
                r.seeds.emplace_back(static_cast<std::int32_t>((gx + jitter(rng)) * cellW),
                                     static_cast<std::int32_t>((gy + jitter(rng)) * cellH));
        r.owner.resize(static_cast<std::size_t>(kSide) * kSide);
        for (int y = 0; y < kSide; ++y) {
            // Stays in range without a clamp: the last row gives 1023 / 68.27 = 14.98, so cell 14
            // of 0..14.
            const int cy = static_cast<int>(y / cellH);
            for (int x = 0; x < kSide; ++x) {
                const int cx = static_cast<int>(x / cellW);
                int best = 0;
                std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
                // Compares the seeds of the pixel's own cell and its neighbours, at most nine
                // instead of 300. The bounds are clamped, so a corner cell looks at four.
                for (int ny = std::max(cy - 1, 0); ny <= std::min(cy + 1, kRegionsUp - 1); ++ny) {
                    for (int nx = std::max(cx - 1, 0); nx <= std::min(cx + 1, kRegionsAcross - 1); ++nx) {
                        const int s = nx + ny * kRegionsAcross;
                        const std::int64_t dx = x - r.seeds[s].x, dy = y - r.seeds[s].y;
                        // Squared distances order the seeds just as true ones would and stay in
                        // whole numbers. With the strict comparison a tie goes to the lower index,
                        // so each pixel gets exactly one owner.
                        if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = s;
                    }
                }
                r.owner[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * kSide] = static_cast<std::uint16_t>(best);
            }
        }
        return r;
    }();
    return regions;
}

// Expects a number from 1 to kColours. Number 3 gives red 55, green 218 and blue 201; the blue
// part wraps at 256, so it jumps about while red rises and green falls.
Color32 PaletteColour(int number) {
    return Color32{static_cast<std::uint8_t>(40 + number * 5), static_cast<std::uint8_t>(230 - number * 4),
                   static_cast<std::uint8_t>((number * 67) % 256), 255};
}

nlohmann::json ColourJson(Color32 c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

// The region records of the picture JSON, each with its box and its mask
// (one bit a box pixel, rows upwards, low bit first) in Base64.
nlohmann::json RegionRecords(int firstId) {
    // Two passes: the first finds the box of each region in one sweep over the picture, the second
    // packs each box's mask and writes the record. The ids start at firstId, so several copies can
    // stand in one list without sharing an id.
    const Regions& regions = PictureRegions();
    const int count = static_cast<int>(regions.seeds.size());
    // The boxes start inside out (minimum 1024, maximum -1), so the first pixel met sets both
    // ends. No box stays that way, since each region owns its seed's pixel.
    std::vector<int> x0(count, kSide), x1(count, -1), y0(count, kSide), y1(count, -1);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int r = regions.owner[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * kSide];
            x0[r] = std::min(x0[r], x), x1[r] = std::max(x1[r], x), y0[r] = std::min(y0[r], y), y1[r] = std::max(y1[r], y);
        }
    nlohmann::json records = nlohmann::json::array();
    for (int r = 0; r < count; ++r) {
        // Both ends of the box are inclusive, hence the + 1: columns 100 to 149 make a width of
        // 50.
        const int w = x1[r] - x0[r] + 1, h = y1[r] - y0[r] + 1;
        // Rounded up to whole bytes and zeroed: a box of 50 x 61 has 3,050 bits and takes 382
        // bytes, the spare bits left at 0.
        Bytes mask((static_cast<std::size_t>(w) * h + 7) / 8);
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                // Bits run on from row to row without padding. In a box 10 wide, row 2 and column
                // 3 give bit 23, which is bit 7 of byte 2.
                const std::size_t k = static_cast<std::size_t>(i) * w + j;
                // Boxes of neighbouring regions overlap; a pixel of the box that another region
                // owns keeps its 0 bit, so no pixel is set in two masks.
                if (regions.owner[static_cast<std::size_t>(x0[r] + j) + static_cast<std::size_t>(y0[r] + i) * kSide] == r)
                    mask[k >> 3] |= static_cast<std::uint8_t>(1u << (k & 7));
            }
        // Numbers go round: region 0 gets 1, region 39 gets 40 and region 40 gets 1 again.
        // ProgressPicture uses the same formula, so its colours match the records.
        const int number = r % kColours + 1;
        // The region's index split over two channels, low byte in red and high byte in green:
        // region 299 gives red 43 and green 1. It leaves out firstId, so copies of the picture
        // repeat these colours.
        const Color32 index{static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(r >> 8), 7, 255};
        // PartStartPoint counts rows upwards, while PosYMin and PosYMax are turned to count
        // downwards, with the maximum exclusive. Rows 100 to 160 give PosYMin 1023 - 160 = 863 and
        // PosYMax 1024 - 100 = 924, still 61 rows apart.
        records.push_back({{"PartId", firstId + r},
                           {"MaxR", std::min(w, h) / 3},
                           {"CenterPoint", {{"x", regions.seeds[r].x}, {"y", regions.seeds[r].y}}},
                           {"ColorId", number},
                           {"PartColor", ColourJson(PaletteColour(number))},
                           {"PartStartPoint", {{"x", x0[r]}, {"y", y0[r]}}},
                           {"PartWidth", w},
                           {"PartHeight", h},
                           {"PosXMin", x0[r]},
                           {"PosXMax", x1[r] + 1},
                           {"PosYMin", kSide - 1 - y1[r]},
                           {"PosYMax", kSide - y0[r]},
                           {"Base64Str", engine::codec::Base64Encode(mask)},
                           {"NumberSize", std::clamp(std::min(w, h) / 2, 8, 40)},
                           {"ColorIndex", ColourJson(index)}});
    }
    return records;
}

std::string PictureJson(int copies) {
    // Each copy takes the next 300 ids (copy 2 starts at 600). The records are moved into the
    // list, which spares a second copy of their Base64 text.
    nlohmann::json parts = nlohmann::json::array();
    for (int c = 0; c < copies; ++c)
        for (auto& record : RegionRecords(c * static_cast<int>(PictureRegions().seeds.size()))) parts.push_back(std::move(record));
    return nlohmann::json({{"Name", "bench"}, {"TexWidth", kSide}, {"TexHeight", kSide}, {"SVGStr", ""},
                           {"SVGWidth", 0}, {"SVGHeight", 0}, {"PartsList", std::move(parts)}})
        .dump();
}

// The 300-region picture.
const std::string& Picture300() {
    // Made once, on the first call. The benchmarks call this before their loops, so the building
    // stays out of the figures.
    static const std::string json = PictureJson(1);
    return json;
}

// A description of at least 2 MB: the picture's regions as often as it
// takes (new ids each time), led by a byte-order mark as some exports are.
const std::string& Description2MB() {
    static const std::string text = [] {
        // Division rounded up: a picture text of 300,000 bytes would give 2,299,999 / 300,000 = 7
        // copies.
        const int copies = static_cast<int>((kDescriptionBytes + Picture300().size() - 1) / Picture300().size());
        // The mark is three bytes long. BM_DescriptionLoad counts on that when it compares
        // lengths.
        return "\xEF\xBB\xBF" + PictureJson(copies);
    }();
    return text;
}

const Bytes& DescriptionZip() {
    // The archive has a single entry, so reading the first one gives the whole description. The
    // first call also builds the text, which is slow and has to happen before a clock starts.
    static const Bytes zip = engine::codec::WriteZip({{"p.json", AsBytes(Description2MB())}});
    return zip;
}

// The folders, a runtime, the loopback server and the root object, made
// once for the whole run.
class Stage {
public:
    static Stage& Get() {
        // Made on demand, so a run filtered to the purely in-memory benchmarks starts no server
        // and touches no folder. A plain pointer rather than a static object lets main end the
        // stage at a chosen moment.
        if (!s_stage) s_stage = new Stage();
        return *s_stage;
    }
    // Ends the run's stage, when a benchmark made one.
    static void CloseIfOpen() {
        if (!s_stage) return;
        // Close does the ordered shutdown while the object is still whole; the delete then finds
        // the runtime and the server already released.
        s_stage->Close();
        delete s_stage;
        s_stage = nullptr;
    }
    // A fixed path, emptied both when the stage is made and when it is closed. Nothing that should
    // outlast a run belongs under it.
    static fs::path Root() { return fs::temp_directory_path() / "tesselka-huegarden-bench"; }

    void StepFrame() { m_runtime->StepFrames(1); }
    // The reference holds until Close drops the runtime, so a benchmark fetches it anew instead of
    // keeping it.
    huegarden::GlobalControl& Control() { return *m_root; }
    std::string Server() const { return m_server->BaseUrl(); }
    fs::path Content() const { return Root() / "hg"; }

private:
    static inline Stage* s_stage = nullptr;

    // The runtime goes first, while the server still answers, so the scene's objects are gone
    // before the host they talk to. Then the process-wide overrides are undone and the folder is
    // removed; the error code keeps a failed removal from throwing.
    void Close() {
        m_runtime->StepFrames(2);
        m_runtime.reset();
        m_server->Stop();
        m_server.reset();
        engine::net::Network::SetReachabilityForTesting(std::nullopt);
        tesselka::AppConfig::Reset();
        std::error_code ec;
        fs::remove_all(Root(), ec);
    }

    // The order matters: folders, settings, reachability and hosts are in place before the runtime
    // and the root object are made, because the root sends a request as it starts.
    Stage() {
        std::error_code ec;
        // Clears what an interrupted run left behind, so no cached description or old progress
        // file is found by this one.
        fs::remove_all(Root(), ec);
        fs::create_directories(Content() / "Quorvex");
        engine::storage::Paths::SetDataFolder(Root() / "data");
        engine::storage::Paths::SetCacheFolder(Root() / "cache");
        engine::storage::Paths::SetApplicationIdentifier("com.bench.huegarden");
        engine::storage::Settings::SetFile(Root() / "data" / "settings.json");
        engine::host::Analytics::SetFileEnabled(false);
        engine::net::Network::SetReachabilityForTesting(engine::net::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_server = std::make_unique<tesselka::server::ContentServer>(Content());
        m_server->Start();
        // Both hosts lead to the loopback server, so whichever one the root picks, the request
        // stays on this machine.
        tesselka::AppConfig::SetHueGardenContentHost(m_server->BaseUrl());
        tesselka::AppConfig::SetHueGardenOverseasContentHost(m_server->BaseUrl() + "Quorvex/");
        m_runtime = std::make_unique<engine::Runtime>();
        // With the clock set to manual, frames advance when StepFrame is called, however long the
        // work in them takes.
        m_runtime->GetClock().SetManual(true);
        // The loop that follows steps at least three frames, so a request has time to appear, then
        // goes on until none is active. The limit of 1,000 keeps a request that never ends from
        // blocking the run. Without this the start-up traffic would fall into the first measured
        // frames.
        m_root = engine::GameObject::Create("GlobalControl")->AddComponent<huegarden::GlobalControl>();
        // The root's start-up request, answered "not found" by the server.
        for (int i = 0; i < 1000 && (i < 3 || engine::net::Http::ActiveRequestCount() > 0); ++i) StepFrame();
    }

    std::unique_ptr<tesselka::server::ContentServer> m_server;
    std::unique_ptr<engine::Runtime> m_runtime;
    // Not owned here: the component lives in the runtime's scene and must not be used once the
    // runtime is reset.
    huegarden::GlobalControl* m_root = nullptr;
};

void ReportDescription(benchmark::State& state, double seconds) {
    const double bytes = static_cast<double>(Description2MB().size()) * static_cast<double>(state.iterations());
    state.counters["MB_per_s"] = seconds > 0 ? bytes / seconds / 1e6 : 0.0;
    state.counters["description_MB"] = static_cast<double>(Description2MB().size()) / 1e6;
    state.counters["zip_MB"] = static_cast<double>(DescriptionZip().size()) / 1e6;
}

// The text of the first entry without its byte-order mark, as the loader
// keeps it; empty when the archive does not read.
Bytes Unzipped() {
    engine::codec::ZipEntry entry = engine::codec::ReadFirstZipEntry(DescriptionZip(), huegarden::cache::kMaxZipEntryBytes);
    if (entry.status != engine::codec::ZipStatus::Ok) return {};
    // A view into the entry's bytes, valid as long as entry is. AsBytes then makes the copy that
    // outlives it, and that copy is part of the measured unzip step.
    const std::string_view text(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size());
    return AsBytes(huegarden::cache::StripBom(text));
}

// Makes the stage if there is none, because the base URL comes from the running server.
std::string DescriptionUrl() { return Stage::Get().Server() + kDescriptionPath; }

// Times one step of the description's way per iteration, after an untimed
// preparation; a step that fails (false) ends the benchmark with the reason.
template <class Prepare, class Step>
void TimeDescriptionStep(benchmark::State& state, const char* failure, Prepare prepare, Step step) {
    DescriptionZip();  // made before the clock starts
    // Kept beside the library's own sum because the MB_per_s counter needs the total of the timed
    // parts alone.
    double total = 0.0;
    for (auto _ : state) {
        prepare();
        const auto start = Clock::now();
        const bool ok = step();
        // The clock is read before the result is looked at, so neither prepare nor the error
        // handling enters the time.
        const double seconds = Seconds(Clock::now() - start);
        if (!ok) {
            state.SkipWithError(failure);
            return;
        }
        // Counts only because the benchmarks using this function are registered with
        // UseManualTime; otherwise the library would report its own time, preparation included.
        state.SetIterationTime(seconds);
        total += seconds;
    }
    ReportDescription(state, total);
}

bool IsDescription(const Bytes& content) {
    // CheckContent answers with something that tests true when the content is bad, hence the
    // negation. Empty content is turned down first, as that is how Unzipped reports an archive it
    // could not read.
    return !content.empty() && !huegarden::cache::CheckContent(huegarden::cache::ContentKind::Description, content);
}

void BM_DescriptionUnzipCache(benchmark::State& state) {
    Stage::Get();
    const std::string url = DescriptionUrl();
    // The cache file is deleted before each iteration, outside the time, so each write starts from
    // the same state.
    TimeDescriptionStep(
        state, "the description did not unzip, check or cache",
        [&] { engine::storage::DeleteFile(huegarden::cache::FileFor(url)); },
        [&] {
            const Bytes content = Unzipped();
            // The order of the loader's steps: content that fails the check is not written.
            return IsDescription(content) && huegarden::cache::Write(url, content);
        });
}
BENCHMARK(BM_DescriptionUnzipCache)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DescriptionUnzip(benchmark::State& state) {
    // Works in memory alone and therefore needs no stage. The time takes in the removal of the
    // byte-order mark and the copy of the text.
    TimeDescriptionStep(state, "the description did not unzip", [] {}, [] { return !Unzipped().empty(); });
}
BENCHMARK(BM_DescriptionUnzip)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DescriptionCheck(benchmark::State& state) {
    // Unzipped once, outside the time. Should that fail, the content is empty, the first check
    // says no and the benchmark ends with its message.
    const Bytes content = Unzipped();
    TimeDescriptionStep(state, "the description is no JSON object", [] {}, [&] { return IsDescription(content); });
}
BENCHMARK(BM_DescriptionCheck)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DescriptionCacheWrite(benchmark::State& state) {
    Stage::Get();
    const std::string url = DescriptionUrl();
    const Bytes content = Unzipped();
    TimeDescriptionStep(
        state, "the cache file was not written", [&] { engine::storage::DeleteFile(huegarden::cache::FileFor(url)); },
        [&] { return huegarden::cache::Write(url, content); });
}
BENCHMARK(BM_DescriptionCacheWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// The zip is put into the served folder, then each iteration removes the cached copy, asks the
// loader for the URL and steps frames until the text has arrived and the cache file exists. The
// time covers the request, the transfer and the work done inside the frames.
void BM_DescriptionLoad(benchmark::State& state) {
    Stage& stage = Stage::Get();
    const std::string url = DescriptionUrl();
    const fs::path served = stage.Content() / kDescriptionPath;
    fs::create_directories(served.parent_path());
    if (!engine::storage::WriteFileAtomic(served, DescriptionZip())) {
        state.SkipWithError("the zip was not served");
        return;
    }
    const fs::path cached = huegarden::cache::FileFor(url);
    double total = 0.0, frames = 0.0, slowest = 0.0;
    for (auto _ : state) {
        // With the cached file still there, the loader could answer from disk and the server would
        // not be measured.
        engine::storage::DeleteFile(cached);
        bool answered = false;
        // Stays 0 on an error, which the length check after the loop then turns into a failed
        // benchmark.
        std::size_t length = 0;
        const auto start = Clock::now();
        stage.Control().resourceLoaderManager().LoadTextureInfo(
            "", url, [&](const huegarden::ResourceLoaderManager::Error& error, const std::string& text) {
                answered = true;
                length = error ? 0 : text.size();
            });
        int n = 0;
        // Both conditions are needed, since the callback and the cache file need not come in the
        // same frame. The frame limit ends a load that never completes.
        while (!(answered && engine::storage::FileExists(cached)) && n < 100000) {
            const auto frameStart = Clock::now();
            stage.StepFrame();
            // The maximum over all iterations in milliseconds, not a mean: it shows the worst
            // hitch a player would see.
            slowest = std::max(slowest, Seconds(Clock::now() - frameStart) * 1e3);
            ++n;
        }
        const double seconds = Seconds(Clock::now() - start);
        // The loader hands over the text without its three-byte mark: a description of 2,100,003
        // bytes has to arrive as 2,100,000.
        if (length + 3 != Description2MB().size()) {
            state.SkipWithError("the load did not give the description");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        frames += n;
    }
    ReportDescription(state, total);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
}
BENCHMARK(BM_DescriptionLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

std::size_t PixelCount(const huegarden::TextureInfo& info) {
    std::size_t n = 0;
    // A part whose mask is not decoded has no pixel list and counts as zero.
    for (const auto& part : info.PartsList) n += part.PixelsVectors ? part.PixelsVectors->size() : 0;
    return n;
}

void ReportPicture(benchmark::State& state, std::size_t pixels) {
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["json_MB"] = static_cast<double>(Picture300().size()) / 1e6;
}

void BM_PictureMapMasks(benchmark::State& state) {
    const std::string& json = Picture300();
    std::size_t pixels = 0;
    for (auto _ : state) {
        auto info = huegarden::TextureInfo::FromDescription(json);
        if (!info) {
            state.SkipWithError("the picture does not map");
            return;
        }
        info->ParseParts();
        // Inside the timed part, but it only adds up 300 list sizes, which is little beside the
        // decoding.
        pixels = PixelCount(*info);
        state.PauseTiming();
        info.reset();  // the model's memory goes back outside the figure
        state.ResumeTiming();
    }
    // Each pixel belongs to exactly one region, so the 300 masks together must give 1024 x 1024 =
    // 1,048,576 pixels. A wrong bit order or box size would tend to show here.
    if (pixels != static_cast<std::size_t>(kSide) * kSide) state.SkipWithError("the masks do not cover the picture");
    ReportPicture(state, pixels);
}
BENCHMARK(BM_PictureMapMasks)->Unit(benchmark::kMillisecond);

void BM_PictureMap(benchmark::State& state) {
    const std::string& json = Picture300();
    for (auto _ : state) {
        auto info = huegarden::TextureInfo::FromDescription(json);
        if (!info) {
            state.SkipWithError("the picture does not map");
            return;
        }
        // As in BM_PictureMapMasks, freeing the model is left out, so the two figures can be
        // compared.
        state.PauseTiming();
        info.reset();
        state.ResumeTiming();
    }
    // No mask is decoded here, so the pixel count is reported as zero.
    ReportPicture(state, 0);
}
BENCHMARK(BM_PictureMap)->Unit(benchmark::kMillisecond);

void BM_PictureMasks(benchmark::State& state) {
    const auto mapped = huegarden::TextureInfo::FromDescription(Picture300());
    if (!mapped) {
        state.SkipWithError("the picture does not map");
        return;
    }
    // A copy that can be changed: decoding fills the parts, while the mapped result is const.
    huegarden::TextureInfo info = *mapped;
    std::size_t pixels = 0;
    for (auto _ : state) {
        info.ParseParts();
        pixels = PixelCount(info);
        state.PauseTiming();
        // Drops the decoded pixels, untimed, so the next iteration decodes into empty parts again.
        info.ClearParts();
        state.ResumeTiming();
    }
    ReportPicture(state, pixels);
}
BENCHMARK(BM_PictureMasks)->Unit(benchmark::kMillisecond);

// The built-in table: 300 interface texts in Chinese and English.
std::string BuiltinTable() {
    // The key is the Chinese text itself, repeated as the zh-CN value. Lines end in a bare line
    // feed here and in carriage return and line feed in the downloaded table, so the merge meets
    // both.
    std::string text = "key|zh-CN|en-US\n";
    for (int i = 0; i < 300; ++i)
        text += "界面文字第" + std::to_string(i) + "条|界面文字第" + std::to_string(i) + "条|Interface text number " +
                std::to_string(i) + "\n";
    return text;
}

// The downloaded table: the 300 built-in keys and 1,700 more, each with
// two languages the built-in table lacks.
std::string DownloadedTable() {
    std::string text = "key|zh-CN|en-US|ja-JP|ko-KR\r\n";
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        // The first 300 keys must match BuiltinTable's letter for letter; a difference would add
        // rows instead of filling existing ones. None of the texts may contain the column
        // separator.
        const std::string key = i < 300 ? "界面文字第" + n + "条" : "图片名称第" + n + "号：春天的花园";
        text += key + "|" + key + "|Picture title number " + n + ": the spring garden|ピクチャー" + n + "・春の庭|그림 " + n +
                " 봄 정원\r\n";
    }
    return text;
}

void BM_TableMerge(benchmark::State& state) {
    huegarden::GlobalControl& root = Stage::Get().Control();
    const std::string builtin = BuiltinTable();
    const std::string downloaded = DownloadedTable();
    std::size_t rows = 0;
    for (auto _ : state) {
        // A new manager each time, since a table that already holds the downloaded rows would make
        // the next merge a different task. Its construction lies before the clock starts.
        huegarden::LocalizationManager manager(root, builtin, "en-US");
        const auto start = Clock::now();
        manager.AddCsvData(downloaded);
        state.SetIterationTime(Seconds(Clock::now() - start));
        rows = manager.Table().RowCount();
        // 300 shared keys and 1,700 new ones make 2,000 rows; unmatched keys would give 2,300.
        // Text 7 is a built-in row, so its Japanese value shows that the new columns reached the
        // old rows too.
        if (rows != 2000 || manager.Table().Get("界面文字第7条")->Get("ja-JP") != "ピクチャー7・春の庭") {
            state.SkipWithError("the merge lost rows or columns");
            return;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["table_kB"] = static_cast<double>(downloaded.size()) / 1e3;
}
BENCHMARK(BM_TableMerge)->UseManualTime()->Unit(benchmark::kMillisecond);

// A picture half coloured: the first 150 regions in their fill colours, the
// rest a light grey, as a player's progress looks mid-way.
std::shared_ptr<engine::Texture2D> ProgressPicture() {
    const Regions& regions = PictureRegions();
    std::vector<Color32> pixels(regions.owner.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int r = regions.owner[i];
        // Regions are numbered from the bottom row up, so the coloured 150 of 300 fill about the
        // lower half. ProgressRecord lists the same 150 and says 50%.
        pixels[i] = r < 150 ? PaletteColour(r % kColours + 1) : Color32{235, 235, 235, 255};
    }
    auto texture = std::make_shared<engine::Texture2D>(kSide, kSide);
    texture->SetPixels32(pixels);
    return texture;
}

std::string ProgressRecord() {
    // Turned into text once, before the loops that save it, so mapping the record to JSON is not
    // part of their figures.
    huegarden::HistoricalObject record("Spring", "bench", "TextureInfoFolder_v4", false, false, false);
    for (int r = 0; r < 150; ++r) record.List_HistoricalColoring.push_back(r);
    record.SetColoringProgress("50%");
    record.SetNumberOfPrompts(3);
    record.UpdateStorageTime();
    return engine::codec::ToJsonText(record);
}

void BM_SaveRecordPicture(benchmark::State& state) {
    huegarden::HistoricalManager& store = Stage::Get().Control().historicalManager();
    const auto picture = ProgressPicture();
    const std::string record = ProgressRecord();
    for (auto _ : state) {
        // The record goes first and the picture is tried only if that worked. Both use one name,
        // so each iteration replaces the files of the one before.
        if (!store.SaveHistoricalObject("bench", record) || !store.SaveHistoricalColoring("bench", *picture)) {
            state.SkipWithError("the progress was not saved");
            return;
        }
    }
    std::error_code ec;
    state.counters["png_kB"] = static_cast<double>(fs::file_size(huegarden::HistoricalManager::PicturePath("bench"), ec)) / 1e3;
}
BENCHMARK(BM_SaveRecordPicture)->Unit(benchmark::kMillisecond);

void BM_SaveRecord(benchmark::State& state) {
    huegarden::HistoricalManager& store = Stage::Get().Control().historicalManager();
    const std::string record = ProgressRecord();
    for (auto _ : state) {
        if (!store.SaveHistoricalObject("bench", record)) {
            state.SkipWithError("the record was not saved");
            return;
        }
    }
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond);

void BM_HalfSize(benchmark::State& state) {
    const auto picture = ProgressPicture();
    for (auto _ : state) {
        // Allocating and freeing the half-size texture are part of the figure; DoNotOptimize keeps
        // the unused result from being dropped by the compiler.
        auto half = huegarden::HistoricalManager::HalfSize(*picture);
        benchmark::DoNotOptimize(half.get());
    }
}
BENCHMARK(BM_HalfSize)->Unit(benchmark::kMillisecond);

void BM_EncodeHalfPng(benchmark::State& state) {
    // Halved once outside the loop, so only the PNG encoding is timed.
    const auto half = huegarden::HistoricalManager::HalfSize(*ProgressPicture());
    std::size_t size = 0;
    for (auto _ : state) {
        const Bytes png = engine::codec::EncodeToPNG(*half);
        size = png.size();
    }
    state.counters["png_kB"] = static_cast<double>(size) / 1e3;
}
BENCHMARK(BM_EncodeHalfPng)->Unit(benchmark::kMillisecond);

void BM_WritePicture(benchmark::State& state) {
    // The stage has to exist before PicturePath is asked, because it sets the data folder.
    Stage::Get();
    const Bytes png = engine::codec::EncodeToPNG(*huegarden::HistoricalManager::HalfSize(*ProgressPicture()));
    // A name of its own, so the picture that BM_SaveRecordPicture saves is not overwritten.
    const fs::path file = huegarden::HistoricalManager::PicturePath("bench-write");
    // The file is written directly, not through the manager, so its folder is made here first.
    engine::storage::CreateDirectories(file.parent_path());
    for (auto _ : state) {
        if (!engine::storage::WriteFileAtomic(file, png)) {
            state.SkipWithError("the picture was not written");
            return;
        }
    }
}
BENCHMARK(BM_WritePicture)->Unit(benchmark::kMillisecond);

void BM_FlatPng1024(benchmark::State& state) {
    // One colour throughout, which compresses far better than the picture with its region borders;
    // png_kB shows the difference.
    const std::vector<Color32> flat(static_cast<std::size_t>(kSide) * kSide, Color32{235, 235, 235, 255});
    std::size_t size = 0;
    for (auto _ : state) {
        const Bytes png = engine::codec::EncodePng(kSide, kSide, flat);
        size = png.size();
    }
    state.counters["png_kB"] = static_cast<double>(size) / 1e3;
}
BENCHMARK(BM_FlatPng1024)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN because the stage must be closed after the last benchmark
// has run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Leaves before any benchmark has run, so there is no stage to close yet.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The root's start-up and the built-in table it lacks log errors that
    // say nothing about the figures.
    engine::Log::SetConsoleEnabled(false);
    benchmark::RunSpecifiedBenchmarks();
    // Called while main is still running, so the runtime and the server end before static objects
    // are destroyed.
    Stage::CloseIfOpen();
    benchmark::Shutdown();
    return 0;
}
