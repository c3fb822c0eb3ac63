#include "ZELPLMStoreDocument.h"

#include "ZELPLMDocumentStore.h"

ZELPLMStoreDocument::ZELPLMStoreDocument(ZELPLMDocumentStore* store, ZELPLMDocumentRecord record)
    : _store(store), _record(std::move(record))
{
    if (_store)
        _store->AddRef();
}

ZELPLMStoreDocument::~ZELPLMStoreDocument()
{
    if (_store)
        _store->Release();
}

ZELString ZELPLMStoreDocument::GetIdentifier() const
{
    return ZELString(std::to_string(_record.id));
}

int ZELPLMStoreDocument::GetFile(ZELUnicodeString& path) const
{
    std::string full;
    const int state = _store ? _store->ResolveFile(_record, full)
                             : (_record.file.empty() ? ZELPLMFileNone : ZELPLMFileUnresolved);
    path = ZELUnicodeString(full);
    return state;
}
