// Saved works, the painting log, the object-graph reader and the store.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/storage/Paths.h"
#include "src/core/catalog/CashImage.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/History.h"
#include "src/core/works/IWorkbookBoard.h"
#include "src/core/works/SavedWorksList.h"

namespace {

using namespace tesselka;
namespace fs = std::filesystem;

// A private data folder for the whole run.
struct Folder {
    Folder() {
        path = fs::temp_directory_path() / ("tesselka-bench-" + std::to_string(std::random_device()()));
        engine::storage::Paths::SetDataFolder(path / "data");
        engine::storage::Paths::SetCacheFolder(path / "cache");
        AppPathsConfig::Init();
        engine::Log::SetConsoleEnabled(false);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void Empty() const {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(AppPathsConfig::SavesPath(), ec)) fs::remove(e.path(), ec);
    }
    fs::path path;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// A 512 x 512 progress picture, three quarters painted.
std::vector<std::uint8_t> ProgressPng() {
    std::mt19937 rng(5);
    std::vector<engine::Color32> px(512 * 512);
    for (auto& p : px) {
        int r = static_cast<int>(rng() % 8);
        p = r < 2 ? engine::Color32{255, 255, 255, 0} : engine::Color32{static_cast<std::uint8_t>(r * 30), 90, 200, 255};
    }
    return engine::codec::EncodePng(512, 512, px);
}

std::vector<HistoryStep> Steps(int count) {
    std::vector<HistoryStep> steps(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        steps[static_cast<std::size_t>(i)].Add(ShortVector2(i % 512, (i / 512) % 512));
        if (i % 10 == 0) steps[static_cast<std::size_t>(i)].Add(ShortVector2(i % 511, 3));
    }
    return steps;
}

class NullBoard : public IWorkbookBoard {
public:
    void ApplyResTexture(std::shared_ptr<engine::Texture2D> texture, bool, std::shared_ptr<History> history) override {
        benchmark::DoNotOptimize(texture.get());
        benchmark::DoNotOptimize(history.get());
    }
    bool IsEmpty() const override { return false; }
};

// A saved 2D work whose live log holds 20,000 steps: the record is written,
// the log flushed, the index stamped and written.
void BM_SaveWork2D(benchmark::State& state) {
    TheFolder().Empty();
    SavedWorksList store;
    store.Init();
    auto picture = std::make_shared<ImageInfo>("bench-picture");
    const std::vector<std::uint8_t> png = ProgressPng();
    auto record = store.Save(picture, png, nullptr, false);
    for (const HistoryStep& step : Steps(20000)) record->History2()->AddStep(step);
    for (auto _ : state) store.Save(picture, png, record, false);
    record->History2()->Close();
    state.counters["record_bytes"] = static_cast<double>(fs::file_size(record->FullFileName()));
}
BENCHMARK(BM_SaveWork2D)->Unit(benchmark::kMillisecond);

// Opening it again: the record read, the 512 x 512 preview decoded, the
// 20,000-line log read back, the whole handed to the board.
void BM_LoadWork2D(benchmark::State& state) {
    TheFolder().Empty();
    SavedWorksList store;
    store.Init();
    auto record = store.Save(std::make_shared<ImageInfo>("bench-picture"), ProgressPng(), nullptr, false);
    for (const HistoryStep& step : Steps(20000)) record->History2()->AddStep(step);
    record->History2()->Close();
    NullBoard board;
    for (auto _ : state) {
        auto loaded = store.Load(board, record->FullFileName());
        loaded->History2()->Close();
        benchmark::DoNotOptimize(loaded.get());
    }
}
BENCHMARK(BM_LoadWork2D)->Unit(benchmark::kMillisecond);

// A record of an earlier build holding its 20,000 steps inside the stream.
std::vector<std::uint8_t> RecordWithStoredSteps() {
    nrbf::NrbfWriter w;
    SavedWorkData fresh;
    w.BeginClass(nrbf::layouts::SavedWorkData());
    w.WriteString(std::string_view(fresh.Id()));
    NrbfRecord<ImageInfo>::Write(w, ImageInfo("bench-picture"));
    w.WriteString(std::string_view("bench-picture"));
    w.WriteByteArray(ProgressPng());
    w.WriteBoolean(false);
    w.WriteInt32(0);
    NrbfRecord<SerializableRect>::Write(w, SerializableRect(0, 0, 1, 1));
    WriteHistorySteps(w, Steps(20000));
    return w.Finish();
}

void BM_ReadRecordWithStoredSteps(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = RecordWithStoredSteps();
    for (auto _ : state) {
        auto record = Serializer::FromBytes<ISavedWorkData>(bytes);
        benchmark::DoNotOptimize(record.value.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadRecordWithStoredSteps)->Unit(benchmark::kMillisecond);

void BM_WriteRecordWithStoredSteps(benchmark::State& state) {
    auto record = Serializer::FromBytes<ISavedWorkData>(RecordWithStoredSteps()).value;
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        Serializer::Encode<ISavedWorkData>(*record, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteRecordWithStoredSteps)->Unit(benchmark::kMillisecond);

// A cache record holding a 10 MB picture file: the payload, and its stream.
struct TenMegabyteRecord {
    TenMegabyteRecord() : payload(10 * 1024 * 1024) {
        std::mt19937 rng(1);
        for (auto& b : payload) b = static_cast<std::uint8_t>(rng());
        Serializer::Encode(CashImage(payload), stream);
    }
    std::vector<std::uint8_t> payload;
    std::vector<std::uint8_t> stream;
};

const TenMegabyteRecord& TenMegabytes() {
    static const TenMegabyteRecord record;
    return record;
}

// The yardsticks of the read below: a memcpy of the payload into a buffer
// of its own, made anew each time as a record's is (the least a read can
// do), and into one buffer kept across iterations (the copy alone).
void BM_Memcpy10MBToNewBuffer(benchmark::State& state) {
    const std::vector<std::uint8_t>& payload = TenMegabytes().payload;
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(payload.begin(), payload.end());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_Memcpy10MBToNewBuffer)->Unit(benchmark::kMillisecond);

void BM_Memcpy10MBToSameBuffer(benchmark::State& state) {
    const std::vector<std::uint8_t>& payload = TenMegabytes().payload;
    std::vector<std::uint8_t> copy(payload.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), payload.data(), payload.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_Memcpy10MBToSameBuffer)->Unit(benchmark::kMillisecond);

// Reading that record end to end: the stream read into a graph, the record
// built from it (the payload taken over from the graph, not copied again).
void BM_ReadStreamWith10MBArray(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = TenMegabytes().stream;
    for (auto _ : state) {
        auto image = Serializer::FromBytes<CashImage>(bytes);
        benchmark::DoNotOptimize(image.value->Bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadStreamWith10MBArray)->Unit(benchmark::kMillisecond);

// A store of 1,000 works (4 per picture).
void MakeStore(int works) {
    TheFolder().Empty();
    SavedWorksList store;
    store.Init();
    std::vector<std::uint8_t> png = engine::codec::EncodePng(2, 2, std::vector<engine::Color32>(4, {1, 2, 3, 255}));
    for (int i = 0; i < works; ++i) {
        auto record = store.Save(std::make_shared<ImageInfo>("picture-" + std::to_string(i / 4)), png, nullptr, false);
        record->History2()->Close();
    }
}

void BM_ListStoreOf1000(benchmark::State& state) {
    MakeStore(1000);
    SavedWorksList store;
    store.Init();
    for (auto _ : state) {
        std::vector<std::string> saves = store.GetSaves();
        benchmark::DoNotOptimize(saves.data());
    }
}
BENCHMARK(BM_ListStoreOf1000)->Unit(benchmark::kMicrosecond);

// Start-up of that store: the index read and reconciled with 1,000 record files.
void BM_InitStoreOf1000(benchmark::State& state) {
    MakeStore(1000);
    for (auto _ : state) {
        SavedWorksList store;
        store.Init();
        benchmark::DoNotOptimize(&store);
    }
}
BENCHMARK(BM_InitStoreOf1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
