// Builders, property tables and the class dictionary.
#include "TestShapes.h"

#include "ZELBoxing.h"
#include "ZELCheck.h"
#include "ZELClassDictionary.h"
#include "ZELSYPEventHandler.h"
#include "ZELSYPEventHandlerInfo.h"
#include "ZELSYPMetaClassBuilder.h"
#include "ZELSYPProperty.h"
#include "ZELTraceTestSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// These accessors do nothing and exist for their addresses. The tests here check how records are
// accepted, published and looked up, and none of them reads or writes a value through a property,
// so the results do not matter. A null in place of one of them is what makes a record unsound.
ZELBaseUnknown_var GetNothing(ZELBaseUnknown*) { return ZELBoxingOfdouble::Box(0.0); }
void SetNothing(ZELBaseUnknown*, const ZELBaseUnknown_var&) {}
int GetZero(ZELBaseUnknown*) { return 0; }
void SetZero(ZELBaseUnknown*, const int&) {}
ZELUnicodeString GetEmpty(ZELBaseUnknown*) { return {}; }
ZELSYPEventHandler* MakeNothing(ZELBaseUnknown*) { return nullptr; }

// Lists the names in a class's own table by index. Inherited properties are not among them, so a
// derived class shows just what it adds.
std::vector<std::string> Names(const ZELMetaClass* m)
{
    std::vector<std::string> names;
    for (int i = 0; i < m->GetPropertyCount(); ++i)
        names.push_back(m->GetProperty(i)->GetName());
    return names;
}

} // namespace

TEST(ZELSYPMetaClassBuilder, TheTableListsEveryPropertyWithItsTypeAndAccessInOrder)
{
    EnsureTestTables();
    const ZELMetaClass* m = TestCircle::MetaObject();
    ASSERT_TRUE(m->HasPropertyTable());
    struct Row
    {
        const char* name;
        const char* type;
        ZELSYPPropertyGroup group;
        ZELSYPValueType valueType;
        ZELSYPAccess access;
        int valueFlag;
    };
    // Boxed group first, then integers, then texts, each in its records' order.
    const Row expected[] = {
        {"Radius", "double", ZELSYPPropertyGroup::Boxed, ZELSYPValueType::Double, ZELSYPAccess::ReadWrite, 1},
        {"Center", "ZELMathPoint2D", ZELSYPPropertyGroup::Boxed, ZELSYPValueType::MathPoint2D, ZELSYPAccess::ReadWrite, 1},
        {"Area", "double", ZELSYPPropertyGroup::Boxed, ZELSYPValueType::Double, ZELSYPAccess::ReadOnly, 1},
        {"Material", "TestIMaterial", ZELSYPPropertyGroup::Boxed, ZELSYPValueType::Interface, ZELSYPAccess::ReadWrite, 0},
        {"Segments", "int", ZELSYPPropertyGroup::Int, ZELSYPValueType::Int, ZELSYPAccess::ReadWrite, 1},
        {"Label", "ZELUnicodeString", ZELSYPPropertyGroup::Text, ZELSYPValueType::UnicodeString, ZELSYPAccess::ReadOnly, 1},
    };
    // The count is asserted before the loop, so a table of the wrong size stops the test here
    // instead of producing a failure for each row.
    ASSERT_EQ(m->GetPropertyCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const Row& r = expected[i];
        const ZELSYPProperty* p = m->GetProperty(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetName(), r.name);
        EXPECT_EQ(p->GetTypeName(), r.type) << r.name;
        EXPECT_EQ(p->GetGroup(), r.group) << r.name;
        EXPECT_EQ(p->GetValueType(), r.valueType) << r.name;
        EXPECT_EQ(p->GetAccess(), r.access) << r.name;
        EXPECT_EQ(p->GetValueFlag(), r.valueFlag) << r.name;
        EXPECT_EQ(p->GetIndex(), i);
        // Index and owner belong together: the index counts within the owner's table and says
        // nothing about a derived class.
        EXPECT_EQ(p->GetOwner(), m);
        // The name lookup has to return the very descriptor that the index returns, not an equal
        // copy, as pointers are compared.
        EXPECT_EQ(m->FindProperty(r.name), p) << r.name;
    }
    // Indexes just past the end and below zero give null, so a caller may probe without checking
    // the count first.
    EXPECT_EQ(m->GetProperty(6), nullptr);
    EXPECT_EQ(m->GetProperty(-1), nullptr);
    EXPECT_EQ(m->FindProperty("radius"), nullptr); // names are exact

    ASSERT_EQ(m->GetEventHandlerCount(), 1);
    EXPECT_EQ(m->GetEventHandler(0)->GetName(), "OnClicked");
    EXPECT_EQ(m->GetEventHandler(0)->GetArgumentClass(), ZELMetaObjectOf<ZELSYPEventArgs>());
    EXPECT_EQ(m->FindEventHandler("OnClicked"), m->GetEventHandler(0));
}

