#include "TestShapes.h"

#include "ZELBoxing.h"
#include "ZELClassDictionary.h"
#include "ZELSYPMetaClassBuilder.h"
#include "ZELSYPMethodEventHandler.h"

ZEL_IMPLEMENT_META_CLASS(TestShape, ZELBaseUnknown)
ZEL_IMPLEMENT_META_CLASS(TestIMaterial, ZELBaseUnknown)
ZEL_IMPLEMENT_META_CLASS(TestMaterial, TestIMaterial)
ZEL_IMPLEMENT_META_CLASS(TestCircle, TestShape)
ZEL_IMPLEMENT_META_CLASS(TestDisc, TestCircle)
ZEL_IMPLEMENT_META_CLASS(TestStranger, ZELBaseUnknown)

TestShape::TestShape()
    : _adapter(ZELRef<ZELSYPIntrospectableAdapter>::Adopt(new ZELSYPIntrospectableAdapter(this)))
{
}

TestShape::~TestShape() { _adapter->Detach(); }

void TestShape::Announce(const char* property)
{
    ZELBaseUnknown* impl = _impl ? _impl : _adapter.get();
    if (auto* a = ZELSysDynamicCast<ZELSYPIntrospectableAdapter>(impl))
        a->DispatchModifyProperty(std::string_view(property));
}

void TestCircle::SetRadius(const double& r)
{
    ++setterCalls;
    if (r == _radius)
        return;
    _radius = r;
    Announce("Radius");
    Announce("Area");
}

void TestCircle::SetCenter(const ZELMathPoint2D& c)
{
    ++setterCalls;
    if (c == _center)
        return;
    _center = c;
    Announce("Center");
}

void TestCircle::SetSegments(const int& n)
{
    ++setterCalls;
    if (n == _segments)
        return;
    _segments = n;
    Announce("Segments");
    Announce("Label");
}

void TestCircle::SetMaterial(TestIMaterial* m)
{
    ++setterCalls;
    _material = ZELRef<TestIMaterial>(m);
    Announce("Material");
}

void TestCircle::OnClicked(ZELBaseUnknown* sender, ZELSYPEventArgs*) { clickSenders.push_back(sender); }

void TestDisc::SetThickness(const double& t)
{
    ++setterCalls;
    if (t == _thickness)
        return;
    _thickness = t;
    Announce("Thickness");
}

// ---- Adapters, as a class's generated introspection code writes them ----

namespace {

TestCircle* Circle(ZELBaseUnknown* o) { return static_cast<TestCircle*>(o); }

ZELBaseUnknown_var AdaptGetRadius(ZELBaseUnknown* o) { return ZELBoxingOfdouble::Box(Circle(o)->GetRadius()); }
void AdaptSetRadius(ZELBaseUnknown* o, const ZELBaseUnknown_var& v)
{
    double d;
    if (ZELBoxingOfdouble::Unbox(v, d) == 0)
        Circle(o)->SetRadius(d);
}
ZELBaseUnknown_var AdaptGetCenter(ZELBaseUnknown* o) { return ZELBoxingOfZELMathPoint2D::Box(Circle(o)->GetCenter()); }
void AdaptSetCenter(ZELBaseUnknown* o, const ZELBaseUnknown_var& v)
{
    ZELMathPoint2D p;
    if (ZELBoxingOfZELMathPoint2D::Unbox(v, p) == 0)
        Circle(o)->SetCenter(p);
}
ZELBaseUnknown_var AdaptGetArea(ZELBaseUnknown* o) { return ZELBoxingOfdouble::Box(Circle(o)->GetArea()); }
ZELBaseUnknown_var AdaptGetMaterial(ZELBaseUnknown* o) { return ZELBaseUnknown_var(Circle(o)->GetMaterial()); }
void AdaptSetMaterial(ZELBaseUnknown* o, const ZELBaseUnknown_var& v)
{
    if (!v) {
        Circle(o)->SetMaterial(nullptr);
        return;
    }
    if (auto* m = ZELSysDynamicCast<TestIMaterial>(v.get()))
        Circle(o)->SetMaterial(m);
}
int AdaptGetSegments(ZELBaseUnknown* o) { return Circle(o)->GetSegments(); }
void AdaptSetSegments(ZELBaseUnknown* o, const int& n) { Circle(o)->SetSegments(n); }
ZELUnicodeString AdaptGetLabel(ZELBaseUnknown* o) { return Circle(o)->GetLabel(); }

ZELSYPEventHandler* MakeOnClicked(ZELBaseUnknown* o)
{
    return ZELSYPMethodEventHandler<TestCircle>::Create(o, &TestCircle::OnClicked);
}

ZELBaseUnknown_var AdaptGetThickness(ZELBaseUnknown* o) { return ZELBoxingOfdouble::Box(static_cast<TestDisc*>(o)->GetThickness()); }
void AdaptSetThickness(ZELBaseUnknown* o, const ZELBaseUnknown_var& v)
{
    double d;
    if (ZELBoxingOfdouble::Unbox(v, d) == 0)
        static_cast<TestDisc*>(o)->SetThickness(d);
}

} // namespace

