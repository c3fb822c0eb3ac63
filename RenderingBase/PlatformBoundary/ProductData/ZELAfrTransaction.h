#pragma once
// Undoable transactions of the application. A user action that changes the model (a
// document chosen in a selector, a colour picked) starts a new transaction with a name;
// starting one ends the one before. At the end of a transaction the objects handed to
// ZELCleaner for it are released.
//
// The application keeps the journal of transactions (names and identifiers, in order),
// which tests and the gallery read.
#include "ZELProductData_export.h"
#include "ZELString.h"
#include "ZELTypes.h"

#include <string>
#include <vector>

struct ZELPRODUCTDATA_EXPORT ZELAfrTransactionRecord
{
    int identifier = 0;
    ZELString name;
};

// Ends the current transaction (ZELCleaner releases what waited for it) and starts a new
// one named `name`; its identifier (1, 2, ... in the process) in `identifier`. An empty
// name is refused (E_INVALIDARG, nothing changes).
ZELPRODUCTDATA_EXPORT HRESULT ZELAfrNewTransaction(const ZELString& name, int& identifier);

// Ends the current transaction without starting one (S_FALSE when none is open).
ZELPRODUCTDATA_EXPORT HRESULT ZELAfrEndTransaction();

class ZELPRODUCTDATA_EXPORT ZELAfrTransactionJournal
{
public:
    static const std::vector<ZELAfrTransactionRecord>& GetTransactions();
    // The open transaction's identifier, 0 when none.
    static int GetCurrentTransaction();
    // Forgets the journal (after ending the open transaction), for tests.
    static void Clear();
};
