#include "engine/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/log/Log.h"

namespace engine::storage {
namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_failBeforeRename{false};

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string TempSuffix() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string suffix = ".tmp-";
    std::uint64_t value = rng();
    for (int i = 0; i < 12; ++i) suffix += digits[(value >> (i * 4)) & 0xf];
    return suffix;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void SetFailBeforeRenameForTesting(bool fail) { g_failBeforeRename = fail; }

bool WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path folder = path.parent_path();
    const fs::path temp = fs::path(path.string() + TempSuffix());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("WriteFileAtomic: cannot create " + temp.string() + ": " + ErrnoText());
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    std::string failure = ok ? std::string() : "write failed: " + ErrnoText();
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = "fsync failed: " + ErrnoText();
    }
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
    return fs::is_directory(path, ec);
}

}  // namespace engine::storage
