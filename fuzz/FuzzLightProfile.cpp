// IES light profiles: any bytes as the contents of a photometric file. A file is either
// read (and then its table is as large as its counts, every value finite, the lumens
// finite and the normalised values within 0 ... 1) or refused with a reason; never a
// crash, a hang or an allocation that the input does not justify.
//
// Input: the whole file. The seeds are the five published profiles of the test data and
// small files of every edition, tilt form and symmetry.
#include "FuzzSupport.h"

#include "ZELRbaLightProfile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (ZELFuzz::QuietHostTrace(), true);
    (void)quiet;
    auto* profile = new ZELRbaLightProfile();
    const HRESULT rc = profile->ReadIESText(ZELFuzz::Bytes(data, size));
    if (FAILED(rc)) {
        ZEL_FUZZ_CHECK(!profile->GetLastError().empty(), "a refused file has a reason");
        ZEL_FUZZ_CHECK(profile->GetCandelaValues().empty(), "a refused file leaves the profile empty");
    } else {
        const auto& v = profile->GetVerticalAngles();
        const auto& h = profile->GetHorizontalAngles();
        ZEL_FUZZ_CHECK(!v.empty() && !h.empty(), "a read profile has angles");
        ZEL_FUZZ_CHECK(profile->GetCandelaValues().size() == v.size() * h.size(), "one value per pair of angles");
        // The table never holds more numbers than the input has characters.
        ZEL_FUZZ_CHECK(profile->GetCandelaValues().size() <= size, "no allocation beyond the input");
        ZEL_FUZZ_CHECK(std::isfinite(profile->GetTotalLumens()), "finite lumens");
        const double probes[] = {-720.0, -90.0, 0.0, 12.5, 45.0, 90.0, 135.0, 180.0, 270.0, 359.9, 1e9};
        for (double a : probes)
            for (double b : probes) {
                const double value = profile->GetLightProfileValue(a, b);
                ZEL_FUZZ_CHECK(value >= 0.0 && value <= 1.0, "normalised values lie within 0 ... 1");
            }
        ZEL_FUZZ_CHECK(ZELFuzz::IsValidUtf8(profile->GetDescription()), "texts are UTF-8");
    }
    profile->Release();
    return 0;
}
