// Meta-class registration, the class chain and dynamic casts.
#include "TestShapes.h"

#include "ZELCheck.h"
#include "ZELMetaClass.h"
#include "ZELNotification.h"
#include "ZELSYPEventArgs.h"
#include "ZELSYPMetaClassBuilder.h"
#include "ZELTraceTestSink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Stands for a class of the widget framework: a chain of name-and-base records.
struct TestClassInfo
{
    const char* name;
    const TestClassInfo* base;
};

class TestChainWidget : public ZELBaseUnknown
{
public:
    static const TestClassInfo* ClassInfo()
    {
        static const TestClassInfo info{"TestChainWidget", nullptr};
        return &info;
    }

protected:
    ~TestChainWidget() override = default;
};

class TestChainSlider : public TestChainWidget
{
public:
    static const TestClassInfo* ClassInfo()
    {
        static const TestClassInfo info{"TestChainSlider", TestChainWidget::ClassInfo()};
        return &info;
    }

protected:
    ~TestChainSlider() override = default;
};

// A class of the library on a widget base: its own meta-class, on the chain's.
class TestChainTweak : public TestChainSlider
{
    ZEL_DECLARE_META_CLASS(TestChainTweak)

protected:
    ~TestChainTweak() override = default;
};

ZEL_IMPLEMENT_META_CLASS(TestChainTweak, TestChainSlider)

// A notification class of the core's kind: no meta-class of its own.
ZEL_DECLARE_NOTIFICATION(TestPlainArgs, ZELSYPEventArgs);

} // namespace

TEST(ZELMetaClass, RegistrationRecordsTheClassAsTheLibraryGivesIt)
{
    const ZELMetaClass* m = TestCircle::MetaObject();
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->GetName(), "TestCircle");
    EXPECT_EQ(m->GetType(), 1);
    EXPECT_EQ(m->GetBase(), TestShape::MetaObject());
    EXPECT_STREQ(m->GetLateType(), "ZELNull");
    EXPECT_STREQ(m->GetFramework(), "RenderingBase");
    EXPECT_EQ(m->GetObjectSize(), sizeof(TestCircle));
    EXPECT_TRUE(m->IsDefined());
    // Made once: every operation returns the same object, and so does a lookup by name.
    EXPECT_EQ(TestCircle::MetaObject(), m);
    EXPECT_EQ(QueryMetaObject("TestCircle"), m);
    EXPECT_EQ(QueryMetaObject("NoSuchClassAnywhere"), nullptr);
    EXPECT_EQ(QueryMetaObject(static_cast<const char*>(nullptr)), nullptr);
}

TEST(ZELMetaClass, OperationsOfAnObjectFollowItsMostDerivedClass)
{
    ZELRef<TestDisc> disc = MakeTest<TestDisc>();
    const TestShape* asShape = disc.get();
    EXPECT_STREQ(asShape->IsA(), "TestDisc");
    EXPECT_STREQ(TestDisc::ClassName(), "TestDisc");
    EXPECT_EQ(asShape->GetMetaObject(), TestDisc::MetaObject());
    EXPECT_EQ(static_cast<const ZELBaseUnknown*>(asShape)->GetMetaObject(), TestDisc::MetaObject());
    EXPECT_EQ(TestDisc::CreateItself(), nullptr);
    EXPECT_EQ(TestDisc::ClassId(), TestDisc::MetaObject()->GetClassId());
}

