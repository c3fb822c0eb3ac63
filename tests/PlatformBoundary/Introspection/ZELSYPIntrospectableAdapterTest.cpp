// Announcements of changed properties to listeners.
#include "TestShapes.h"

#include "ZELCheck.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELSYPProperty.h"
#include "ZELTraceTestSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test starts with a new circle and an empty log. Listeners are added through the circle's
// adapter, then a setter or a direct DispatchModifyProperty call announces a property and the
// listeners append to the log. Comparing the whole log therefore checks which listeners ran, how
// often and in what order.
class AnnouncementTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestTables(); }

    ZELSYPIntrospectableAdapter* adapter() { return circle->GetAdapter(); }
    // A listener that writes "<tag>:<property>" into the log.
    ZELSYPIntrospectableAdapter::ListenerId Record(const char* property, std::string tag)
    {
        // The tag is captured by value because the parameter is gone once Record returns, while
        // the log is reached through the fixture. The property name arrives as a view, so it is
        // copied into a string before it is stored.
        return adapter()->AddPropertyListener(property, [this, tag](ZELBaseUnknown*, std::string_view p, const ZELSYPProperty*) {
            log.push_back(tag + ":" + std::string(p));
        });
    }

    ZELRef<TestCircle> circle = MakeTest<TestCircle>();
    std::vector<std::string> log;
};

} // namespace

TEST_F(AnnouncementTest, ListenersHearTheirPropertyInTheOrderTheyWereAdded)
{
    Record("Radius", "a");
    // Added without a property name, this listener hears every announcement, yet it keeps its
    // place in line: for Radius it runs after "a" and before "b".
    Record("", "all");
    Record("Segments", "s");
    Record("Radius", "b");
    circle->SetRadius(3); // announces Radius, then Area
    circle->SetSegments(4); // Segments, then Label
    // Two setter calls give four announcements. Area and Label have no listener of their own, so
    // just "all" logs them; "s" comes after "all" because it was added later.
    const std::vector<std::string> expected = {"a:Radius", "all:Radius", "b:Radius", "all:Area",
                                               "all:Segments", "s:Segments", "all:Label"};
    EXPECT_EQ(log, expected);
}

TEST_F(AnnouncementTest, AListenerGetsTheObjectAndADescriptorToReadThrough)
{
    std::vector<double> seen;
    adapter()->AddPropertyListener("Radius", [&](ZELBaseUnknown* o, std::string_view, const ZELSYPProperty* p) {
        // A failed ASSERT inside the lambda returns from this listener call alone, not from the
        // test; the comparison of seen at the end would then fail as well.
        ASSERT_NE(p, nullptr);
        double d = 0;
        EXPECT_EQ(p->Get(o, d), S_OK);
        seen.push_back(d);
    });
    circle->SetRadius(2);
    circle->SetRadius(2); // no change, no announcement
    circle->SetRadius(5);
    EXPECT_EQ(seen, (std::vector<double>{2, 5}));
}

