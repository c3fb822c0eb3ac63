// Runs saved inputs through a fuzz target without libFuzzer, so that the regression corpus
// of every target is replayed by the ordinary test suite, with g++ and in the sanitizer
// builds alike.
//
//     FuzzMsgCatalog fuzz/corpus/MsgCatalog/          every file of the folder, in name order
//     FuzzMsgCatalog crash-1234 other-input           single files
//
// A target reports a fault by crashing (abort, sanitizer report), exactly as under
// libFuzzer; the replay then stops at that file, whose name was printed just before.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "replay %s (%zu bytes)\n", path.c_str(), bytes.size());
    std::fflush(stderr);
    // A copy of exactly the file's size, so that the address sanitizer sees a read past
    // the end of the input as libFuzzer would.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    static const std::uint8_t none = 0;
    LLVMFuzzerTestOneInput(input.empty() ? &none : input.data(), input.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder or input file>...\n", argv[0]);
        return 2;
    }
    int ran = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::error_code error;
        if (!std::filesystem::is_directory(arg, error)) {
            ok = RunFile(arg) && ok;
            ++ran;
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(arg, error))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            ok = RunFile(file) && ok;
            ++ran;
        }
    }
    // An empty corpus would pass while testing nothing.
    if (ran == 0) {
        std::fprintf(stderr, "no input files found\n");
        return 1;
    }
    std::fprintf(stderr, "%d inputs replayed\n", ran);
    return ok ? 0 : 1;
}
