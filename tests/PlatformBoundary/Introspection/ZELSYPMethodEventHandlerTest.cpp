// Event handlers published by name, their weak hold on the object, and check reports.
#include "TestShapes.h"

#include "ZELCheck.h"
#include "ZELSYPEventArgs.h"
#include "ZELSYPEventHandler.h"
#include "ZELSYPEventHandlerInfo.h"
#include "ZELSYPMethodEventHandler.h"
#include "ZELTraceTestSink.h"

#include <gtest/gtest.h>

namespace {

// A class derived from ZELSYPEventArgs, so the successful calls also show that a handler accepts
// more specific arguments than the base class.
ZEL_DECLARE_NOTIFICATION(TestClickArgs, ZELSYPEventArgs);

// Supplies a circle to bind to, an unrelated object as sender, arguments and a sink for the
// reports. The members are public because the table of bad bindings reaches them through a
// HandlerTest reference, which C++ does not allow for protected members, even from a derived test
// class.
class HandlerTest : public ::testing::Test
{
public:
    void SetUp() override { EnsureTestTables(); }

    ZELRef<ZELSYPEventHandler> Bind(ZELBaseUnknown* object)
    {
        // Adopt takes over the reference returned by the creator, so the handler dies with the
        // returned ZELRef.
        return ZELRef<ZELSYPEventHandler>::Adopt(ZELSYPCreateEventHandler(object, "OnClicked"));
    }

    ZELRef<TestCircle> circle = MakeTest<TestCircle>();
    ZELRef<TestStranger> sender = MakeTest<TestStranger>();
    ZELRef<TestClickArgs> args = MakeTest<TestClickArgs>();
    ZELTraceTestSink sink;
};

// Releases the last reference to its own object from inside the handled method.
class TestSelfReleasing : public TestCircle
{
    ZEL_DECLARE_META_CLASS(TestSelfReleasing)

public:
    void Go(ZELBaseUnknown*, ZELSYPEventArgs*)
    {
        Release();
        stillHere = GetRadius(); // the handler's own reference keeps the object alive
    }
    // Static, because the object has already been destroyed when the test reads the value.
    static inline double stillHere = 0;
};

ZEL_IMPLEMENT_META_CLASS(TestSelfReleasing, TestCircle)

} // namespace

TEST_F(HandlerTest, AHandlerMadeByNameCallsTheMethodWithTheSender)
{
    ZELRef<ZELSYPEventHandler> h = Bind(circle.get());
    ASSERT_TRUE(h);
    h->Invoke(sender.get(), args.get());
    h->Invoke(nullptr, args.get());
    // A null sender is passed on as it is; it is neither refused nor replaced.
    EXPECT_EQ(circle->clickSenders, (std::vector<ZELBaseUnknown*>{sender.get(), nullptr}));
    EXPECT_EQ(ZELSYPCreateEventHandler(circle.get(), "OnNothing"), nullptr);
}

TEST_F(HandlerTest, AHandlerDoesNotKeepItsObjectAndCallsNothingOnceItIsGone)
{
    auto* raw = new TestCircle;
    ZELRef<ZELSYPEventHandler> h = Bind(raw);
    ASSERT_TRUE(h);
    // Binding leaves the count at 1, so the handler holds no counted reference and the Release
    // below really destroys the circle.
    EXPECT_EQ(raw->GetRefCount(), 1u);
    raw->Release();
    const long reports = ZELGetCheckReportCount();
    h->Invoke(sender.get(), args.get()); // ASan: no use of the destroyed circle
    EXPECT_EQ(ZELGetCheckReportCount(), reports); // gone is not an error
    EXPECT_FALSE(static_cast<ZELSYPMethodEventHandler<TestCircle>*>(h.get())->IsBound());
}

