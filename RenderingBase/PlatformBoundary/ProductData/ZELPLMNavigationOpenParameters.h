#pragma once
// How a chooser opened for navigation shows the store: a word of option bits, reference
// counted. The default object of the platform (CreateDefault) starts at 0.
//
// Bits the chooser honours:
//   ZELPLMNavShowAllTypes    0x004  every document of the offered knowledge types, without
//                                   an attribute filter (the filter given is ignored)
//   ZELPLMNavGridView        0x008  open in the grid of thumbnails (else the list)
//   ZELPLMNavShowSearch      0x040  the search field has the focus on opening
//   ZELPLMNavSingleSelection 0x080  one document at a time
//   ZELPLMNavShowPath        0x200  the list shows each document's file
// Other bits are kept and shown as they are, without effect.
#include "ZELProductData_export.h"
#include "ZELBaseUnknown.h"

constexpr unsigned int ZELPLMNavShowAllTypes = 0x004;
constexpr unsigned int ZELPLMNavGridView = 0x008;
constexpr unsigned int ZELPLMNavShowSearch = 0x040;
constexpr unsigned int ZELPLMNavSingleSelection = 0x080;
constexpr unsigned int ZELPLMNavShowPath = 0x200;

class ZELPRODUCTDATA_EXPORT ZELPLMNavigationOpenParameters : public ZELBaseUnknown
{
public:
    // A new default object (one reference for the caller).
    static ZELPLMNavigationOpenParameters* CreateDefault() { return new ZELPLMNavigationOpenParameters(); }

    void SetValue(unsigned int value) { _value = value; }
    unsigned int GetValue() const { return _value; }
    bool Has(unsigned int bit) const { return (_value & bit) != 0; }

protected:
    ~ZELPLMNavigationOpenParameters() override = default;

private:
    ZELPLMNavigationOpenParameters() = default;
    unsigned int _value = 0;
};
