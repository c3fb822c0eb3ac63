/*
 * Finds one of three fixed knowledge types by exact name and hands it out with a reference.
 */
#include "ZELCkePLMNavPublicServices.h"

#include "ZELICkeType.h"

#include <array>

namespace {

// The platform's types, made once and never destroyed (every lookup hands out references).
struct Types
{
    // Must stay declared before the other two: members are initialised in declaration order, and
    // both take this pointer as their base.
    ZELICkeType* document = new ZELICkeType("Document", nullptr);
    ZELICkeType* plm = new ZELICkeType("PLMDmtDocument", document);
    ZELICkeType* generic = new ZELICkeType("Generic Document", document);
};

Types& TheTypes()
{
    static Types* types = new Types();
    return *types;
}

} // namespace

HRESULT ZELCkePLMNavPublicServices::RetrieveKnowledgeType(const ZELString& name, ZELICkeType*& type)
{
    // Cleared first, so a failed lookup never leaves the caller's old pointer in place.
    type = nullptr;
    Types& t = TheTypes();
    for (ZELICkeType* candidate : std::array<ZELICkeType*, 3>{t.document, t.plm, t.generic})
        if (candidate->GetName() == name) {
            // This reference is the caller's; the table keeps its own.
            candidate->AddRef();
            type = candidate;
            return S_OK;
        }
    return E_FAIL;
}
