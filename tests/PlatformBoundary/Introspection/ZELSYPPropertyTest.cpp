// Reading and writing properties by name, and boxing.
#include "TestShapes.h"

#include "ZELBoxing.h"
#include "ZELSYPProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// googletest builds a new fixture for each test, so every test starts with its own circle and a
// setter count of zero. object() only lends the circle as the base type that the by-name functions
// take; the reference stays with the fixture.
class PropertyTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestTables(); }
    ZELRef<TestCircle> circle = MakeTest<TestCircle>();
    ZELBaseUnknown* object() { return circle.get(); }
};

} // namespace

TEST(ZELBoxing, ValuesComeBackAsTheyWentIn)
{
    double d = 0;
    EXPECT_EQ(ZELBoxingOfdouble::Unbox(ZELBoxingOfdouble::Box(-2.5e-300), d), 0);
    EXPECT_EQ(d, -2.5e-300);
    int i = 0;
    EXPECT_EQ(ZELBoxingOfint::Unbox(ZELBoxingOfint::Box(std::numeric_limits<int>::min()), i), 0);
    EXPECT_EQ(i, std::numeric_limits<int>::min());
    ZELUnicodeString s;
    EXPECT_EQ(ZELBoxingOfZELUnicodeString::Unbox(ZELBoxingOfZELUnicodeString::Box("é 5"), s), 0);
    EXPECT_EQ(s, "é 5");
    ZELMathPoint2D p;
    EXPECT_EQ(ZELBoxingOfZELMathPoint2D::Unbox(ZELBoxingOfZELMathPoint2D::Box({1.5, -3}), p), 0);
    EXPECT_EQ(p, ZELMathPoint2D(1.5, -3));
    // A NaN is unequal even to itself, so the value is checked with isnan; d still held -2.5e-300,
    // which shows that Unbox wrote it.
    EXPECT_EQ(ZELBoxingOfdouble::Unbox(ZELBoxingOfdouble::Box(std::nan("")), d), 0);
    EXPECT_TRUE(std::isnan(d));
}

TEST(ZELBoxing, ABoxOfAnotherTypeOrNoBoxLeavesTheValue)
{
    // A marker that no box here holds: it must survive the three refused calls below and is
    // checked once after them.
    double d = 7;
    EXPECT_EQ(ZELBoxingOfdouble::Unbox(ZELBoxingOfint::Box(3), d), ZELBoxingWrongType); // no conversion
    EXPECT_EQ(ZELBoxingOfdouble::Unbox(ZELBaseUnknown_var(), d), ZELBoxingEmpty);
    ZELRef<TestStranger> stranger = MakeTest<TestStranger>();
    // An object that is no box at all counts as a wrong type; the empty result is for an empty
    // handle.
    EXPECT_EQ(ZELBoxingOfdouble::Unbox(stranger.get(), d), ZELBoxingWrongType);
    EXPECT_EQ(d, 7);
    EXPECT_TRUE(ZELBoxingOfdouble::IsBox(ZELBoxingOfdouble::Box(1).get()));
    EXPECT_STREQ(ZELBoxingOfdouble::Box(1)->GetMetaObject()->GetName(), "ZELBoxingOfdouble");
}

TEST_F(PropertyTest, ReadsGoThroughTheGettersByName)
{
    circle->SetRadius(2);
    circle->SetCenter({1, 2});
    circle->SetSegments(8);
    double radius = 0, area = 0;
    ZELMathPoint2D center;
    int segments = 0;
    ZELUnicodeString label;
    EXPECT_EQ(ZELSYPGetProperty(object(), "Radius", radius), S_OK);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Area", area), S_OK);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Center", center), S_OK);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Segments", segments), S_OK);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Label", label), S_OK);
    EXPECT_EQ(radius, 2);
    // Exactly 12 for radius 2, where pi times 4 would be about 12.57: the test shape's area is a
    // plain number that can be compared without a tolerance.
    EXPECT_EQ(area, 12);
    EXPECT_EQ(center, ZELMathPoint2D(1, 2));
    EXPECT_EQ(segments, 8);
    EXPECT_EQ(label, "circle 8");

    // The handle form reads every group, integers and texts boxed.
    ZELBaseUnknown_var v;
    EXPECT_EQ(ZELSYPGetProperty(object(), "Segments", v), S_OK);
    EXPECT_EQ(ZELBoxingOfint::Unbox(v, segments), 0);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Label", v), S_OK);
    EXPECT_EQ(ZELBoxingOfZELUnicodeString::Unbox(v, label), 0);
}

