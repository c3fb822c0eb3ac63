#pragma once
// What an object offers to the introspection of the widget framework: the object that
// implements its introspection, a ZELSYPIntrospectableAdapter for every object of the
// host. A control announces a changed property through it:
//
//     ZELSYPIntrospectableAdapter* a = ZELSYPIntrospectableAdapter::Of(this);
//     if (a) a->DispatchModifyProperty("Value");
//     else CheckFailure__("Bad Introspectable implementation!", __FILE__, __LINE__);
//
// A class implements it by owning an adapter made for itself and detaching it when it
// goes (see ZELSYPIntrospectableAdapter).
#include "ZELIntrospection_export.h"
class ZELBaseUnknown;

class ZELINTROSPECTION_EXPORT ZELISYPIntrospectable
{
public:
    // The implementation behind this interface; null when there is none.
    virtual ZELBaseUnknown* GetIntrospectableImpl() const = 0;

protected:
    virtual ~ZELISYPIntrospectable() = default;
};
