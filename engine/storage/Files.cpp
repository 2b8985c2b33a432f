/*
 * Replaces, appends, reads and deletes files, reporting failure through the return value. A
 * replacing write fills a temporary neighbour, syncs it and renames it over the target; an append
 * opens the file through a handle on its resolved folder. Both send their bytes through WriteAll
 * and use ResolvedFolderInside to refuse a folder whose links lead out, the replacing write only
 * for targets in a known data folder. The two read functions share one size-limited template.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/log/Log.h"
#include "engine/storage/Paths.h"

namespace engine::storage {
namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_failBeforeRename{false};

std::string ErrnoText() { return std::strerror(errno); }

// Loops because write may take fewer bytes than offered: if it takes 4 of 10, data moves on by 4
// and size drops to 6. On false, errno still holds the cause for the caller's message, and part of
// the data may already be in the file.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Marker and digits add 5 + 12 = 17 bytes, so a plain name of 200 bytes grows to 217, within the
// 255 that common Linux file systems allow. AtomicWriteTarget relies on the same two constants.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempDigits = 12;

std::string TempSuffix() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string suffix(kTempMarker);
    std::uint64_t value = rng();
    // Lowest four bits first: a value ending in hexadecimal 2f starts the digits with "f2". Twelve
    // digits use 48 of the 64 bits.
    for (std::size_t i = 0; i < kTempDigits; ++i) suffix += digits[(value >> (i * 4)) & 0xf];
    return suffix;
}

// The new name is an entry in the folder, so the folder needs its own fsync for a rename to
// outlast a power loss. The file is already replaced by then, so a failure here is not reported.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void SetFailBeforeRenameForTesting(bool fail) { g_failBeforeRename = fail; }

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPlainFileNameBytes || name == "." || name == "..") return false;
    for (char ch : name) {
        // Bytes of UTF-8 sequences are 0x80 and up; as a signed char they would be negative and
        // fail the control-character test.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\') return false;
    }
    return true;
}

// For "a.json.tmp-0123456789ab" the last 12 characters pass as digits, the rest ends with the
// marker, and "a.json" is returned. A name of 17 characters or fewer has no room for a target. The
// result is a view into the argument and lives no longer than its text.
std::optional<std::string_view> AtomicWriteTarget(std::string_view temporaryName) {
    if (temporaryName.size() <= kTempMarker.size() + kTempDigits) return std::nullopt;
    const std::string_view digits = temporaryName.substr(temporaryName.size() - kTempDigits);
    for (char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    }
    const std::string_view rest = temporaryName.substr(0, temporaryName.size() - kTempDigits);
    if (!rest.ends_with(kTempMarker)) return std::nullopt;
    return rest.substr(0, rest.size() - kTempMarker.size());
}

namespace {

// `path` spelled as a place inside `folder` (no links resolved): the data
// folder's files are named from its path, so this finds them.
bool LexicallyInside(const fs::path& folder, const fs::path& path) {
    std::error_code ec;
    const fs::path base = fs::absolute(folder, ec).lexically_normal();
    if (ec) return false;
    const fs::path target = fs::absolute(path, ec).lexically_normal();
    if (ec) return false;
    auto b = base.begin(), t = target.begin();
    // Compares whole components, so "/data2/x" is not inside "/data" although the text begins
    // alike. A base written with a trailing slash ends in an empty component, which stops the loop
    // instead of counting as a mismatch.
    for (; b != base.end() && !b->empty(); ++b, ++t) {
        if (t == target.end() || *b != *t) return false;
    }
    return true;
}

// The folder `path` is in, every link resolved, when it lies inside
// `folder` (resolved too); nothing, logged, otherwise.
std::optional<fs::path> ResolvedFolderInside(const fs::path& folder, const fs::path& path, std::string_view what) {
    std::error_code ec;
    // canonical needs an existing path, so a missing folder is refused here as well.
    const fs::path realFolder = fs::canonical(folder, ec);
    if (ec) {
        Log::Error(std::string(what) + ": cannot resolve the folder " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path realParent = fs::canonical(parent, ec);
    if (ec) {
        Log::Error(std::string(what) + ": cannot resolve the folder of " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    auto f = realFolder.begin(), p = realParent.begin();
    for (; f != realFolder.end(); ++f, ++p) {
        if (p == realParent.end() || *f != *p) {
            Log::Error(std::string(what) + ": refused " + path.string() + ": its folder is a link out of " +
                       folder.string() + " (to " + realParent.string() + ")");
            return std::nullopt;
        }
    }
    return realParent;
}

}  // namespace

bool AppendToFileInFolder(const fs::path& folder, const fs::path& path, std::string_view text) {
    const std::string what = "AppendToFile";
    const std::optional<fs::path> realParent = ResolvedFolderInside(folder, path, what);
    if (!realParent) return false;
    // The file is opened relative to this handle, so renaming or relinking the folder's path in
    // between cannot redirect the append.
    const int dir = ::open(realParent->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        Log::Error(what + ": cannot open the folder of " + path.string() + ": " + ErrnoText());
        return false;
    }
    // No link as the last component, and no waiting on a pipe planted there.
    const int fd = ::openat(dir, path.filename().c_str(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Saved at once, since close may overwrite errno.
    const int openError = errno;
    ::close(dir);
    if (fd < 0) {
        if (openError == ELOOP) {
            Log::Error(what + ": refused " + path.string() + ": it is a symbolic link");
        } else {
            Log::Error(what + ": cannot open " + path.string() + ": " + std::strerror(openError));
        }
        return false;
    }
    struct stat info{};
    // O_NOFOLLOW stops only symbolic links. A pipe that did open fails the regular-file test, and
    // a link count other than 1 means the same content is reachable under another name. Checking
    // the open descriptor rather than the path ensures it is the file written below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        Log::Error(what + ": refused " + path.string() +
                   (S_ISREG(info.st_mode) ? ": the file has another name (a hard link)" : ": not a plain file"));
        ::close(fd);
        return false;
    }
    const bool ok = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const std::string failure = ok ? std::string() : ErrnoText();
    ::close(fd);
    if (!ok) Log::Error(what + ": cannot write " + path.string() + ": " + failure);
    return ok;
}

bool WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path folder = path.parent_path();
    // A folder inside the data folder that is a link elsewhere would put
    // the file (or replace one) outside it.
    if (const auto data = Paths::DataFolderIfKnown();
        data && LexicallyInside(*data, path) && !ResolvedFolderInside(*data, path, "WriteFileAtomic")) {
        return false;
    }
    // In the target's own folder, because rename cannot move a file between file systems.
    const fs::path temp = fs::path(path.string() + TempSuffix());
    // O_EXCL makes a name that already exists an error, so no other file is overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("WriteFileAtomic: cannot create " + temp.string() + ": " + ErrnoText());
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    std::string failure = ok ? std::string() : "write failed: " + ErrnoText();
    // Must come before the rename; otherwise a crash could leave the new name on content that
    // never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = "fsync failed: " + ErrnoText();
    }
    // Some file systems report a write error only at close. An earlier failure keeps its own
    // message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = "close failed: " + ErrnoText();
    }
    if (ok && g_failBeforeRename) {
        ok = false;
        failure = "interrupted before rename (test)";
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = "rename failed: " + ErrnoText();
    }
    // The target is untouched on this path, as the rename either failed or was not reached.
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("WriteFileAtomic: " + path.string() + ": " + failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool WriteFileAtomic(const fs::path& path, std::string_view text) {
    return WriteFileAtomic(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {
template <class Container>
std::optional<Container> ReadInto(const fs::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    // A missing file ends here without a log line, so callers can simply try to read.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        Log::Error("ReadFile: " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    if (size > maxBytes) {
        Log::Error("ReadFile: " + path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("ReadFile: cannot open " + path.string());
        return std::nullopt;
    }
    Container data(static_cast<std::size_t>(size), {});
    // A file that shrank after its size was taken makes the read fall short and gives nothing; one
    // that grew gives only the first size bytes. An empty file skips the read and yields an empty
    // container.
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size))) {
        Log::Error("ReadFile: cannot read " + path.string());
        return std::nullopt;
    }
    return data;
}
}  // namespace

std::optional<Bytes> ReadFile(const fs::path& path, std::uintmax_t maxBytes) { return ReadInto<Bytes>(path, maxBytes); }

std::optional<std::string> ReadTextFile(const fs::path& path, std::uintmax_t maxBytes) {
    return ReadInto<std::string>(path, maxBytes);
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DeleteFile(const fs::path& path) {
    std::error_code ec;
    // remove does not treat a missing file as an error, so ec stays clear and the result is true.
    fs::remove(path, ec);
    if (ec) {
        Log::Error("DeleteFile: " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks for the state afterwards, since create_directories also returns false when the folder
    // was already there.
    return fs::is_directory(path, ec);
}

}  // namespace engine::storage
