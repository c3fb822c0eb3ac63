#pragma once
// Whether the session works online (the product-data store can be reached) or offline.
//
// Offline is either asked for (SetOffline, or the setting "Offline" = true in the
// configuration catalog "ZELPLMSession", or the environment variable ZELPLMOffline=1), or
// automatic: when the session's store cannot be opened, the session goes offline on its
// own and GetOfflineReason says why. IsOffline also opens the session's store once, so
// that a store that cannot be opened is noticed before the user acts on it.
#include "ZELProductData_export.h"
#include <string>

class ZELPRODUCTDATA_EXPORT ZELOmyOnlineOfflineSwitch
{
public:
    static bool IsOffline();
    // The switch of the user or the program; false also clears an automatic offline state.
    static void SetOffline(bool offline);
    // Why the session is offline ("" when online).
    static std::string GetOfflineReason();

    // Called by the session when its store cannot be opened.
    static void GoOfflineAutomatically(const std::string& reason);
    // Leaves the automatic offline state (a new session may reach its store).
    static void ClearAutomaticOffline();
    // Back to the configured state, forgetting SetOffline too (for tests).
    static void Reset();
};