TEST(ZELSYPMetaClassBuilder, ADerivedClassFindsItsBasesPropertiesAfterItsOwn)
{
    EnsureTestTables();
    const ZELMetaClass* disc = TestDisc::MetaObject();
    EXPECT_EQ(Names(disc), std::vector<std::string>{"Thickness"});
    EXPECT_EQ(disc->FindProperty("Thickness")->GetOwner(), disc);
    // The lookup goes on to the base and returns the base's own descriptor. Its owner is therefore
    // TestCircle and its index is 0 there, although index 0 of the disc's own table is Thickness.
    EXPECT_EQ(disc->FindProperty("Radius"), TestCircle::MetaObject()->FindProperty("Radius"));
    EXPECT_EQ(disc->FindEventHandler("OnClicked"), TestCircle::MetaObject()->GetEventHandler(0));
    // The search runs from a class towards its bases and not the other way, so what the disc adds
    // stays unknown to the circle.
    EXPECT_EQ(TestCircle::MetaObject()->FindProperty("Thickness"), nullptr);
    EXPECT_EQ(TestShape::MetaObject()->FindProperty("Radius"), nullptr);
}

TEST(ZELSYPMetaClassBuilder, BuildingAgainKeepsTheFirstTableAndItsDescriptors)
{
    EnsureTestTables();
    // Taken before the second build, because the point is that descriptors handed out earlier stay
    // valid and are still the ones found by name.
    const ZELSYPProperty* radius = TestCircle::MetaObject()->FindProperty("Radius");
    // The caller owns the builder that CreateBuilder returns. The meta-class is not part of it and
    // is used after other builders are gone.
    std::unique_ptr<ZELSYPMetaClassBuilder> again(TestCircle::CreateBuilder());
    EXPECT_EQ(again->GetMetaClass(), TestCircle::MetaObject());
    EXPECT_EQ(TestCircle::MetaObject()->FindProperty("Radius"), radius);
    EXPECT_EQ(TestCircle::MetaObject()->GetPropertyCount(), 6);
}

TEST(ZELSYPMetaClassBuilder, UnsoundRecordsAreRefusedWholeAndReported)
{
    // A sound record that the rows combine with unsound ones. The number after the type name is
    // the access: 0 asks for read-write, 1 for read-only.
    const ZELSYPPropertyRecord good = {"Good", "", "double", 0, "", 1, &GetNothing, &SetNothing, nullptr};
    struct Row
    {
        const char* name;
        std::vector<ZELSYPPropertyRecord> boxed;
        std::vector<ZELSYPPropertyRecord_int> integers;
        const char* reportFragment;
    };
    // A row has one fault, so its report can have only one cause. Where "good" stands in front of
    // a broken record, the row also shows that a sound record does not save the call.
    const Row rows[] = {
        {"null name", {good, {nullptr, "", "double", 0, "", 1, &GetNothing, nullptr, nullptr}}, {}, "needs a name"},
        {"empty name", {good, {"", "", "double", 0, "", 1, &GetNothing, nullptr, nullptr}}, {}, "needs a name"},
        {"twice in a group", {good, good}, {}, "used twice: Good"},
        {"twice across groups", {}, {{"Good", "", "int", 0, "", 1, &GetZero, &SetZero, nullptr}}, "used twice: Good"},
        {"no getter", {good, {"Other", "", "double", 0, "", 1, nullptr, &SetNothing, nullptr}}, {}, "needs a getter"},
        {"no type", {good, {"Other", "", nullptr, 0, "", 1, &GetNothing, nullptr, nullptr}}, {}, "needs a type name"},
        {"wrong type for the group", {}, {{"Count", "", "double", 0, "", 1, &GetZero, &SetZero, nullptr}},
         "does not suit the group: Count is double"},
    };
    for (const Row& r : rows) {
        ZELTraceTestSink sink;
        ZELSYPMetaClassBuilder b;
        b.SetClassName("TestRefused");
        // The boxed group already holds "Good" for the cross-group row; other rows replace it.
        ASSERT_EQ(b.SetProperties(1, &good), S_OK);
        // Counted after the sound call above, so that the difference covers only the call under
        // test.
        const long reports = ZELGetCheckReportCount();
        HRESULT rc = S_OK;
        // A row fills one of the two lists. An empty boxed list sends the row to the integer
        // group, where "Good" clashes with the boxed record set above.
        if (!r.boxed.empty())
            rc = b.SetProperties(static_cast<int>(r.boxed.size()), r.boxed.data());
        else
            rc = b.SetProperties_int(static_cast<int>(r.integers.size()), r.integers.data());
        EXPECT_EQ(rc, E_INVALIDARG) << r.name;
        // One refused call gives exactly one report, even if several records were passed.
        EXPECT_EQ(ZELGetCheckReportCount(), reports + 1) << r.name;
        EXPECT_TRUE(sink.Contains(r.reportFragment, "ZELHost")) << r.name;
    }
}

