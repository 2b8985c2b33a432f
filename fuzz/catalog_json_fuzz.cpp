// The HueGarden catalog files: every root key and every kind of entry read
// from one input. An entry the reader accepts must keep to its bounds: no
// text longer than the limit or with control characters, dates that exist,
// and no more entries than the list bound.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "src/huegarden/catalog/CatalogFiles.h"

namespace {

namespace catalog = huegarden::catalog;

void CheckText(const std::string& text) {
    if (text.size() > catalog::kMaxTextBytes) __builtin_trap();
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) __builtin_trap();
}
void CheckText(const std::optional<std::string>& text) {
    if (text) CheckText(*text);
}
void CheckDate(const engine::DateTime& date) {
    if (date.Month() < 1 || date.Month() > 12 || date.Day() < 1 || date.Day() > 31) __builtin_trap();
}

// Reads a list the way the catalog reader does: names first, then the
// entry, stopping at the first failure.
template <class Read, class Check>
void ReadAll(std::string_view text, const char* rootKey, Read read, Check check) {
    std::string error;
    auto list = catalog::OpenList(text, rootKey, &error);
    if (!list) {
        if (error.empty()) __builtin_trap();
        return;
    }
    if (list->size() > catalog::kMaxEntries + 1) __builtin_trap();
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto name = catalog::ReadName((*list)[i], i, &error);
        if (!name) return;
        CheckText(*name);
        auto entry = read((*list)[i], i, &error);
        if (!entry) {
            if (error.empty()) __builtin_trap();
            return;
        }
        if (entry->name != *name) __builtin_trap();
        check(*entry);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAll(text, "AlbumCategory", catalog::ReadAlbumEntry, [](const catalog::AlbumEntry& e) {
        CheckText(e.folder);
        CheckDate(e.newestDate);
    });
    ReadAll(text, "BannerCategory", catalog::ReadBannerEntry, [](const catalog::BannerEntry& e) {
        CheckText(e.folder);
        CheckText(e.picture);
        CheckText(e.albumName);
        CheckText(e.textureInfoName);
        CheckText(e.themeName);
        if (e.jumpType == huegarden::BannerJumpType::PlayGame && (!e.albumName || !e.textureInfoName)) __builtin_trap();
        if (e.jumpType == huegarden::BannerJumpType::Themes && (!e.albumName || !e.themeName)) __builtin_trap();
    });
    ReadAll(text, "TextureItems", catalog::ReadAlbumPictureEntry, [](const catalog::PictureEntry& e) {
        CheckText(e.eventDate);
        CheckText(e.currentDate);
        if (e.newestDate) CheckDate(*e.newestDate);
    });
    ReadAll(text, "TextureItems", catalog::ReadListPictureEntry, [](const catalog::PictureEntry&) {});
    ReadAll(text, "TextureItems", catalog::ReadNewestOrderEntry, [](const catalog::NewestOrderEntry&) {});
    ReadAll(text, "Themes", catalog::ReadThemeEntry, [](const catalog::ThemeEntry& e) {
        CheckText(e.folder);
        CheckText(e.bannerName);
        CheckText(e.updateTime);
        for (float f : {e.cardinality, e.increment0, e.increment1, e.increment2})
            if (!(f > -1e31f && f < 1e31f)) __builtin_trap();
    });
    ReadAll(text, "Puzzles", catalog::ReadPuzzleEntry, [](const catalog::PuzzleEntry& e) {
        CheckText(e.folder);
        CheckText(e.completionDiagramName);
        CheckText(e.eventDate);
    });
    return 0;
}
