/*
 * Turns a relative resource name into the path of an existing file. FindResource checks the name,
 * then tries the directories of GetSearchPath in order: those from the environment first, the
 * built-in one last. The built-in directory is worked out once and kept, whereas the environment
 * is read anew for each search.
 */
#include "ZELResourceLocator.h"

#include "QRNSysTrace.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef ZEL_RESOURCE_DIR
#define ZEL_RESOURCE_DIR "resources"
#endif
#ifndef ZEL_RESOURCE_RELATIVE_DIR
#define ZEL_RESOURCE_RELATIVE_DIR "../share/ZELRbaDlgComponent"
#endif

namespace {
// The installed resource folder beside the library that holds this function, or empty
// when the library is not installed (no such folder).
std::string InstalledDirectory()
{
    Dl_info info{};
    // dladdr tells which loaded file contains an address; this function's own address therefore
    // leads to the library it was linked into.
    if (!dladdr(reinterpret_cast<void*>(&InstalledDirectory), &info) || !info.dli_fname)
        return {};
    std::error_code error;
    // Resolves symbolic links, so the relative folder is looked for beside the real library file,
    // not beside a link to it.
    const std::filesystem::path library = std::filesystem::canonical(info.dli_fname, error);
    if (error)
        return {};
    const std::filesystem::path directory = (library.parent_path() / ZEL_RESOURCE_RELATIVE_DIR).lexically_normal();
    if (!std::filesystem::is_directory(directory, error))
        return {};
    return directory.string();
}
} // namespace

const char* ZELResourceLocator::GetBuiltInDirectory()
{
    // Static, so the returned pointer stays valid after the call.
    static const std::string directory = [] {
        std::string installed = InstalledDirectory();
        return installed.empty() ? std::string(ZEL_RESOURCE_DIR) : installed;
    }();
    return directory.c_str();
}

std::vector<std::string> ZELResourceLocator::GetSearchPath()
{
    std::vector<std::string> directories;
    if (const char* variable = std::getenv("ZELResourcePath")) {
        const std::string list(variable);
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t colon = list.find(':', start);
            const std::size_t end = colon == std::string::npos ? list.size() : colon;
            // Leaves out empty entries: "a::b" gives "a" and "b".
            if (end > start)
                directories.push_back(list.substr(start, end - start));
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    directories.emplace_back(GetBuiltInDirectory());
    return directories;
}

bool ZELResourceLocator::IsValidName(const ZELString& name)
{
    const std::string& text = name.str();
    if (text.empty() || text.front() == '/' || text.find('\\') != std::string::npos ||
        text.find('\0') != std::string::npos)
        return false;
    // Compares whole components, so "a..b.png" is accepted while "icons/../b.png" is refused.
    for (const auto& part : std::filesystem::path(text))
        if (part == "..")
            return false;
    return true;
}

ZELString ZELResourceLocator::FindResource(const ZELString& name)
{
    if (!IsValidName(name)) {
        ZELHostTrace().Error("resource name \"%s\" refused: a resource is named by a relative path without \"..\"",
                             name.str());
        return {};
    }
    for (const auto& directory : GetSearchPath()) {
        const std::filesystem::path candidate = std::filesystem::path(directory) / name.str();
        std::error_code error;
        // With an error code the test gives false instead of throwing, so a missing or unreadable
        // directory just passes the search on to the next.
        if (std::filesystem::is_regular_file(candidate, error))
            return ZELString(candidate.string());
    }
    return {};
}
