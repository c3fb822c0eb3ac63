/*
 * Opens the environment's document store at the first valid GetStore call and hands out references
 * to it. A failed try is not repeated: its message is kept and returned by later calls, so a fresh
 * attempt needs a new environment.
 */
#include "ZELIAdpEnvironment.h"

#include "QRNSysTrace.h"
#include "ZELOmyOnlineOfflineSwitch.h"
#include "ZELPLMDocumentStore.h"

ZELIAdpEnvironment::~ZELIAdpEnvironment()
{
    if (_store)
        _store->Release();
}

HRESULT ZELIAdpEnvironment::GetStore(ZELPLMDocumentStore** store, std::string& error)
{
    if (!store)
        return E_INVALIDARG;
    *store = nullptr;
    if (!_tried) {
        _tried = true;
        if (FAILED(ZELPLMDocumentStore::Open(_storeRoot, ZELPLMDocumentStore::ConfiguredDatabase(), &_store, _error))) {
            ZELHostTrace().Warning("product data: %s; working offline", _error.c_str());
            ZELOmyOnlineOfflineSwitch::GoOfflineAutomatically(_error);
        }
    }
    if (!_store) {
        error = _error;
        return E_FAIL;
    }
    _store->AddRef();
    *store = _store;
    return S_OK;
}
