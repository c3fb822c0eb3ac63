#include "ZELCleaner.h"

#include <vector>

namespace {
std::vector<ZELBaseUnknown*>& Pending()
{
    static std::vector<ZELBaseUnknown*> pending;
    return pending;
}
} // namespace

HRESULT ZELCleaner::DeleteOnTransactionEnd(ZELBaseUnknown* object)
{
    if (!object)
        return E_INVALIDARG;
    Pending().push_back(object);
    return S_OK;
}

int ZELCleaner::GetPendingCount()
{
    return static_cast<int>(Pending().size());
}

int ZELCleaner::Flush()
{
    // Taken out first: a release may destroy an object whose destructor hands another
    // one over, which then waits for the next end instead of changing this loop.
    std::vector<ZELBaseUnknown*> batch;
    batch.swap(Pending());
    for (ZELBaseUnknown* object : batch)
        object->Release();
    return static_cast<int>(batch.size());
}