ZELBaseUnknown* TestCircle::CreateInstance() { return new TestCircle; }

ZELSYPMetaClassBuilder* TestCircle::CreateBuilder()
{
    static const ZELSYPPropertyRecord boxed[] = {
        {"Radius", "", "double", 0, "", 1, &AdaptGetRadius, &AdaptSetRadius, nullptr},
        {"Center", "", "ZELMathPoint2D", 0, "", 1, &AdaptGetCenter, &AdaptSetCenter, nullptr},
        {"Area", "", "double", 1, "", 1, &AdaptGetArea, nullptr, nullptr},
        {"Material", "", "TestIMaterial", 0, "", 0, &AdaptGetMaterial, &AdaptSetMaterial, nullptr},
    };
    static const ZELSYPPropertyRecord_int integers[] = {
        {"Segments", "", "int", 0, "", 1, &AdaptGetSegments, &AdaptSetSegments, nullptr},
    };
    static const ZELSYPPropertyRecord_ZELUnicodeString texts[] = {
        {"Label", "", "ZELUnicodeString", 1, "", 1, &AdaptGetLabel, nullptr, nullptr},
    };
    const ZELSYPEventHandlerRecord handlers[] = {
        {ZELUnicodeString("OnClicked"), ZELMetaObjectOf<ZELSYPEventArgs>(), &MakeOnClicked},
    };
    auto* b = new ZELSYPMetaClassBuilder;
    b->SetClassName("TestCircle");
    b->SetProperties(4, boxed);
    b->SetProperties_int(1, integers);
    b->SetProperties_ZELUnicodeString(1, texts);
    b->SetEventHandlers(1, handlers);
    b->CreateMetaClass(&TestCircle::CreateInstance, "TestShape");
    return b;
}

ZELSYPMetaClassBuilder* TestDisc::CreateBuilder()
{
    static const ZELSYPPropertyRecord boxed[] = {
        {"Thickness", "", "double", 0, "", 1, &AdaptGetThickness, &AdaptSetThickness, nullptr},
    };
    auto* b = new ZELSYPMetaClassBuilder;
    b->SetClassName("TestDisc");
    b->SetProperties(1, boxed);
    b->CreateMetaClass([]() -> ZELBaseUnknown* { return new TestDisc; }, "TestCircle");
    return b;
}

void EnsureTestTables()
{
    static const bool done = [] {
        // As a library registers its interfaces when it loads.
        TestIMaterial::MetaObject();
        ZELFillDictionary("TestCircleSYPMetaClassBuilder", &TestCircle::CreateBuilder);
        ZELSYPLoadMetaClass("TestCircle");
        delete TestDisc::CreateBuilder();
        return true;
    }();
    (void)done;
}