TEST_F(PropertyTest, WritesGoThroughTheSettersByName)
{
    // The literal's type picks the overload: 4.5 is a double, but a 4 here would be an int and be
    // refused.
    EXPECT_EQ(ZELSYPSetProperty(object(), "Radius", 4.5), S_OK);
    EXPECT_EQ(ZELSYPSetProperty(object(), "Center", ZELMathPoint2D(-1, 3)), S_OK);
    EXPECT_EQ(ZELSYPSetProperty(object(), "Segments", 32), S_OK);
    EXPECT_EQ(ZELSYPSetProperty(object(), "Segments", ZELBoxingOfint::Box(12)), S_OK);
    EXPECT_EQ(circle->GetRadius(), 4.5);
    EXPECT_EQ(circle->GetCenter(), ZELMathPoint2D(-1, 3));
    EXPECT_EQ(circle->GetSegments(), 12);
    // Radius, Center and two writes of Segments: one setter call for each write, boxed or not.
    EXPECT_EQ(circle->setterCalls, 4);
}

TEST_F(PropertyTest, TheWrongTypeIsRefusedAndNothingIsCalled)
{
    struct Row
    {
        const char* name;
        // A lambda without captures converts to this plain function pointer; the object comes in
        // as an argument so that each row can act on its own circle.
        HRESULT (*write)(ZELBaseUnknown*);
        HRESULT expected;
    };
    // No numeric conversion is made in either direction, so 3 is refused for Radius though a
    // double could hold it. The read-only rows pass values of the right type, so that being
    // read-only is the only reason left to refuse them.
    const Row rows[] = {
        {"int into a double", [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Radius", 3); }, ZEL_E_TYPEMISMATCH},
        {"double into an int", [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Segments", 3.0); }, ZEL_E_TYPEMISMATCH},
        {"point into a double",
         [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Radius", ZELMathPoint2D(1, 1)); }, ZEL_E_TYPEMISMATCH},
        {"box of int into a double",
         [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Radius", ZELBoxingOfint::Box(3)); }, ZEL_E_TYPEMISMATCH},
        {"empty box into a double",
         [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Radius", ZELBaseUnknown_var()); }, ZEL_E_TYPEMISMATCH},
        {"box of double into an int",
         [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Segments", ZELBoxingOfdouble::Box(3)); }, ZEL_E_TYPEMISMATCH},
        {"a box for an interface",
         [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Material", ZELBoxingOfdouble::Box(3)); }, ZEL_E_TYPEMISMATCH},
        {"an object of another interface",
         [](ZELBaseUnknown* o) {
             ZELRef<TestStranger> s = MakeTest<TestStranger>();
             return ZELSYPSetProperty(o, "Material", ZELBaseUnknown_var(s.get()));
         },
         ZEL_E_TYPEMISMATCH},
        {"a read-only double", [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Area", 3.0); }, ZEL_E_READONLY},
        {"a read-only text", [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Label", ZELUnicodeString("x")); },
         ZEL_E_READONLY},
        {"an unknown name", [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "Diameter", 3.0); }, ZEL_E_UNKNOWNPROPERTY},
        {"a name of another case", [](ZELBaseUnknown* o) { return ZELSYPSetProperty(o, "radius", 3.0); },
         ZEL_E_UNKNOWNPROPERTY},
        {"no object", [](ZELBaseUnknown*) { return ZELSYPSetProperty(nullptr, "Radius", 3.0); }, E_INVALIDARG},
    };
    for (const Row& r : rows) {
        // A fresh circle for each row, so a setter call or a changed value can only come from that
        // row. Radius 1 and 16 segments are what a new circle starts with, and the rows try other
        // values.
        ZELRef<TestCircle> c = MakeTest<TestCircle>();
        EXPECT_EQ(r.write(c.get()), r.expected) << r.name;
        EXPECT_EQ(c->setterCalls, 0) << r.name;
        EXPECT_EQ(c->GetRadius(), 1.0) << r.name;
        EXPECT_EQ(c->GetSegments(), 16) << r.name;
    }

    // 5 is neither the circle's radius of 1 nor its 16 segments, so a refused read that still
    // wrote its output would be noticed.
    double d = 5;
    int i = 5;
    ZELMathPoint2D p(5, 5);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Segments", d), ZEL_E_TYPEMISMATCH);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Radius", i), ZEL_E_TYPEMISMATCH);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Radius", p), ZEL_E_TYPEMISMATCH);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Material", d), ZEL_E_TYPEMISMATCH);
    EXPECT_EQ(ZELSYPGetProperty(object(), "Nothing", d), ZEL_E_UNKNOWNPROPERTY);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(p, ZELMathPoint2D(5, 5));
}

TEST_F(PropertyTest, AnInterfacePropertyTakesItsInterfaceOrNothing)
{
    ZELRef<TestMaterial> material = MakeTest<TestMaterial>();
    EXPECT_EQ(ZELSYPSetProperty(object(), "Material", ZELBaseUnknown_var(material.get())), S_OK);
    EXPECT_EQ(circle->GetMaterial(), material.get());
    ZELBaseUnknown_var read;
    EXPECT_EQ(ZELSYPGetProperty(object(), "Material", read), S_OK);
    EXPECT_EQ(read.get(), material.get());
    // An empty handle clears an interface property, while the same handle is a type mismatch for a
    // double.
    EXPECT_EQ(ZELSYPSetProperty(object(), "Material", ZELBaseUnknown_var()), S_OK);
    EXPECT_EQ(circle->GetMaterial(), nullptr);
}

TEST_F(PropertyTest, ADescriptorServesObjectsOfItsClassOnly)
{
    // The descriptor is taken from the class and used directly, so the check that an object
    // belongs to that class falls to Get and Set themselves.
    const ZELSYPProperty* radius = TestCircle::MetaObject()->FindProperty("Radius");
    ZELRef<TestDisc> disc = MakeTest<TestDisc>();
    ZELRef<TestStranger> stranger = MakeTest<TestStranger>();
    EXPECT_EQ(radius->Set(disc.get(), 2.0), S_OK); // a derived class's object
    EXPECT_EQ(disc->GetRadius(), 2.0);
    double d = 0;
    EXPECT_EQ(radius->Get(stranger.get(), d), E_INVALIDARG);
    EXPECT_EQ(radius->Set(stranger.get(), 2.0), E_INVALIDARG);
    EXPECT_EQ(radius->Get(nullptr, d), E_INVALIDARG);

    // By name, a derived object reaches its own and its bases' properties.
    EXPECT_EQ(ZELSYPSetProperty(disc.get(), "Thickness", 0.5), S_OK);
    EXPECT_EQ(ZELSYPGetProperty(disc.get(), "Radius", d), S_OK);
    EXPECT_EQ(d, 2.0);
    // By name the search starts from the object's own class, so the stranger has no such property;
    // the descriptor above, already found, reports E_INVALIDARG for the same object.
    EXPECT_EQ(ZELSYPGetProperty(stranger.get(), "Radius", d), ZEL_E_UNKNOWNPROPERTY);
}
