#include "ZELImageFileIO.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
} // namespace

bool ZELImageFileIO::ReadAll(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                             std::string& error)
{
    return ReadHead(path, maxBytes, maxBytes, bytes, error);
}

bool ZELImageFileIO::ReadHead(const char* path, std::size_t maxBytes, std::size_t count,
                              std::vector<unsigned char>& bytes, std::string& error)
{
    bytes.clear();
    struct stat st {};
    if (!path || !*path || ::stat(path, &st) != 0) {
        error = std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    if (st.st_size == 0) {
        error = "it is empty";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    File f(std::fopen(path, "rb"));
    if (!f) {
        error = std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    bytes.resize(std::min(count, static_cast<std::size_t>(st.st_size)));
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f.get());
    bytes.resize(got);
    if (got == 0) {
        error = "it is empty";
        return false;
    }
    return true;
}

std::string ZELImageFileIO::TemporaryNameFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

bool ZELImageFileIO::Commit(const std::string& temporary, const std::string& path, std::string& error)
{
    if (std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    error = std::string("cannot rename the finished file into place: ") + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
}

bool ZELImageFileIO::WriteAll(const std::string& path, const unsigned char* bytes, std::size_t size,
                              std::string& error)
{
    const std::string temporary = TemporaryNameFor(path);
    {
        File f(std::fopen(temporary.c_str(), "wb"));
        if (!f) {
            error = std::string("cannot create it: ") + std::strerror(errno);
            return false;
        }
        const bool written = std::fwrite(bytes, 1, size, f.get()) == size;
        const bool closed = std::fclose(f.release()) == 0;
        if (!written || !closed) {
            error = std::string("cannot write it: ") + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    return Commit(temporary, path, error);
}
