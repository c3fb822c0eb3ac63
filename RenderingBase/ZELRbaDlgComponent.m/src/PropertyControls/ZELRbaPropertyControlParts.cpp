/*
 * Sets up, announces through and tears down the trace, adapter and magnitude that property-bound
 * controls keep as their own members. A control has to be opened before it announces, because
 * announcing goes through the adapter made on opening.
 */
#include "ZELRbaPropertyControlParts.h"

#include "QRNSysTrace.h"
#include "ZELCheck.h"
#include "ZELICkeMagnitude.h"
#include "ZELSYPIntrospectableAdapter.h"

void ZELRbaOpenPropertyControl(ZELBaseUnknown* control, const char* channel, QRNSysTrace*& trace,
                               ZELSYPIntrospectableAdapter*& introspection)
{
    QRNSysTraceCreate__(&trace, channel);
    introspection = new ZELSYPIntrospectableAdapter(control);
}

void ZELRbaClosePropertyControl(QRNSysTrace*& trace, ZELSYPIntrospectableAdapter*& introspection,
                                ZELICkeMagnitude*& magnitude)
{
    if (introspection) {
        // Release gives up only this reference, so Detach comes first to part the adapter from a
        // control that is being destroyed.
        introspection->Detach();
        introspection->Release();
        introspection = nullptr;
    }
    if (magnitude) {
        magnitude->Release();
        magnitude = nullptr;
    }
    QRNSysTraceDestroy__(&trace);
}

void ZELRbaAnnounceProperty(ZELISYPIntrospectable* control, const char* property, std::source_location where)
{
    ZELSYPIntrospectableAdapter* adapter = ZELSYPIntrospectableAdapter::Of(control);
    if (!adapter) {
        CheckFailure__("Bad Introspectable implementation!", where.file_name(), static_cast<int>(where.line()));
        return;
    }
    adapter->DispatchModifyProperty(property);
}

bool ZELRbaIsOtherMagnitude(const ZELICkeMagnitude* current, const ZELICkeMagnitude* wanted)
{
    // Compares with IsEqual rather than by address. Two nulls count as the same, one null as
    // different.
    return current ? !current->IsEqual(wanted) : wanted != nullptr;
}

void ZELRbaReplaceMagnitude(ZELICkeMagnitude*& member, ZELICkeMagnitude* magnitude, QRNSysTrace* trace)
{
    // Traced before the swap, while the old pointer is still in member.
    if (trace)
        trace->Info("'%s' updated from %x to %x", "Magnitude", member, magnitude);
    // The new reference first: releasing the old one may end whatever holds the new one.
    if (magnitude)
        magnitude->AddRef();
    if (member)
        member->Release();
    member = magnitude;
    if (!trace)
        return;
    if (member)
        trace->Info("Magnitude is %s", member->GetName());
    else
        trace->Info("Magnitude is none");
}
