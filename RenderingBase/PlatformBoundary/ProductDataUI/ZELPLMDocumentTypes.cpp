/*
 * Looks up a fixed table of type names through the knowledge services and hands the types it finds
 * to a chooser, then releases its own references.
 */
#include "ZELPLMDocumentTypes.h"

#include "ZELCkePLMNavPublicServices.h"
#include "ZELICkeType.h"
#include "ZELIPLMChooser.h"

const std::array<const char*, 3>& ZELPLMDocumentTypes::Names()
{
    static const std::array<const char*, 3> names = {"PLMDmtDocument", "Document", "Generic Document"};
    return names;
}

std::vector<ZELICkeType*> ZELPLMDocumentTypes::Retrieve()
{
    std::vector<ZELICkeType*> types;
    for (const char* name : Names()) {
        ZELICkeType* type = nullptr;
        // A name that fails or yields null is skipped, so the list can be shorter than the table.
        if (SUCCEEDED(ZELCkePLMNavPublicServices::RetrieveKnowledgeType(name, type)) && type)
            types.push_back(type);
    }
    return types;
}

void ZELPLMDocumentTypes::OfferOn(ZELIPLMChooser& chooser)
{
    const std::vector<ZELICkeType*> types = Retrieve();
    chooser.SetTypes(types);
    for (ZELICkeType* type : types)
        type->Release();
}
