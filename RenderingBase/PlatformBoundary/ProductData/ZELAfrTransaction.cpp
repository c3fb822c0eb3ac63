/*
 * Holds the process-wide journal and the open transaction, whose end drives ZELCleaner::Flush.
 * `current` is 0 while none is open, and `next` only grows, so identifiers are not handed out
 * twice even after Clear has emptied the records.
 */
#include "ZELAfrTransaction.h"

#include "ZELCleaner.h"

namespace {
struct Journal
{
    std::vector<ZELAfrTransactionRecord> records;
    int current = 0;
    int next = 1;
};
Journal& TheJournal()
{
    static Journal journal;
    return journal;
}
} // namespace

HRESULT ZELAfrEndTransaction()
{
    Journal& j = TheJournal();
    const bool open = j.current != 0;
    // Closed before the flush, so that destructors run by it already see no open transaction.
    j.current = 0;
    ZELCleaner::Flush();
    return open ? S_OK : S_FALSE;
}

HRESULT ZELAfrNewTransaction(const ZELString& name, int& identifier)
{
    if (name.IsEmpty())
        return E_INVALIDARG;
    ZELAfrEndTransaction();
    Journal& j = TheJournal();
    identifier = j.next++;
    j.current = identifier;
    j.records.push_back({identifier, name});
    return S_OK;
}

const std::vector<ZELAfrTransactionRecord>& ZELAfrTransactionJournal::GetTransactions()
{
    return TheJournal().records;
}

int ZELAfrTransactionJournal::GetCurrentTransaction()
{
    return TheJournal().current;
}

void ZELAfrTransactionJournal::Clear()
{
    ZELAfrEndTransaction();
    TheJournal().records.clear();
}
