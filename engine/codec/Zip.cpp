/*
 * Reads the first entry of a zip archive in memory and builds new archives in memory, both through
 * libzip. Reading goes from a buffer source to an archive to an open entry, and each stage that
 * fails returns early with its reason. Writing collects the entries first; closing the archive is
 * what compresses them into a buffer that is then read back. Much of the care goes into ownership,
 * since libzip takes over a source only when the call receiving it succeeds.
 */
#include "engine/codec/Zip.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/log/Log.h"

namespace engine::codec {
namespace {

// Discarding closes the archive without writing anything, which is all a read-only one needs.
struct ArchiveCloser {
    void operator()(zip_t* archive) const {
        if (archive) zip_discard(archive);
    }
};
// The entry's handle must close before its archive. ReadFirstZipEntry declares it later, so it is
// destroyed first.
struct FileCloser {
    void operator()(zip_file_t* file) const {
        if (file) zip_fclose(file);
    }
};

// Copies the text into a string because the message may belong to the error object, which callers
// release right afterwards.
std::string ErrorText(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text ? text : "unknown zip error";
}

}  // namespace

ZipEntry ReadFirstZipEntry(std::span<const std::uint8_t> archive, std::size_t maxBytes) {
    // The status starts as Unreadable, so the failure paths below set it only when another one
    // fits better.
    ZipEntry entry;
    zip_error_t error;
    zip_error_init(&error);
    // The source does not own the bytes (freep 0); the archive frees the source.
    zip_source_t* source = zip_source_buffer_create(archive.empty() ? static_cast<const void*>("") : archive.data(), archive.size(), 0, &error);
    if (!source) {
        entry.error = ErrorText(&error);
        zip_error_fini(&error);
        return entry;
    }
    std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!zip) {
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // one the archive frees it.
        zip_source_free(source);
        entry.error = ErrorText(&error);
        zip_error_fini(&error);
        return entry;
    }
    zip_error_fini(&error);
    if (zip_get_num_entries(zip.get(), 0) <= 0) {
        entry.status = ZipStatus::NoEntry;
        entry.error = "the archive has no entry";
        return entry;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip.get(), 0, 0, &stat) != 0) {
        entry.error = zip_strerror(zip.get());
        return entry;
    }
    if (stat.valid & ZIP_STAT_NAME && stat.name) entry.name = stat.name;
    // Turns away an entry by its declared size before anything is decompressed. Archives that
    // declare none are caught by the bound in the loop below.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > maxBytes) {
        entry.status = ZipStatus::TooLarge;
        entry.error = "the entry holds " + std::to_string(stat.size) + " bytes, more than " + std::to_string(maxBytes);
        return entry;
    }
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip.get(), 0, 0));
    if (!file) {
        entry.error = zip_strerror(zip.get());
        return entry;
    }
    std::uint8_t block[1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), block, sizeof block);
        if (read < 0) {
            entry.error = zip_file_strerror(file.get());
            // A partly read entry is dropped, so bytes are returned only together with Ok.
            entry.bytes.clear();
            return entry;
        }
        if (read == 0) break;
        // The stored size may lie; the bound holds for what is really inflated.
        if (entry.bytes.size() + static_cast<std::size_t>(read) > maxBytes) {
            entry.status = ZipStatus::TooLarge;
            entry.error = "the entry holds more than " + std::to_string(maxBytes) + " bytes";
            entry.bytes.clear();
            return entry;
        }
        // Reached only when the block still fits, so the content does not grow beyond maxBytes.
        entry.bytes.insert(entry.bytes.end(), block, block + read);
    }
    entry.status = ZipStatus::Ok;
    return entry;
}

std::vector<std::uint8_t> WriteZip(const std::vector<ZipInput>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source that libzip grows in memory as the archive is written.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) {
        Log::Error("WriteZip: " + ErrorText(&error));
        zip_error_fini(&error);
        return {};
    }
    zip_source_keep(target);  // kept past zip_close, to read the archive back
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(target);
        Log::Error("WriteZip: cannot create an archive");
        return {};
    }
    for (const ZipInput& input : entries) {
        // The copy comes from malloc because libzip releases it with free. An empty input still
        // asks for one byte, since malloc(0) may return null and look like a failure.
        void* copy = std::malloc(input.bytes.empty() ? 1 : input.bytes.size());
        if (!copy) {
            zip_discard(zip);
            zip_source_free(target);
            return {};
        }
        if (!input.bytes.empty()) std::memcpy(copy, input.bytes.data(), input.bytes.size());
        zip_source_t* source = zip_source_buffer(zip, copy, input.bytes.size(), 1);
        // With the overwrite flag, a later input of the same name replaces the earlier one.
        if (!source || zip_file_add(zip, input.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // A failed add leaves the source with the caller. Freeing the source also frees the
            // copy it owns; without a source the copy has to be freed directly.
            if (source) zip_source_free(source);
            else std::free(copy);
            Log::Error("WriteZip: cannot add " + input.name);
            zip_discard(zip);
            zip_source_free(target);
            return {};
        }
    }
    // The entries are compressed and written only here, which is why their copies had to last this
    // long. A failed close leaves the archive open, so it is discarded.
    if (zip_close(zip) != 0) {
        Log::Error(std::string("WriteZip: ") + zip_strerror(zip));
        zip_discard(zip);
        zip_source_free(target);
        return {};
    }
    std::vector<std::uint8_t> bytes;
    if (zip_source_open(target) == 0) {
        // Seeking to the end and asking for the position gives the archive's size.
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            // A short read would leave a truncated archive, so it counts as a failure.
            if (zip_source_read(target, bytes.data(), bytes.size()) != size) bytes.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    if (bytes.empty()) Log::Error("WriteZip: cannot read the archive back");
    return bytes;
}

}  // namespace engine::codec
