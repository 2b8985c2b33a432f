/*
 * Resizes a texture on the CPU by copying one source pixel per result pixel into a new buffer,
 * which then replaces the texture's content. PointScale works out the source column of each result
 * column once, splits the result rows into contiguous bands and runs ScaleRows on them, the first
 * band on the calling thread. Bands do not overlap, and the source pixels and column table are
 * only read, so the threads need no lock.
 */
#include "engine/render/TextureScale.h"

#include <algorithm>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Below this many result pixels a second thread costs more than it saves.
constexpr long long kPixelsPerThread = 64 * 1024;
constexpr int kMaxThreads = 8;

// Fills result rows rowBegin up to, not including, rowEnd. `columns` must hold `width` source
// indices. Shrinking 4 rows to 2, y = 1 reads source row 1 * 4 / 2 = 2.
void ScaleRows(const Color32* from, int srcWidth, int srcHeight, Color32* to, int width, int height,
               const std::vector<int>& columns, int rowBegin, int rowEnd) {
    for (int y = rowBegin; y < rowEnd; ++y) {
        const Color32* sourceRow = from + static_cast<std::size_t>(PointSampleIndex(y, srcHeight, height)) *
                                              static_cast<std::size_t>(srcWidth);
        Color32* row = to + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) row[x] = sourceRow[columns[static_cast<std::size_t>(x)]];
    }
}

int ThreadCount(int requested, long long pixels, int rows) {
    int count = requested;
    if (count <= 0) {
        // hardware_concurrency() may return 0 when the count is unknown.
        const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        // 256x256 is 65536 pixels and allows 1 + 1 = 2 threads; one pixel fewer allows 1.
        count = static_cast<int>(std::min<long long>(std::min(hardware, kMaxThreads), 1 + pixels / kPixelsPerThread));
    }
    // A requested count is not held to kMaxThreads, only to the row count, so no band is empty.
    return std::clamp(count, 1, std::max(1, rows));
}

}  // namespace

bool PointScale(Texture2D& texture, int width, int height, int threads) {
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Log::Error("PointScale: cannot resize a texture to " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    if (!texture.IsReadable() || texture.Width() < 1 || texture.Height() < 1) {
        Log::Error("PointScale: the texture has no pixels to resize");
        return false;
    }
    const int srcWidth = texture.Width();
    const int srcHeight = texture.Height();
    const std::span<const Color32> from = texture.Pixels32();
    std::vector<Color32> to(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) columns[static_cast<std::size_t>(x)] = PointSampleIndex(x, srcWidth, width);

    const int count = ThreadCount(threads, static_cast<long long>(width) * height, height);
    if (count == 1) {
        ScaleRows(from.data(), srcWidth, srcHeight, to.data(), width, height, columns, 0, height);
    } else {
        std::vector<std::thread> workers;
        workers.reserve(static_cast<std::size_t>(count - 1));
        // First row of band i: 10 rows over 3 threads start at 0, 3 and 6, and band(3) = 10 ends
        // the last. Neighbours share a bound, so no row is skipped or done twice.
        auto band = [&](int i) { return static_cast<int>(static_cast<long long>(height) * i / count); };
        try {
            for (int i = 1; i < count; ++i) {
                workers.emplace_back(ScaleRows, from.data(), srcWidth, srcHeight, to.data(), width, height,
                                     std::cref(columns), band(i), band(i + 1));
            }
        } catch (const std::system_error& error) {
            // No more threads to be had: the rows not handed out are done here.
            Log::Warning(std::string("PointScale: fewer worker threads than asked (") + error.what() + ")");
            // The extra one is band 0, which the calling thread does below. With one worker
            // started, bands 0 and 1 are taken and the rest begins at band(2).
            const int handedOut = static_cast<int>(workers.size()) + 1;
            ScaleRows(from.data(), srcWidth, srcHeight, to.data(), width, height, columns, band(handedOut), height);
        }
        ScaleRows(from.data(), srcWidth, srcHeight, to.data(), width, height, columns, 0, band(1));
        // Joining comes before `to` is moved away and the locals the workers read go out of scope;
        // destroying a joinable thread would end the program.
        for (std::thread& worker : workers) worker.join();
    }
    return texture.ReplaceContent(width, height, texture.Format(), std::move(to));
}

}  // namespace engine
