#pragma once
// A product-data document (a texture image, a shader image, a shader, a light profile or
// an environment image), reference counted. The document stands for a file that it may
// or may not have: GetFile tells which of three states it is in.
#include "ZELProductData_export.h"
#include "ZELBaseUnknown.h"
#include "ZELPLMDocumentType.h"
#include "ZELString.h"
#include "ZELUnicodeString.h"

// Results of ZELIPLMDmtDocument::GetFile.
constexpr int ZELPLMFileNone = -1;       // the document has no file
constexpr int ZELPLMFileResolved = 0;    // the path names the document's file, which exists
constexpr int ZELPLMFileUnresolved = 1;  // a file is recorded but cannot be found (or is refused)

class ZELPRODUCTDATA_EXPORT ZELIPLMDmtDocument : public ZELBaseUnknown
{
public:
    // The store's identifier of the document, as text.
    virtual ZELString GetIdentifier() const = 0;
    virtual ZELUnicodeString GetDocumentName() const = 0;
    virtual ZELPLMDocumentType GetDocumentType() const = 0;
    // The full path of the document's file in `path` (empty unless the result is
    // ZELPLMFileResolved), and the state above.
    virtual int GetFile(ZELUnicodeString& path) const = 0;
    // The file's extension as recorded (without the dot), empty without a file; known
    // even when the file is unresolved, so that the chooser can filter without the disk.
    virtual ZELUnicodeString GetFileExtension() const = 0;

protected:
    ~ZELIPLMDmtDocument() override = default;
};
