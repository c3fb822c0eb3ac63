/*
 * Decides the session's online state from two sources: what was asked for, where SetOffline
 * outranks the variable and the setting, and an automatic flag raised when the store fails to
 * open. IsOffline looks at the asked state first, then has the session's environment open its
 * store; a failure there calls back into GoOfflineAutomatically, which sets the flag that
 * IsOffline returns.
 */
#include "ZELOmyOnlineOfflineSwitch.h"

#include "PLMPSISessionHelpers.h"
#include "ZELFileServices.h"
#include "ZELIAdpEnvironment.h"
#include "ZELPLMDocumentStore.h"
#include "ZELRbaConfiguration.h"

#include <optional>

namespace {

struct SwitchState
{
    std::optional<bool> asked;  // by SetOffline; none: the configured value
    bool automatic = false;
    std::string reason;
};

SwitchState& State()
{
    static SwitchState state;
    return state;
}

bool ConfiguredOffline()
{
    // A variable that is found decides alone: with a value other than "1" or "true" the session
    // counts as online and the setting is not read.
    if (const char* env = ZELGetEnv("ZELPLMOffline"))
        return std::string(env) == "1" || std::string(env) == "true";
    ZELString value;
    if (ZELRbaConfiguration::GetHierarchicalValue("ZELPLMSession", "Offline", value) >= 0)
        return value == "true" || value == "1";
    return false;
}

} // namespace

bool ZELOmyOnlineOfflineSwitch::IsOffline()
{
    SwitchState& s = State();
    const bool asked = s.asked ? *s.asked : ConfiguredOffline();
    if (asked)
        return true;
    if (!s.automatic) {
        // Open the session's store once (the environment keeps it), so that a store that
        // cannot be reached switches the session offline now.
        ZELIAdpEnvironment* env = nullptr;
        if (SUCCEEDED(GetSessionHelpers()->GetCurrentEnvironment(&env))) {
            ZELPLMDocumentStore* store = nullptr;
            std::string error;
            if (SUCCEEDED(env->GetStore(&store, error)))
                store->Release();
            env->Release();
        }
    }
    // Read only now, because GetStore above may have raised the flag through this same state.
    return s.automatic;
}

void ZELOmyOnlineOfflineSwitch::SetOffline(bool offline)
{
    SwitchState& s = State();
    s.asked = offline;
    if (!offline) {
        s.automatic = false;
        s.reason.clear();
    } else {
        s.reason = "working offline";
    }
}

std::string ZELOmyOnlineOfflineSwitch::GetOfflineReason()
{
    // Opens nothing itself, so an unreachable store shows up here only after IsOffline or another
    // GetStore call has tried it.
    SwitchState& s = State();
    if (s.automatic)
        return s.reason;
    const bool asked = s.asked ? *s.asked : ConfiguredOffline();
    return asked ? std::string("working offline") : std::string();
}

void ZELOmyOnlineOfflineSwitch::GoOfflineAutomatically(const std::string& reason)
{
    SwitchState& s = State();
    s.automatic = true;
    s.reason = reason;
}

void ZELOmyOnlineOfflineSwitch::Reset()
{
    State() = SwitchState();
}

void ZELOmyOnlineOfflineSwitch::ClearAutomaticOffline()
{
    SwitchState& s = State();
    s.automatic = false;
    if (!s.asked || !*s.asked)
        s.reason.clear();
}
