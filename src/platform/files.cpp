#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {
namespace {

std::string g_packageFolder;
std::string g_dataFolder;

std::string AsFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// A file descriptor that closes itself.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports whether the close (which may be the one to see a write error) went well.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

  private:
    int m_fd;
};

std::string Failure(const char* step, const std::string& path) {
    return std::string(step) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteSynced(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.valid()) {
        error = Failure("cannot create", path);
        return false;
    }
    if (!WriteAll(file.get(), bytes)) {
        error = Failure("cannot write", path);
        return false;
    }
    if (::fsync(file.get()) != 0) {
        error = Failure("cannot sync", path);
        return false;
    }
    if (!file.close()) {
        error = Failure("cannot close", path);
        return false;
    }
    return true;
}

// Makes a rename inside the folder durable; a folder that cannot be synced still holds the new name.
void SyncFolder(const std::string& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

void SetPackageFolder(std::string folder) { g_packageFolder = AsFolder(std::move(folder)); }
const std::string& PackageFolder() { return g_packageFolder; }
void SetDataFolder(std::string folder) { g_dataFolder = AsFolder(std::move(folder)); }
const std::string& DataFolder() { return g_dataFolder; }

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    std::size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadPackagedFile(std::string_view name) {
    return ReadWholeFile(g_packageFolder + std::string(name));
}

bool FileExists(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    if (!WriteSynced(temporary, bytes, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (!RenameFile(temporary, path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool RenameFile(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = Failure("cannot rename", from);
        return false;
    }
    return true;
}

std::string EscapedFileName(std::string_view name) {
    constexpr char kHex[] = "0123456789ABCDEF";
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@' ||
               c == '.' || c == '_' || c == '-';
    };
    std::string escaped;
    for (const char c : name) {
        if (plain(c)) {
            escaped += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace platform
