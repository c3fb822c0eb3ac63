#pragma once
// A knowledge type: a named kind of object with a base type. The product-data types
// form a small tree:
//
//     Document
//       PLMDmtDocument      (every document of the store)
//       Generic Document
//
// Types are shared objects of the platform, reference counted; two lookups of one name
// give the same object.
#include "ZELKnowledge_export.h"
#include "ZELBaseUnknown.h"
#include "ZELString.h"

class ZELKNOWLEDGE_EXPORT ZELICkeType : public ZELBaseUnknown
{
public:
    ZELICkeType(const ZELString& name, ZELICkeType* base) : _name(name), _base(base) {}

    const ZELString& GetName() const { return _name; }
    ZELICkeType* GetBase() const { return _base; }
    // True for this type and for the types it derives from.
    bool IsAKindOf(const ZELString& name) const;

protected:
    ~ZELICkeType() override = default;

private:
    ZELString _name;
    ZELICkeType* _base; // shared, lives as long as the platform's types
};
