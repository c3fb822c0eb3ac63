#pragma once
// The session's current product-data environment: where new documents are created and
// where the chooser looks, i.e. the document store of the session. Reference counted.
#include "ZELProductData_export.h"
#include "ZELBaseUnknown.h"
#include "ZELString.h"
#include "ZELTypes.h"

#include <string>

class ZELPLMDocumentStore;

class ZELPRODUCTDATA_EXPORT ZELIAdpEnvironment : public ZELBaseUnknown
{
public:
    explicit ZELIAdpEnvironment(std::string storeRoot) : _storeRoot(std::move(storeRoot)) {}

    ZELString GetName() const { return ZELString(_storeRoot); }
    const std::string& GetStoreRoot() const { return _storeRoot; }

    // A new reference on the environment's store, opened on first use and kept. When the
    // store cannot be opened, *store is null, the reason is in `error`, and the session
    // goes offline (ZELOmyOnlineOfflineSwitch) until it is reset.
    HRESULT GetStore(ZELPLMDocumentStore** store, std::string& error);

protected:
    ~ZELIAdpEnvironment() override;

private:
    std::string _storeRoot;
    ZELPLMDocumentStore* _store = nullptr; // a reference held once opened
    bool _tried = false;
    std::string _error;
};
