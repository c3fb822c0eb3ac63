#pragma once
// A document of a ZELPLMDocumentStore: its record as it was read, and a reference on the
// store that resolves its file (each GetFile looks at the disk again, so a file that
// comes back, or goes, is seen at once).
#include "ZELProductData_export.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELPLMDocumentRecord.h"

class ZELPLMDocumentStore;

class ZELPRODUCTDATA_EXPORT ZELPLMStoreDocument final : public ZELIPLMDmtDocument
{
public:
    ZELPLMStoreDocument(ZELPLMDocumentStore* store, ZELPLMDocumentRecord record);

    ZELString GetIdentifier() const override;
    ZELUnicodeString GetDocumentName() const override { return ZELUnicodeString(_record.name); }
    ZELPLMDocumentType GetDocumentType() const override { return _record.type; }
    int GetFile(ZELUnicodeString& path) const override;
    ZELUnicodeString GetFileExtension() const override { return ZELUnicodeString(_record.extension); }

    const ZELPLMDocumentRecord& GetRecord() const { return _record; }
    ZELPLMDocumentStore* GetStore() const { return _store; }

private:
    ~ZELPLMStoreDocument() override;

    ZELPLMDocumentStore* _store; // a reference held
    ZELPLMDocumentRecord _record;
};
