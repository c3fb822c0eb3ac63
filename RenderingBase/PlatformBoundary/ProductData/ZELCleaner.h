#pragma once
// Objects whose life ends with the current transaction: a notification made for one
// change, a temporary document. DeleteOnTransactionEnd takes over one reference of the
// caller's and releases it when the transaction ends (ZELAfrNewTransaction or
// ZELAfrEndTransaction), or at Flush. Without an open transaction the object waits for
// the next end. Objects are released in the order they were handed over; one that a
// release hands over anew waits for the following end.
#include "ZELProductData_export.h"
#include "ZELBaseUnknown.h"
#include "ZELTypes.h"

class ZELPRODUCTDATA_EXPORT ZELCleaner
{
public:
    // E_INVALIDARG for null (nothing is taken).
    static HRESULT DeleteOnTransactionEnd(ZELBaseUnknown* object);
    // How many objects wait.
    static int GetPendingCount();
    // Releases every waiting object now; returns how many.
    static int Flush();
};
