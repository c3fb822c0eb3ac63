#pragma once
// A knowledge parameter: a named value. The volatile factory makes string parameters that
// live only as long as their holders (the chooser's attribute filter: each parameter
// named after a document attribute, its value one accepted text).
//
// The setting word tells a consumer how to use the parameter; ZELCkeParmFilterValue (1)
// marks a value that a document's attribute of the same name must equal exactly.
#include "ZELKnowledge_export.h"
#include "ZELBaseUnknown.h"
#include "ZELString.h"
#include "ZELUnicodeString.h"

constexpr int ZELCkeParmFilterValue = 1;

class ZELKNOWLEDGE_EXPORT ZELICkeParm : public ZELBaseUnknown
{
public:
    ZELICkeParm(const ZELString& name, const ZELUnicodeString& value) : _name(name), _value(value) {}

    const ZELString& GetName() const { return _name; }
    const ZELUnicodeString& GetValue() const { return _value; }
    void SetValue(const ZELUnicodeString& value) { _value = value; }
    void SetSetting(int setting) { _setting = setting; }
    int GetSetting() const { return _setting; }

    // `object` as a parameter, with a new reference for the caller; null when it is not one.
    static ZELICkeParm* QueryFrom(ZELBaseUnknown* object);

protected:
    ~ZELICkeParm() override = default;

private:
    ZELString _name;
    ZELUnicodeString _value;
    int _setting = 0;
};
