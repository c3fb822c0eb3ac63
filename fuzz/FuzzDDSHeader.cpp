// DDS headers: any bytes as the start of a texture file. The format check reads the
// header only, never past the bytes it is given, and answers with one of its codes.
//
// Input: the file's first bytes; the length of the whole file is the input's length
// plus the value of its last byte times 64 (so the fuzzer can claim a longer file).
#include "FuzzSupport.h"

#include "ZELRbaImageServices.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the bytes given: the sanitizers see any read beyond them.
    const std::size_t head = size < 148 ? size : 148;
    std::vector<unsigned char> bytes(data, data + head);
    const unsigned long long fileSize = size + (size ? data[size - 1] * 64ull : 0);
    const int code = ZELRbaImageServices::CheckDDSHeader(bytes.empty() ? nullptr : bytes.data(), bytes.size(), fileSize);
    ZEL_FUZZ_CHECK(code >= ZELRbaDDSBadHeader && code <= ZELRbaDDSOther && code != ZELRbaDDSCannotRead,
                   "one of the documented codes");
    return 0;
}
