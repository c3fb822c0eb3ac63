#pragma once
// The knowledge types that a chooser of store documents offers, one table for every
// caller: "PLMDmtDocument", "Document" and "Generic Document", in this order (the image
// document selectors, and any panel that lets the user pick a picture, a shader or a
// light profile of the store). Every store document is a PLMDmtDocument, which is a
// Document, so the chooser shows them all; the list names the kinds a user may meet.
#include "ZELProductDataUI_export.h"

#include <array>
#include <vector>

class ZELICkeType;
class ZELIPLMChooser;

class ZELPRODUCTDATAUI_EXPORT ZELPLMDocumentTypes
{
public:
    static const std::array<const char*, 3>& Names();
    // The types of Names() that the knowledge services know, in the same order, each with
    // a reference for the caller to release.
    static std::vector<ZELICkeType*> Retrieve();
    // Offers those types on `chooser` (SetTypes); the chooser keeps its own references.
    static void OfferOn(ZELIPLMChooser& chooser);
};
