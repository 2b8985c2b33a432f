#pragma once
// File access for the whole application. Every write that replaces a file
// goes through WriteFileAtomic, so a crash or a full disk never leaves a
// half-written file where a good one was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::storage {

using Bytes = std::vector<std::uint8_t>;

// Largest file ReadFile accepts unless the caller says otherwise.
inline constexpr std::uintmax_t kDefaultMaxFileBytes = 256ull * 1024 * 1024;

// Writes the bytes to a temporary file in the same folder, flushes and
// fsyncs it, renames it over the target and fsyncs the folder. On any
// failure the previous file is left as it was, the temporary file is
// removed, the failure is logged and false is returned. A target in the
// data folder whose folder is a link out of it is refused (a link as the
// target itself is replaced, never written through).
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

// Appends the text to a file of `folder` (the data folder, say), made when
// missing, without following a link out of the folder: the folder `path`
// is in must lie inside `folder` once every link is resolved, and `path`
// itself must be a plain file, no symbolic link (opened with O_NOFOLLOW)
// and no second name of a file elsewhere. A refusal or failure is logged
// and gives false; the file the link points at is left as it was.
bool AppendToFileInFolder(const std::filesystem::path& folder, const std::filesystem::path& path,
                          std::string_view text);

// Reads a whole file; nothing when it is missing, unreadable or larger
// than maxBytes (each logged except a missing file).
std::optional<Bytes> ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kDefaultMaxFileBytes);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        std::uintmax_t maxBytes = kDefaultMaxFileBytes);

bool FileExists(const std::filesystem::path& path);
// Removes a file; true when it is gone afterwards (also when it never was).
bool DeleteFile(const std::filesystem::path& path);
// Creates the folder and its parents; true when it exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);

// The one rule for a name that outside input (a catalog, a server, a saved
// record, a host callback) may give a file or folder: a single plain
// component, not empty, at most 200 bytes (room for the suffixes the
// callers and WriteFileAtomic add), not "." or "..", without '/', '\', NUL
// or another control character. Spaces, dots and UTF-8 are fine.
inline constexpr std::size_t kMaxPlainFileNameBytes = 200;
bool IsPlainFileName(std::string_view name);

// WriteFileAtomic's temporary file is named by its target, ".tmp-" and 12
// lower-case hexadecimal digits; a process killed between the write and
// the rename leaves it behind. The target's name for such a leftover's
// name, or nothing when the name is not of that form.
std::optional<std::string_view> AtomicWriteTarget(std::string_view temporaryName);

// Test hook: when set, WriteFileAtomic fails just before its rename, as a
// process killed at that moment would.
void SetFailBeforeRenameForTesting(bool fail);

}  // namespace engine::storage
