/*
 * Keeps one environment for the session, made on demand from the store root and replaced when that
 * root changes. GetStoreRoot looks the root up anew at each call, so a changed variable or setting
 * takes effect at the next GetCurrentEnvironment. Callers that still hold the old environment keep
 * it alive through their own reference.
 */
#include "PLMPSISessionHelpers.h"

#include "ZELFileServices.h"
#include "ZELIAdpEnvironment.h"
#include "ZELOmyOnlineOfflineSwitch.h"
#include "ZELRbaConfiguration.h"

PLMPSISessionHelpers::~PLMPSISessionHelpers()
{
    if (_environment)
        _environment->Release();
}

std::string PLMPSISessionHelpers::GetStoreRoot() const
{
    if (!_root.empty())
        return _root;
    if (const char* env = ZELGetEnv("ZELPLMStore"))
        return env;
    ZELString value;
    if (ZELRbaConfiguration::GetHierarchicalValue("ZELPLMSession", "StoreRoot", value) >= 0)
        return value.str();
    return {};
}

HRESULT PLMPSISessionHelpers::GetCurrentEnvironment(ZELIAdpEnvironment** environment)
{
    if (!environment)
        return E_INVALIDARG;
    *environment = nullptr;
    const std::string root = GetStoreRoot();
    if (root.empty())
        return E_FAIL;
    if (_environment && _environment->GetStoreRoot() != root) {
        _environment->Release();
        _environment = nullptr;
    }
    if (!_environment)
        _environment = new ZELIAdpEnvironment(root);
    // The reference from `new` stays with the session; this one is the caller's to release.
    _environment->AddRef();
    *environment = _environment;
    return S_OK;
}

void PLMPSISessionHelpers::SetStoreRoot(const std::string& root)
{
    _root = root;
    // Done even for an unchanged root, so that a store that failed to open gets another try.
    Reset();
}

void PLMPSISessionHelpers::Reset()
{
    if (_environment)
        _environment->Release();
    _environment = nullptr;
    ZELOmyOnlineOfflineSwitch::ClearAutomaticOffline();
}

PLMPSISessionHelpers* GetSessionHelpers()
{
    static PLMPSISessionHelpers session;
    return &session;
}