TEST_F(HandlerTest, TheObjectLivesUntilTheMethodReturns)
{
    auto* raw = new TestSelfReleasing;
    // The radius of 4 differs from the initial 0 of stillHere, so finding 4 there proves that Go
    // read it after its Release.
    raw->SetRadius(4);
    ZELRef<ZELSYPEventHandler> h =
        ZELRef<ZELSYPEventHandler>::Adopt(ZELSYPMethodEventHandler<TestSelfReleasing>::Create(raw, &TestSelfReleasing::Go));
    h->Invoke(sender.get(), args.get());
    EXPECT_EQ(TestSelfReleasing::stillHere, 4);
    // The reference taken for the call ends with the call. The object is then destroyed and the
    // handler no longer bound.
    EXPECT_FALSE(static_cast<ZELSYPMethodEventHandler<TestSelfReleasing>*>(h.get())->IsBound());
}

TEST_F(HandlerTest, BadBindingsAndBadFiringsAreReportedAndCallNothing)
{
    struct Row
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // fixture as their argument.
        bool (*act)(HandlerTest&);
        const char* report;
    };
    const Row rows[] = {
        {"bind to nothing",
         [](HandlerTest&) { return TestCircle::MetaObject()->FindEventHandler("OnClicked")->CreateHandler(nullptr) == nullptr; },
         "Check_Pointer failed: event handler factory: no object to bind"},
        {"bind to another class",
         [](HandlerTest& t) {
             // The sender is a TestStranger. Calling a TestCircle method on it would be undefined,
             // so the class is checked when binding.
             return ZELSYPMethodEventHandler<TestCircle>::Create(t.sender.get(), &TestCircle::OnClicked) == nullptr;
         },
         "Check_Pointer failed: event handler factory: the object is not of the handler's class"},
        {"arguments that are no event arguments",
         [](HandlerTest& t) {
             t.Bind(t.circle.get())->Invoke(t.sender.get(), t.sender.get());
             return t.circle->clickSenders.empty();
         },
         "Check_Pointer failed: event handler: the arguments are not a ZELSYPEventArgs"},
        {"no arguments",
         [](HandlerTest& t) {
             t.Bind(t.circle.get())->Invoke(t.sender.get(), nullptr);
             return t.circle->clickSenders.empty();
         },
         "the arguments are not a ZELSYPEventArgs"},
        {"no method",
         [](HandlerTest& t) {
             ZELRef<ZELSYPEventHandler> h =
                 ZELRef<ZELSYPEventHandler>::Adopt(ZELSYPMethodEventHandler<TestCircle>::Create(t.circle.get(), nullptr));
             h->Invoke(t.sender.get(), t.args.get());
             return t.circle->clickSenders.empty();
         },
         "Check_TRUE failed: event handler: no method to call"},
    };
    for (const Row& r : rows) {
        // The rows share one fixture. Without clearing, a report or sender left by one row could
        // decide the result of the next.
        sink.Clear();
        circle->clickSenders.clear();
        const long reports = ZELGetCheckReportCount();
        EXPECT_TRUE(r.act(*this)) << r.name;
        // Exactly one report per row also rules out that one fault is reported both by the factory
        // and by the handler.
        EXPECT_EQ(ZELGetCheckReportCount(), reports + 1) << r.name;
        EXPECT_TRUE(sink.Contains(r.report, "ZELHost")) << r.name;
    }
}

TEST(ZELCheck, ReportsAreErrorLinesOnTheHostChannelWithTheirPlace)
{
    ZELTraceTestSink sink;
    // Only the file name is kept from the path, so the line ends in "(ZELThing.cpp:42)".
    CheckFailure__("Bad Introspectable implementation!", "/src/area/ZELThing.cpp", 42);
    // A null message becomes "(no message)" and a null file "?", so the line can still be written,
    // here ending in "(?:7)".
    Check_Pointer_Failed__(nullptr, nullptr, 7);
    Check_TRUE_Failed__("x > 0", "ZELOther.cpp", 1);
    const std::vector<std::string> expected = {
        "CheckFailure: Bad Introspectable implementation! (ZELThing.cpp:42)",
        "Check_Pointer failed: (no message) (?:7)",
        "Check_TRUE failed: x > 0 (ZELOther.cpp:1)",
    };
    // The whole list is compared, so an extra, missing or reordered line on the channel fails too.
    EXPECT_EQ(sink.GetTexts("ZELHost"), expected);
    for (const ZELTraceLine& line : sink.GetLines())
        EXPECT_EQ(line.level, ZELTraceLevel::Error);
}
