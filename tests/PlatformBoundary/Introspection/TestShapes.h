#pragma once
// A small class family for the introspection tests, three levels under ZELBaseUnknown:
//
//     TestShape            announces through its own adapter
//       TestCircle         "Radius" (double), "Center" (point), "Area" (double, read-only),
//                          "Segments" (int), "Label" (text, read-only), "Material"
//                          (interface TestIMaterial); handler "OnClicked"
//         TestDisc         "Thickness" (double)
//     TestIMaterial        an interface for the interface-typed property
//       TestMaterial
//     TestStranger         a class of its own, with a meta-class and no table
//
// Every setter stores, counts the call and announces the property when it changed.
#include "ZELBaseUnknown.h"
#include "ZELISYPIntrospectable.h"
#include "ZELMathPoint2D.h"
#include "ZELMetaClass.h"
#include "ZELSYPEventArgs.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELUnicodeString.h"

#include <string>
#include <vector>

class ZELSYPMetaClassBuilder;

class TestShape : public ZELBaseUnknown, public ZELISYPIntrospectable
{
    ZEL_DECLARE_META_CLASS(TestShape)

public:
    TestShape();
    ZELBaseUnknown* GetIntrospectableImpl() const override { return _adapter.get(); }
    ZELSYPIntrospectableAdapter* GetAdapter() const { return _adapter.get(); }
    // Replaces the implementation behind the interface (for the "bad implementation" case).
    void SetImpl(ZELBaseUnknown* impl) { _impl = impl; }

protected:
    ~TestShape() override;
    void Announce(const char* property);

private:
    ZELRef<ZELSYPIntrospectableAdapter> _adapter;
    ZELBaseUnknown* _impl = nullptr;
};

class TestIMaterial : public ZELBaseUnknown
{
    ZEL_DECLARE_META_CLASS(TestIMaterial)

protected:
    ~TestIMaterial() override = default;
};

class TestMaterial : public TestIMaterial
{
    ZEL_DECLARE_META_CLASS(TestMaterial)

protected:
    ~TestMaterial() override = default;
};

class TestCircle : public TestShape
{
    ZEL_DECLARE_META_CLASS(TestCircle)

public:
    double GetRadius() const { return _radius; }
    void SetRadius(const double& r);
    ZELMathPoint2D GetCenter() const { return _center; }
    void SetCenter(const ZELMathPoint2D& c);
    double GetArea() const { return 3.0 * _radius * _radius; }
    int GetSegments() const { return _segments; }
    void SetSegments(const int& n);
    ZELUnicodeString GetLabel() const { return ZELUnicodeString("circle " + std::to_string(_segments)); }
    TestIMaterial* GetMaterial() const { return _material.get(); }
    void SetMaterial(TestIMaterial* m);

    void OnClicked(ZELBaseUnknown* sender, ZELSYPEventArgs* arguments);

    int setterCalls = 0;
    std::vector<ZELBaseUnknown*> clickSenders;

    // The builder of this class, entered in the dictionary as "TestCircleSYPMetaClassBuilder".
    static ZELSYPMetaClassBuilder* CreateBuilder();
    static ZELBaseUnknown* CreateInstance();

protected:
    ~TestCircle() override = default;

private:
    double _radius = 1.0;
    ZELMathPoint2D _center;
    int _segments = 16;
    ZELRef<TestIMaterial> _material;
};

class TestDisc : public TestCircle
{
    ZEL_DECLARE_META_CLASS(TestDisc)

public:
    double GetThickness() const { return _thickness; }
    void SetThickness(const double& t);
    static ZELSYPMetaClassBuilder* CreateBuilder();

protected:
    ~TestDisc() override = default;

private:
    double _thickness = 0.1;
};

class TestStranger : public ZELBaseUnknown
{
    ZEL_DECLARE_META_CLASS(TestStranger)

protected:
    ~TestStranger() override = default;
};

// The two tables, built once per process (through the dictionary for TestCircle).
void EnsureTestTables();

template <class T>
ZELRef<T> MakeTest()
{
    return ZELRef<T>::Adopt(new T);
}
