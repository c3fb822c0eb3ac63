/*
 * Looks up environment variables, normalizes and splits paths, and creates directories. The
 * std::string version of ZELSplitPath decides where a path is cut; the two buffer versions and
 * ZELSplitNameAndExtension call it and differ in how they deliver the parts. Splitting keeps
 * separators as written, whereas ZELCreateDirectory normalizes its path before the system sees it.
 * No state is kept here between calls, but ZELEnsureRuntimeDirectory changes the environment of
 * the process.
 */
#include "ZELFileServices.h"

#include "QRNSysTrace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

// Number of bytes of `text` that fit in `room` bytes without splitting a UTF-8 character.
std::size_t FitUtf8(const std::string& text, std::size_t room)
{
    if (text.size() <= room)
        return text.size();
    std::size_t n = room;
    // Here n is below text.size(), so text[n] can be read. A byte of the form 10xxxxxx continues a
    // character: with a two-byte character and room 1, text[1] is such a byte, so n drops to 0.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

bool CopyInto(const std::string& text, char* buffer, std::size_t size)
{
    // With nowhere to write, only an empty part counts as fitting.
    if (!buffer || size == 0)
        return text.empty();
    const std::size_t n = FitUtf8(text, size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n == text.size();
}

} // namespace

const char* ZELGetEnv(const char* name)
{
    if (!name || !*name)
        return nullptr;
    return std::getenv(name);
}

std::string ZELNormalizePath(const char* path)
{
    std::string out;
    if (!path)
        return out;
    const std::size_t length = std::strlen(path);
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const bool separator = IsSeparator(path[i]);
        // Only position 1 may repeat a separator, so "///a" becomes "//a", while "a//b" becomes
        // "a/b".
        if (separator && !out.empty() && out.back() == '/' && !(i == 1 && out.size() == 1))
            continue;
        out += separator ? '/' : path[i];
    }
    return out;
}

HRESULT ZELCreateDirectory(const char* path)
{
    if (!path || !*path)
        return E_INVALIDARG;
    const std::filesystem::path target(ZELNormalizePath(path));
    std::error_code error;
    if (std::filesystem::is_directory(target, error))
        return S_FALSE;
    if (std::filesystem::create_directories(target, error))
        return S_OK;
    // create_directories also returns false without an error when the directory has appeared since
    // the first test, for example made by another process; that counts as existing.
    if (std::filesystem::is_directory(target, error))
        return S_FALSE;
    ZELHostTrace().Info("ZELCreateDirectory: %s cannot be created", target.string());
    return E_FAIL;
}

void ZELSplitPath(const std::string& path, std::string& directory, std::string& fileName)
{
    const std::size_t at = LastSeparator(path);
    if (at == std::string::npos) {
        directory.clear();
        fileName = path;
        return;
    }
    fileName = path.substr(at + 1);
    // The separators before the name go with neither part, except a lone root.
    std::size_t end = at;
    while (end > 0 && IsSeparator(path[end - 1]))
        --end;
    // end is 0 when only separators precede the name. The first one is kept as written, so "\a"
    // gives "\" and "//a" gives "/".
    directory = end == 0 ? path.substr(0, 1) : path.substr(0, end);
}

void ZELSplitPath(const char* path, char* directory, char* fileName)
{
    std::string d, f;
    const std::string p = path ? path : "";
    ZELSplitPath(p, d, f);
    // Both parts are pieces of the path, so strlen(path) + 1 bytes always hold them.
    if (directory)
        std::memcpy(directory, d.c_str(), d.size() + 1);
    if (fileName)
        std::memcpy(fileName, f.c_str(), f.size() + 1);
}

HRESULT ZELSplitPath(const char* path, char* directory, std::size_t directorySize, char* fileName,
                     std::size_t fileNameSize)
{
    std::string d, f;
    ZELSplitPath(std::string(path ? path : ""), d, f);
    // The & rather than && runs both copies even when one part is cut, so each buffer given is
    // still filled and terminated.
    const bool fits = CopyInto(d, directory, directorySize) & CopyInto(f, fileName, fileNameSize);
    return fits ? S_OK : E_FAIL;
}

void ZELSplitNameAndExtension(const ZELUnicodeString& path, ZELUnicodeString& name, ZELUnicodeString& extension)
{
    std::string directory, file;
    ZELSplitPath(path.ConvertToUtf8(), directory, file);
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        name = ZELUnicodeString(file);
        extension = ZELUnicodeString();
        return;
    }
    name = ZELUnicodeString(file.substr(0, dot));
    extension = ZELUnicodeString(file.substr(dot + 1));
}

bool ZELEnsureRuntimeDirectory()
{
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    if (current && *current)
        return true;
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    const std::string directory = (base / ("runtime-" + std::to_string(getuid()))).string();
    // Qt accepts only a folder of the user's own with no access for anyone else.
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info{};
    // mkdir lets an existing entry through, so its type and owner are tested here. lstat does not
    // follow a symbolic link, so a link is refused even when it leads to a directory.
    if (lstat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    // A folder that already existed may have other permissions; it is used only once they are
    // 0700.
    if ((info.st_mode & 0777) != 0700 && chmod(directory.c_str(), 0700) != 0)
        return false;
    // The last argument allows overwriting, needed because the variable may exist with an empty
    // value, which the first test treats as unset.
    return setenv("XDG_RUNTIME_DIR", directory.c_str(), 1) == 0;
}