TEST(ZELSYPMetaClassBuilder, ARefusedCallLeavesTheGroupAsItWas)
{
    const ZELSYPPropertyRecord first[] = {{"Kept", "", "double", 0, "", 1, &GetNothing, &SetNothing, nullptr}};
    const ZELSYPPropertyRecord bad[] = {{"Fine", "", "double", 0, "", 1, &GetNothing, &SetNothing, nullptr},
                                        {"Broken", "", "double", 0, "", 1, nullptr, nullptr, nullptr}};
    ZELSYPMetaClassBuilder b;
    b.SetClassName("TestKeptGroup");
    ASSERT_EQ(b.SetProperties(1, first), S_OK);
    // "Fine" is sound by itself, but it comes in the same call as "Broken", so neither is taken.
    EXPECT_EQ(b.SetProperties(2, bad), E_INVALIDARG);
    EXPECT_EQ(b.SetProperties(-1, first), E_INVALIDARG);
    // A null array is refused for a count of 3, while a count of 0 allows it because there is no
    // record to read.
    EXPECT_EQ(b.SetProperties(3, nullptr), E_INVALIDARG);
    // A successful call replaces the group's records instead of adding to them, so this empties
    // the group. If calls added up, setting "Kept" again would be refused as a name used twice.
    EXPECT_EQ(b.SetProperties(0, nullptr), S_OK); // an empty group is fine...
    ASSERT_EQ(b.SetProperties(1, first), S_OK);   // ...and this puts "Kept" back
    const ZELMetaClass* m = b.CreateMetaClass(nullptr, "");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Names(m), std::vector<std::string>{"Kept"});
    EXPECT_EQ(m->GetBase(), nullptr);
}

TEST(ZELSYPMetaClassBuilder, AccessSaysWhatAWriteWillDo)
{
    // A read-write record without a setter cannot be written: it is published read-only.
    // A read-only record's setter is never called.
    const ZELSYPPropertyRecord boxed[] = {
        {"NoSetter", "", "double", 0, "", 1, &GetNothing, nullptr, nullptr},
        {"ReadOnlyWithSetter", "", "double", 1, "", 1, &GetNothing, &SetNothing, nullptr},
    };
    // The null type name is fine here although the boxed group refuses it. A text property can
    // only be a ZELUnicodeString, whereas boxed values may be doubles, points or interfaces, so
    // there the record has to say which.
    const ZELSYPPropertyRecord_ZELUnicodeString texts[] = {{"Text", "", nullptr, 1, "", 1, &GetEmpty, nullptr, nullptr}};
    ZELSYPMetaClassBuilder b;
    b.SetClassName("TestAccess");
    ASSERT_EQ(b.SetProperties(2, boxed), S_OK);
    ASSERT_EQ(b.SetProperties_ZELUnicodeString(1, texts), S_OK);
    const ZELMetaClass* m = b.CreateMetaClass(nullptr, "TestShape");
    // The record asked for read-write with 0, but the missing setter decides. Code that checks
    // IsReadOnly first will not attempt a write that cannot work.
    EXPECT_TRUE(m->FindProperty("NoSetter")->IsReadOnly());
    EXPECT_TRUE(m->FindProperty("ReadOnlyWithSetter")->IsReadOnly());
    EXPECT_EQ(m->FindProperty("Text")->GetTypeName(), "ZELUnicodeString"); // the group's type
}

TEST(ZELSYPMetaClassBuilder, EventHandlersNeedANameAndAFactory)
{
    // Both records have a name and a factory, so the repeated name is the only reason for refusal.
    const ZELSYPEventHandlerRecord twice[] = {{ZELUnicodeString("On"), nullptr, &MakeNothing},
                                              {ZELUnicodeString("On"), nullptr, &MakeNothing}};
    const ZELSYPEventHandlerRecord unnamed[] = {{ZELUnicodeString(""), nullptr, &MakeNothing}};
    const ZELSYPEventHandlerRecord noFactory[] = {{ZELUnicodeString("On"), nullptr, nullptr}};
    const ZELSYPEventHandlerRecord good[] = {{ZELUnicodeString("On"), nullptr, &MakeNothing}};
    ZELSYPMetaClassBuilder b;
    b.SetClassName("TestHandlers");
    EXPECT_EQ(b.SetEventHandlers(2, twice), E_INVALIDARG);
    EXPECT_EQ(b.SetEventHandlers(1, unnamed), E_INVALIDARG);
    EXPECT_EQ(b.SetEventHandlers(1, noFactory), E_INVALIDARG);
    // The three refused calls leave the builder usable: the same builder accepts this record, and
    // the finished class has exactly one handler.
    EXPECT_EQ(b.SetEventHandlers(1, good), S_OK);
    const ZELMetaClass* m = b.CreateMetaClass(nullptr, "");
    ASSERT_EQ(m->GetEventHandlerCount(), 1);
    // No argument class given: the handler takes the event arguments of every event.
    EXPECT_EQ(m->GetEventHandler(0)->GetArgumentClass(), ZELMetaObjectOf<ZELSYPEventArgs>());
}

