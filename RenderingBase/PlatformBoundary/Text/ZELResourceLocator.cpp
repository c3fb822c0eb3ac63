#include "ZELResourceLocator.h"

#include "QRNSysTrace.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef ZEL_RESOURCE_DIR
#define ZEL_RESOURCE_DIR "resources"
#endif

const char* ZELResourceLocator::GetBuiltInDirectory() { return ZEL_RESOURCE_DIR; }

std::vector<std::string> ZELResourceLocator::GetSearchPath()
{
    std::vector<std::string> directories;
    if (const char* variable = std::getenv("ZELResourcePath")) {
        const std::string list(variable);
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t colon = list.find(':', start);
            const std::size_t end = colon == std::string::npos ? list.size() : colon;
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
        if (std::filesystem::is_regular_file(candidate, error))
            return ZELString(candidate.string());
    }
    return {};
}
