#pragma once
// A scratch folder per test and small helpers for stores made in it.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ZELPLMTest {

class ScratchDir
{
public:
    ScratchDir()
    {
        _path = std::filesystem::temp_directory_path() /
                ("zel-pdm-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() { std::filesystem::remove_all(_path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Write(const std::string& name, const std::string& bytes = "pixels") const
    {
        const std::filesystem::path p = _path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }
    const std::filesystem::path& Path() const { return _path; }

private:
    static int& Counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path _path;
};

} // namespace ZELPLMTest