TEST(ZELSYPMetaClassBuilder, ABuilderWithoutClassNameMakesNothing)
{
    ZELSYPMetaClassBuilder b;
    const long reports = ZELGetCheckReportCount();
    EXPECT_EQ(b.CreateMetaClass(nullptr, "TestShape"), nullptr);
    b.SetClassName("TestSelfBase");
    // A class cannot be its own base. Lookups that walk from a class to its bases would never come
    // to an end.
    EXPECT_EQ(b.CreateMetaClass(nullptr, "TestSelfBase"), nullptr);
    // One report for the missing class name and one for the class that names itself as base.
    EXPECT_EQ(ZELGetCheckReportCount(), reports + 2);
}

TEST(ZELClassDictionary, ObjectsAreMadeByClassNameThroughTheEnteredBuilder)
{
    EnsureTestTables();
    // The key is the class name followed by "SYPMetaClassBuilder", and the entry is the address of
    // the function that creates the builder.
    EXPECT_EQ(ZELQueryDictionary("TestCircleSYPMetaClassBuilder"), &TestCircle::CreateBuilder);
    // Loading by name yields the same meta-class object the class itself uses, so comparing
    // meta-class pointers stays meaningful.
    EXPECT_EQ(ZELSYPLoadMetaClass("TestCircle"), TestCircle::MetaObject());

    // ZELSYPCreateObject returns a reference that the caller owns. Adopt takes it over without
    // adding another, which is why the count below is 1 and the object goes away with "made".
    ZELRef<ZELBaseUnknown> made = ZELRef<ZELBaseUnknown>::Adopt(ZELSYPCreateObject("TestCircle"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetMetaObject(), TestCircle::MetaObject());
    EXPECT_EQ(made->GetRefCount(), 1u);

    EXPECT_EQ(ZELSYPCreateObject("TestStranger"), nullptr); // a meta-class without table or builder
    EXPECT_EQ(ZELSYPCreateObject("NoSuchClassAnywhere"), nullptr);
    EXPECT_EQ(ZELSYPCreateObject(""), nullptr);
}

TEST(ZELClassDictionary, AFactoryThatMakesAnotherClassMakesNothing)
{
    ZELSYPMetaClassBuilder b;
    b.SetClassName("TestLiar");
    // The class is published as TestLiar, but its factory returns a TestCircle. CreateInstance has
    // to notice the difference, drop the object and report it, or callers would get an object that
    // is not of the class they asked for.
    const ZELMetaClass* m = b.CreateMetaClass([]() -> ZELBaseUnknown* { return new TestCircle; }, "TestShape");
    const long reports = ZELGetCheckReportCount();
    EXPECT_EQ(m->CreateInstance(), nullptr); // ASan: the circle was released
    EXPECT_EQ(ZELGetCheckReportCount(), reports + 1);
}

TEST(ZELClassDictionary, AnEntryIsNeverReplaced)
{
    EnsureTestTables();
    // Entering the same function under the same name again changes nothing and is a success code,
    // unlike the conflicting entry below.
    EXPECT_EQ(ZELFillDictionary("TestCircleSYPMetaClassBuilder", &TestCircle::CreateBuilder), S_FALSE);
    const long reports = ZELGetCheckReportCount();
    // A different function under a name already taken is an error, and the first entry stays in
    // force. Otherwise the order of registration would decide which class a name creates.
    EXPECT_EQ(ZELFillDictionary("TestCircleSYPMetaClassBuilder", &TestDisc::CreateBuilder), E_INVALIDARG);
    EXPECT_EQ(ZELQueryDictionary("TestCircleSYPMetaClassBuilder"), &TestCircle::CreateBuilder);
    EXPECT_EQ(ZELFillDictionary(nullptr, &TestDisc::CreateBuilder), E_INVALIDARG);
    EXPECT_EQ(ZELFillDictionary("TestNothing", nullptr), E_INVALIDARG);
    // One report for each refusal: the conflicting function, the null name and the null function.
    EXPECT_EQ(ZELGetCheckReportCount(), reports + 3);
    EXPECT_EQ(ZELQueryDictionary("TestNothing"), nullptr);
}
