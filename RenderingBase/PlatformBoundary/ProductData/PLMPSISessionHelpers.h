#pragma once
// The product-data session: its current environment, made from the store folder that the
// session is given (SetStoreRoot), or else from the environment variable ZELPLMStore, or
// else from the setting "StoreRoot" of the configuration catalog "ZELPLMSession". Without
// any, there is no current environment (the selectors then ask the user to set one).
//
//     PLMPSISessionHelpers* session = GetSessionHelpers();
//     ZELIAdpEnvironment* env = nullptr;
//     if (session && SUCCEEDED(session->GetCurrentEnvironment(&env))) { ...; env->Release(); }
#include "ZELProductData_export.h"
#include "ZELTypes.h"

#include <string>

class ZELIAdpEnvironment;

class ZELPRODUCTDATA_EXPORT PLMPSISessionHelpers
{
public:
    // A new reference on the current environment, or null and E_FAIL when none is set.
    HRESULT GetCurrentEnvironment(ZELIAdpEnvironment** environment);

    // Sets the store folder of the session (empty: back to the variable and the setting),
    // dropping the environment made before.
    void SetStoreRoot(const std::string& root);
    // The store folder the session uses now; empty when none.
    std::string GetStoreRoot() const;

    // Forgets the environment (and the automatic offline state), for tests and a new session.
    void Reset();

    PLMPSISessionHelpers() = default;
    ~PLMPSISessionHelpers();
    PLMPSISessionHelpers(const PLMPSISessionHelpers&) = delete;
    PLMPSISessionHelpers& operator=(const PLMPSISessionHelpers&) = delete;

private:
    std::string _root;
    ZELIAdpEnvironment* _environment = nullptr; // a reference held
};

// The session of the process (never null).
ZELPRODUCTDATA_EXPORT PLMPSISessionHelpers* GetSessionHelpers();