TEST_F(AnnouncementTest, AListenerThatWritesBackIsHeardAtOnceNested)
{
    // "clamp" bounds the radius to 10 by writing it back: the nested announcement of the
    // written value runs completely before the outer one reaches the next listener.
    adapter()->AddPropertyListener("Radius", [&](ZELBaseUnknown*, std::string_view, const ZELSYPProperty*) {
        // The cast to int makes the entry "clamp:12"; to_string on the double would give
        // "clamp:12.000000".
        log.push_back("clamp:" + std::to_string(static_cast<int>(circle->GetRadius())));
        // This test ends the recursion: in the nested announcement the radius is exactly 10, so
        // nothing is written again.
        if (circle->GetRadius() > 10)
            circle->SetRadius(10);
    });
    adapter()->AddPropertyListener("Radius", [&](ZELBaseUnknown*, std::string_view, const ZELSYPProperty*) {
        log.push_back("view:" + std::to_string(static_cast<int>(circle->GetRadius())));
    });
    circle->SetRadius(12);
    // The clamp sees 12 and writes 10, whose nested delivery logs "clamp:10" and "view:10". The
    // outer delivery then goes on to the view, which reads the current radius and logs "view:10"
    // again. The view never sees 12.
    const std::vector<std::string> expected = {"clamp:12", "clamp:10", "view:10", "view:10"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(circle->GetRadius(), 10);
}

TEST_F(AnnouncementTest, ListenersRemovedOrAddedDuringADeliveryWaitForTheirTurn)
{
    // The first listener captures this by reference, since the id exists only after that listener
    // has been added. Zero can mark "nothing to remove" because it is the id returned when no
    // listener was added.
    ZELSYPIntrospectableAdapter::ListenerId later = 0;
    adapter()->AddPropertyListener("Radius", [&](ZELBaseUnknown*, std::string_view, const ZELSYPProperty*) {
        log.push_back("first");
        if (later) {
            EXPECT_EQ(adapter()->RemovePropertyListener(later), 1);
            later = 0;
        }
        Record("Radius", "added");
    });
    later = Record("Radius", "later");
    circle->SetRadius(2);
    // "later" was removed before its turn; "added" waits for the next announcement.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    circle->SetRadius(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added:Radius"}));
    // The three are "first" and two "added" listeners, one from each run of "first"; "later" is
    // gone.
    EXPECT_EQ(adapter()->GetPropertyListenerCount(), 3);
    EXPECT_EQ(adapter()->RemovePropertyListener(12345), 0);
    EXPECT_EQ(adapter()->AddPropertyListener("Radius", nullptr), 0u);
}

TEST_F(AnnouncementTest, AListenerThatDestroysTheObjectEndsTheDelivery)
{
    auto* raw = new TestCircle; // its one reference is dropped by the first listener
    // This reference keeps the adapter alive after its object is destroyed, which the calls at the
    // end of the test depend on.
    ZELRef<ZELSYPIntrospectableAdapter> adapterHeld(raw->GetAdapter());
    adapterHeld->AddPropertyListener("", [&](ZELBaseUnknown* o, std::string_view p, const ZELSYPProperty*) {
        log.push_back("destroyer:" + std::string(p));
        // Drops the last reference in the middle of the delivery, so the "after" listener must not
        // be called with a dead object.
        o->Release();
    });
    adapterHeld->AddPropertyListener("", [&](ZELBaseUnknown*, std::string_view p, const ZELSYPProperty*) {
        log.push_back("after:" + std::string(p));
    });
    // A delivery cut short in this way still counts as S_OK. Only the next announcement, made when
    // the object is already gone, fails and reaches nobody.
    EXPECT_EQ(adapterHeld->DispatchModifyProperty("Radius"), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"destroyer:Radius"}));
    EXPECT_EQ(adapterHeld->GetObject(), nullptr);
    EXPECT_EQ(adapterHeld->DispatchModifyProperty("Radius"), E_FAIL);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnnouncementTest, ListenersThatKeepWritingEachOtherAreStopped)
{
    // Two bindings that each write the other's property with a new value would recurse
    // without end.
    adapter()->AddPropertyListener("Radius", [&](ZELBaseUnknown*, std::string_view, const ZELSYPProperty*) {
        // Adding 1 makes each write a real change. Writing an equal value would announce nothing
        // and the ring would end by itself.
        circle->SetSegments(circle->GetSegments() + 1);
    });
    adapter()->AddPropertyListener("Segments", [&](ZELBaseUnknown*, std::string_view, const ZELSYPProperty*) {
        circle->SetRadius(circle->GetRadius() + 1);
    });
    ZELTraceTestSink sink;
    const long reports = ZELGetCheckReportCount();
    circle->SetRadius(2);
    EXPECT_GT(ZELGetCheckReportCount(), reports);
    EXPECT_TRUE(sink.Contains("nested too deep", "ZELHost"));
    // The bound is written in terms of MaxAnnouncementDepth, so it follows when that limit is
    // changed.
    EXPECT_LT(circle->GetSegments(), 16 + 2 * ZELSYPIntrospectableAdapter::MaxAnnouncementDepth);
}

TEST_F(AnnouncementTest, AnAnnouncedNameThatIsNoPropertyIsReportedAndStillDelivered)
{
    Record("", "all");
    ZELTraceTestSink sink;
    // S_FALSE is still a success code: the announcement was delivered, but the name was not found
    // among the properties.
    EXPECT_EQ(adapter()->DispatchModifyProperty("Diameter"), S_FALSE);
    EXPECT_TRUE(sink.Contains("TestCircle announces Diameter, which is not one of its properties", "ZELHost"));
    EXPECT_EQ(log, (std::vector<std::string>{"all:Diameter"}));
    EXPECT_EQ(adapter()->DispatchModifyProperty(""), E_INVALIDARG);
    EXPECT_EQ(adapter()->DispatchModifyProperty(ZELUnicodeString("Radius")), S_OK);
}

TEST_F(AnnouncementTest, TheAdapterIsFoundBehindTheInterface)
{
    EXPECT_EQ(ZELSYPIntrospectableAdapter::Of(circle.get()), adapter());
    EXPECT_EQ(ZELSYPIntrospectableAdapter::Of(nullptr), nullptr);
    Record("Radius", "r");
    EXPECT_EQ(ZELSYPAnnounceProperty(circle.get(), "Radius"), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Radius"}));

    // An implementation that is not an adapter cannot announce.
    ZELRef<TestStranger> stranger = MakeTest<TestStranger>();
    // Implements the interface but hands out a TestStranger, so Of gets a live object that is no
    // adapter. The raw pointer holds no reference; stranger keeps the object alive.
    struct Fake : ZELISYPIntrospectable
    {
        ZELBaseUnknown* impl;
        ZELBaseUnknown* GetIntrospectableImpl() const override { return impl; }
    } fake;
    fake.impl = stranger.get();
    EXPECT_EQ(ZELSYPIntrospectableAdapter::Of(&fake), nullptr);
    EXPECT_EQ(ZELSYPAnnounceProperty(&fake, "Radius"), E_NOINTERFACE);
    // An interface with no object behind it gives the same result as one with the wrong object.
    fake.impl = nullptr;
    EXPECT_EQ(ZELSYPAnnounceProperty(&fake, "Radius"), E_NOINTERFACE);
}
