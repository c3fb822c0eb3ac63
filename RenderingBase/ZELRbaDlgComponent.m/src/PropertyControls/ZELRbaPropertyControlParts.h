#pragma once
// What the property-bound controls (the soft/hard range scalar, the scalar ratio) do the
// same way: their trace channel and introspection adapter, announcing properties, and
// holding a counted magnitude. Not exported; each control keeps its own members and
// passes them in.
#include <cstddef>
#include <source_location>

class QRNSysTrace;
class ZELBaseUnknown;
class ZELICkeMagnitude;
class ZELISYPIntrospectable;
class ZELSYPIntrospectableAdapter;

// Opens the trace channel `channel` into `trace` and makes the adapter of `control`
// into `introspection`.
void ZELRbaOpenPropertyControl(ZELBaseUnknown* control, const char* channel, QRNSysTrace*& trace,
                               ZELSYPIntrospectableAdapter*& introspection);

// For the control's destructor: detaches and releases the adapter, releases the
// magnitude and closes the trace channel; all three are null afterwards.
void ZELRbaClosePropertyControl(QRNSysTrace*& trace, ZELSYPIntrospectableAdapter*& introspection,
                                ZELICkeMagnitude*& magnitude);

// Announces `property` of `control` to its listeners. A control whose introspection is
// not an adapter gets a check report, naming the place of the call, and announces nothing.
void ZELRbaAnnounceProperty(ZELISYPIntrospectable* control, const char* property,
                            std::source_location where = std::source_location::current());

// How many names a list holds.
template <std::size_t N>
constexpr int ZELRbaCountOf(const char* const (&)[N])
{
    return static_cast<int>(N);
}

// Announces the properties in order.
template <std::size_t N>
void ZELRbaAnnounceProperties(ZELISYPIntrospectable* control, const char* const (&properties)[N],
                              std::source_location where = std::source_location::current())
{
    for (const char* property : properties)
        ZELRbaAnnounceProperty(control, property, where);
}

// Whether `wanted` is another magnitude than `current` (either may be null).
bool ZELRbaIsOtherMagnitude(const ZELICkeMagnitude* current, const ZELICkeMagnitude* wanted);

// Makes `member` hold one reference on `magnitude` (may be null) instead of its old one,
// with the trace lines of the change. The caller keeps itself alive around it: releasing
// the old magnitude may end objects that listen to the control.
void ZELRbaReplaceMagnitude(ZELICkeMagnitude*& member, ZELICkeMagnitude* magnitude, QRNSysTrace* trace);
