// The first entry of a zip archive, bounded. An entry that reads stays
// within the bound and survives a write and a read back; the input as an
// entry's content does too.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/codec/Zip.h"
#include "engine/log/Log.h"

namespace {

constexpr std::size_t kBound = 1u << 20;

void RoundTrip(const std::vector<std::uint8_t>& bytes) {
    const std::vector<std::uint8_t> archive = engine::codec::WriteZip({{"entry.json", bytes}});
    if (archive.empty()) return;  // logged; libzip could not write it
    const engine::codec::ZipEntry back = engine::codec::ReadFirstZipEntry(archive, kBound);
    if (back.status != engine::codec::ZipStatus::Ok || back.bytes != bytes || back.name != "entry.json") __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    const std::span<const std::uint8_t> input(data, size);
    const engine::codec::ZipEntry entry = engine::codec::ReadFirstZipEntry(input, kBound);
    switch (entry.status) {
        case engine::codec::ZipStatus::Ok:
            if (entry.bytes.size() > kBound) __builtin_trap();
            if (!entry.bytes.empty()) RoundTrip(entry.bytes);
            break;
        case engine::codec::ZipStatus::Unreadable:
        case engine::codec::ZipStatus::NoEntry:
        case engine::codec::ZipStatus::TooLarge:
            if (!entry.bytes.empty() || entry.error.empty()) __builtin_trap();
            break;
    }
    if (size > 0 && size <= 4096) RoundTrip(std::vector<std::uint8_t>(input.begin(), input.end()));
    return 0;
}
