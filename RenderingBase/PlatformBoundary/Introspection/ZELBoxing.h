#pragma once
// Boxing: a value of a plain type carried as a counted object, so that properties of any
// type travel through one getter and setter signature (ZELBaseUnknown_var).
//
//     ZELBaseUnknown_var box = ZELBoxingOfdouble::Box(2.5);
//     double d;
//     if (ZELBoxingOfdouble::Unbox(box, d) == 0) ...   // d == 2.5
//
// A box is immutable. Each boxed type has its own box class with a meta-class, named
// "ZELBoxingOf" and the type's name ("ZELBoxingOfdouble"); Unbox checks that class
// exactly, so a box of an int is not unboxed as a double (no conversion, ever).
//
// Unbox statuses: 0 the value was read; ZELBoxingEmpty for a null handle;
// ZELBoxingWrongType for an object that is not a box of that type. On a non-zero status
// the value is left as it was.
#include "ZELBaseUnknown_var.h"
#include "ZELMathPoint2D.h"
#include "ZELMetaClass.h"
#include "ZELUnicodeString.h"

constexpr int ZELBoxingEmpty = 1;
constexpr int ZELBoxingWrongType = 2;

template <class T>
class ZELINTROSPECTION_EXPORT ZELBoxingOf
{
public:
    // A new box holding `value`; the handle holds its only reference.
    static ZELBaseUnknown_var Box(const T& value);

    static int Unbox(const ZELBaseUnknown* boxed, T& value);
    static int Unbox(const ZELBaseUnknown_var& boxed, T& value) { return Unbox(boxed.get(), value); }

    // The meta-object of this type's box class.
    static const ZELMetaClass* MetaObject() { return _meta ? _meta : Register(); }
    // True when `object` is a box of this type.
    static bool IsBox(const ZELBaseUnknown* object) { return object && object->GetMetaObject() == MetaObject(); }

private:
    static const ZELMetaClass* Register();
    // Set by the first Register; the library registers every box class when it loads.
    static inline const ZELMetaClass* _meta = nullptr;
};

// The object behind a boxed value.
template <class T>
class ZELBoxOf final : public ZELBaseUnknown
{
public:
    explicit ZELBoxOf(const T& value) : _value(value) {}
    const T& GetValue() const { return _value; }
    const ZELMetaClass* GetMetaObject() const override { return ZELBoxingOf<T>::MetaObject(); }

private:
    ~ZELBoxOf() override = default;
    const T _value;
};

template <class T>
inline ZELBaseUnknown_var ZELBoxingOf<T>::Box(const T& value)
{
    return ZELBaseUnknown_var::Adopt(new ZELBoxOf<T>(value));
}

template <class T>
inline int ZELBoxingOf<T>::Unbox(const ZELBaseUnknown* boxed, T& value)
{
    if (!boxed)
        return ZELBoxingEmpty;
    if (boxed->GetMetaObject() != MetaObject())
        return ZELBoxingWrongType;
    // Checked again by the language: the optimiser cannot see the meta-object test.
    const auto* box = dynamic_cast<const ZELBoxOf<T>*>(boxed);
    if (!box)
        return ZELBoxingWrongType;
    value = box->GetValue();
    return 0;
}

// The box classes that exist; their meta-objects are made in ZELBoxing.cpp.
extern template class ZELBoxingOf<double>;
extern template class ZELBoxingOf<int>;
extern template class ZELBoxingOf<ZELUnicodeString>;
extern template class ZELBoxingOf<ZELMathPoint2D>;

using ZELBoxingOfdouble = ZELBoxingOf<double>;
using ZELBoxingOfint = ZELBoxingOf<int>;
using ZELBoxingOfZELUnicodeString = ZELBoxingOf<ZELUnicodeString>;
using ZELBoxingOfZELMathPoint2D = ZELBoxingOf<ZELMathPoint2D>;
