#include "ZELBoxing.h"

namespace {

template <class T>
struct BoxName;
template <>
struct BoxName<double> { static constexpr const char* value = "ZELBoxingOfdouble"; };
template <>
struct BoxName<int> { static constexpr const char* value = "ZELBoxingOfint"; };
template <>
struct BoxName<ZELUnicodeString> { static constexpr const char* value = "ZELBoxingOfZELUnicodeString"; };
template <>
struct BoxName<ZELMathPoint2D> { static constexpr const char* value = "ZELBoxingOfZELMathPoint2D"; };

} // namespace

template <class T>
const ZELMetaClass* ZELBoxingOf<T>::Register()
{
    static const ZELMetaClass* const meta =
        fct_RetrieveMetaObject(BoxName<T>::value, ZELMetaClassTypeImplementation, ZELMetaObjectOf<ZELBaseUnknown>(),
                               "ZELNull", "RenderingBase", sizeof(ZELBoxOf<T>));
    _meta = meta;
    return meta;
}

template class ZELBoxingOf<double>;
template class ZELBoxingOf<int>;
template class ZELBoxingOf<ZELUnicodeString>;
template class ZELBoxingOf<ZELMathPoint2D>;

namespace {

[[maybe_unused]] const bool registered = [] {
    ZELBoxingOfdouble::MetaObject();
    ZELBoxingOfint::MetaObject();
    ZELBoxingOfZELUnicodeString::MetaObject();
    ZELBoxingOfZELMathPoint2D::MetaObject();
    return true;
}();

} // namespace