TEST(ZELMetaClass, ClassIdsAreDistinct)
{
    const std::set<int> ids = {TestShape::ClassId(), TestCircle::ClassId(), TestDisc::ClassId(),
                               TestStranger::ClassId(), ZELMetaObjectOf<ZELBaseUnknown>()->GetClassId()};
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(ZELMetaClass, IsAKindOfWalksTheWholeChainAndNothingElse)
{
    ZELRef<TestDisc> disc = MakeTest<TestDisc>();
    ZELRef<TestCircle> circle = MakeTest<TestCircle>();
    struct Row
    {
        const TestShape* object;
        const char* className;
        bool expected;
    };
    const Row rows[] = {
        {disc.get(), "TestDisc", true},        {disc.get(), "TestCircle", true},
        {disc.get(), "TestShape", true},       {disc.get(), "ZELBaseUnknown", true},
        {circle.get(), "TestDisc", false},     {circle.get(), "TestCircle", true},
        {circle.get(), "TestStranger", false}, {circle.get(), "", false},
        {circle.get(), nullptr, false},        {circle.get(), "TestCircl", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.object->IsAKindOf(r.className), r.expected)
            << r.object->IsA() << " kind of " << (r.className ? r.className : "(null)");

    EXPECT_TRUE(TestDisc::MetaObject()->IsAKindOf(TestShape::MetaObject()));
    EXPECT_FALSE(TestShape::MetaObject()->IsAKindOf(TestDisc::MetaObject()));
    EXPECT_FALSE(TestDisc::MetaObject()->IsAKindOf(static_cast<const ZELMetaClass*>(nullptr)));
}

TEST(ZELMetaClass, DynamicCastAcceptsTheClassAndItsDescendantsOnly)
{
    ZELRef<TestDisc> disc = MakeTest<TestDisc>();
    ZELRef<TestCircle> circle = MakeTest<TestCircle>();
    ZELRef<TestStranger> stranger = MakeTest<TestStranger>();
    ZELRef<TestPlainArgs> plainArgs = MakeTest<TestPlainArgs>();
    ZELRef<TestChainSlider> slider = MakeTest<TestChainSlider>();
    struct Row
    {
        const char* name;
        const ZELMetaClass* target;
        ZELBaseUnknown* object;
        bool expected;
    };
    const Row rows[] = {
        {"derived to middle", TestCircle::MetaObject(), disc.get(), true},
        {"to its own class", TestCircle::MetaObject(), circle.get(), true},
        {"base to derived", TestDisc::MetaObject(), circle.get(), false},
        {"unrelated", TestCircle::MetaObject(), stranger.get(), false},
        {"to the root", ZELMetaObjectOf<ZELBaseUnknown>(), stranger.get(), true},
        {"null object", TestCircle::MetaObject(), nullptr, false},
        {"null meta-object", nullptr, circle.get(), false},
        // Core classes without a meta-class of their own are told by their C++ class.
        {"core notification to its base", ZELMetaObjectOf<ZELSYPEventArgs>(), plainArgs.get(), true},
        {"core notification to the notification base", ZELMetaObjectOf<ZELNotification>(), plainArgs.get(), true},
        {"shape is no event arguments", ZELMetaObjectOf<ZELSYPEventArgs>(), circle.get(), false},
        // Classes known by a chain of records get meta-objects for the whole chain.
        {"chain class to itself", ZELMetaObjectOf<TestChainSlider>(), slider.get(), true},
        {"chain class to its base", ZELMetaObjectOf<TestChainWidget>(), slider.get(), true},
        {"chain base to the derived", ZELMetaObjectOf<TestChainSlider>(), stranger.get(), false},
    };
    for (const Row& r : rows) {
        ZELBaseUnknown* result = ZELSysDynamicCast(r.target, r.object);
        EXPECT_EQ(result, r.expected ? r.object : nullptr) << r.name;
    }
    EXPECT_EQ(ZELSysDynamicCast<TestCircle>(disc.get()), disc.get());
    EXPECT_EQ(ZELSysDynamicCast<TestDisc>(circle.get()), nullptr);
}

TEST(ZELMetaClass, ChainRecordsBecomeOneMetaObjectPerClass)
{
    const ZELMetaClass* slider = ZELMetaObjectOf<TestChainSlider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_STREQ(slider->GetName(), "TestChainSlider");
    ASSERT_NE(slider->GetBase(), nullptr);
    EXPECT_STREQ(slider->GetBase()->GetName(), "TestChainWidget");
    EXPECT_EQ(slider->GetBase()->GetBase(), ZELMetaObjectOf<ZELBaseUnknown>());
    EXPECT_EQ(QueryMetaObject("TestChainWidget"), ZELMetaObjectOf<TestChainWidget>());
}

TEST(ZELMetaClass, AClassOnAChainBaseIsAKindOfTheWholeChain)
{
    ZELRef<TestChainTweak> tweak = MakeTest<TestChainTweak>();
    EXPECT_EQ(TestChainTweak::MetaObject()->GetBase(), ZELMetaObjectOf<TestChainSlider>());
    EXPECT_TRUE(tweak->IsAKindOf("TestChainWidget"));
    EXPECT_TRUE(tweak->IsAKindOf("ZELBaseUnknown"));
    EXPECT_EQ(ZELSysDynamicCast<TestChainSlider>(tweak.get()), tweak.get());
    EXPECT_EQ(ZELSysDynamicCast<TestChainTweak>(tweak.get()), tweak.get());
    ZELRef<TestChainSlider> slider = MakeTest<TestChainSlider>();
    EXPECT_EQ(ZELSysDynamicCast<TestChainTweak>(slider.get()), nullptr);
}

TEST(ZELMetaClass, CoreClassesAreRegisteredFromLoadOn)
{
    const ZELMetaClass* args = QueryMetaObject("ZELSYPEventArgs");
    ASSERT_NE(args, nullptr);
    EXPECT_TRUE(args->IsAKindOf("ZELNotification"));
    EXPECT_TRUE(args->IsAKindOf("ZELBaseUnknown"));
    EXPECT_NE(QueryMetaObject("ZELSYPEventHandler"), nullptr);
}

TEST(ZELMetaClass, AConflictingRegistrationKeepsTheFirstAndIsReported)
{
    ZELTraceTestSink sink;
    const ZELMetaClass* first = fct_RetrieveMetaObject("TestConflicted", 1, TestShape::MetaObject(), "ZELNull",
                                                       "RenderingBase", 8);
    const long reports = ZELGetCheckReportCount();
    const ZELMetaClass* again =
        fct_RetrieveMetaObject("TestConflicted", 1, TestStranger::MetaObject(), "ZELNull", "RenderingBase", 16);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->GetBase(), TestShape::MetaObject());
    EXPECT_EQ(first->GetObjectSize(), 8u);
    EXPECT_EQ(ZELGetCheckReportCount(), reports + 1);
    EXPECT_TRUE(sink.Contains("TestConflicted is registered with base TestShape, not TestStranger", "ZELHost"));

    // The same registration again is no conflict.
    fct_RetrieveMetaObject("TestConflicted", 1, TestShape::MetaObject(), "ZELNull", "RenderingBase", 8);
    EXPECT_EQ(ZELGetCheckReportCount(), reports + 1);
}

TEST(ZELMetaClass, ANamelessRegistrationIsRefused)
{
    const long reports = ZELGetCheckReportCount();
    EXPECT_EQ(fct_RetrieveMetaObject(nullptr, 1, nullptr, "ZELNull", "RenderingBase", 0), nullptr);
    EXPECT_EQ(fct_RetrieveMetaObject("", 1, nullptr, "ZELNull", "RenderingBase", 0), nullptr);
    EXPECT_EQ(ZELGetCheckReportCount(), reports + 2);
}

TEST(ZELMetaClass, ABaseThatWouldCloseALoopIsDropped)
{
    // A builder names its base by text, so "TestLoopA" is known before it registers; when
    // it then registers with a base that derives from it, the chain would never end.
    ZELSYPMetaClassBuilder builder;
    builder.SetClassName("TestLoopB");
    const ZELMetaClass* b = builder.CreateMetaClass(nullptr, "TestLoopA");
    ASSERT_NE(b, nullptr);
    const ZELMetaClass* a = QueryMetaObject("TestLoopA");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->IsDefined());
    EXPECT_EQ(b->GetBase(), a);

    const long reports = ZELGetCheckReportCount();
    const ZELMetaClass* defined = fct_RetrieveMetaObject("TestLoopA", 1, b, "ZELNull", "RenderingBase", 4);
    EXPECT_EQ(defined, a);
    EXPECT_TRUE(a->IsDefined());
    EXPECT_EQ(a->GetBase(), nullptr);
    EXPECT_EQ(ZELGetCheckReportCount(), reports + 1);
    EXPECT_FALSE(b->IsAKindOf("NoSuchClassAnywhere")); // terminates
}

TEST(ZELMetaClass, ABaseKnownByNameIsCompletedInPlace)
{
    ZELSYPMetaClassBuilder builder;
    builder.SetClassName("TestLateChild");
    const ZELMetaClass* child = builder.CreateMetaClass(nullptr, "TestLateParent");
    const ZELMetaClass* parentBefore = QueryMetaObject("TestLateParent");
    ASSERT_NE(parentBefore, nullptr);
    EXPECT_FALSE(parentBefore->IsDefined());

    const ZELMetaClass* parent =
        fct_RetrieveMetaObject("TestLateParent", 1, TestShape::MetaObject(), "ZELNull", "RenderingBase", 24);
    EXPECT_EQ(parent, parentBefore);
    EXPECT_TRUE(child->IsAKindOf("TestShape"));
    EXPECT_EQ(parent->GetObjectSize(), 24u);
}
