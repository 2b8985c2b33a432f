/*
 * Moves whole blocks of bytes between the Serializer templates and files or streams; encoding and
 * decoding stay in the header. The readers fill a caller's vector, capped at kMaxStreamBytes, and
 * the templates decode it only after a true answer. File failures are logged here, whereas ReadAll
 * hands its message back for the caller's LoadResult.
 */
#include "src/core/serial/Serializer.h"

#include <sys/stat.h>

#include <system_error>

#include "engine/storage/Files.h"

namespace tesselka {

void Serializer::SetNormalAttributesForFile(const std::string& fileName) {
    struct stat info {};
    // A file that does not exist yet has no mode to change, so a first save passes through here.
    if (::stat(fileName.c_str(), &info) != 0) return;
    // The mask drops the file-type bits that stat reports and keeps the permission bits: 0100444
    // becomes 0444, then 0644 with the owner's write bit.
    if ((info.st_mode & S_IWUSR) == 0) ::chmod(fileName.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

bool Serializer::WriteBinaryFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    SetNormalAttributesForFile(fileName);
    if (!engine::storage::WriteFileAtomic(fileName, bytes)) {
        DebugLogger::LogError("SaveToFile " + fileName + ": the file cannot be written");
        return false;
    }
    return true;
}

bool Serializer::WriteTextFile(const std::string& fileName, const std::string& document) {
    if (!engine::storage::WriteFileAtomic(fileName, std::string_view(document))) {
        DebugLogger::LogError("SaveToTextFile " + fileName + ": the file cannot be written");
        return false;
    }
    return true;
}

bool Serializer::ReadBinaryFile(const std::string& fileName, std::vector<std::uint8_t>& bytes) {
    if (!engine::storage::FileExists(fileName)) {
        DebugLogger::Log("LoadFromFile NOT exist");
        return false;
    }
    auto data = engine::storage::ReadFile(fileName, kMaxStreamBytes);
    if (!data) {
        DebugLogger::LogError("LoadFromFile " + fileName + ": the file cannot be read");
        return false;
    }
    // Assigned only on success, so a failed read leaves the caller's vector as it was.
    bytes = std::move(*data);
    return true;
}

bool Serializer::ReadTextFileBytes(const std::string& fileName, std::vector<std::uint8_t>& bytes) {
    if (!engine::storage::FileExists(fileName)) {
        DebugLogger::LogError("LoadFromTextFile " + fileName + ": the file does not exist");
        return false;
    }
    auto data = engine::storage::ReadFile(fileName, kMaxStreamBytes);
    if (!data) {
        DebugLogger::LogError("LoadFromTextFile " + fileName + ": the file cannot be read");
        return false;
    }
    bytes = std::move(*data);
    return true;
}

bool Serializer::ReadAll(std::istream& stream, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    char buffer[64 * 1024];
    // A short last read sets the fail bit but still reports its count, so the tail is kept before
    // the loop ends: 150000 bytes arrive as 65536, 65536 and 18928.
    while (stream) {
        stream.read(buffer, sizeof buffer);
        std::streamsize got = stream.gcount();
        if (got <= 0) break;
        // Checked before appending, so the vector never grows past the limit; a stream of exactly
        // that size passes.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxStreamBytes) {
            error = "the stream is larger than " + std::to_string(kMaxStreamBytes) + " bytes";
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // Reaching the end sets only the eof and fail bits; the bad bit marks a real read error.
    if (stream.bad()) {
        error = "the stream cannot be read";
        return false;
    }
    return true;
}

}  // namespace tesselka
