#pragma once
// Lookup of the knowledge types of the product data by name (see ZELICkeType).
#include "ZELKnowledge_export.h"
#include "ZELString.h"
#include "ZELTypes.h"

class ZELICkeType;

class ZELKNOWLEDGE_EXPORT ZELCkePLMNavPublicServices
{
public:
    // The type named `name` in `type` with a new reference for the caller; E_FAIL and
    // null for a name that is no type.
    static HRESULT RetrieveKnowledgeType(const ZELString& name, ZELICkeType*& type);
};
