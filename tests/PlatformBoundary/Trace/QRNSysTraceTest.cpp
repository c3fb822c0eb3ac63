// Channels exist only when enabled; their lines reach a test sink with channel and level.
#include "QRNSysTrace.h"
#include "ZELTraceTestSink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets ZELTrace for one test and puts the previous value back.
class TraceVariable
{
public:
    // Null removes the variable, while an empty text sets it to empty; the channel table below
    // tests both.
    explicit TraceVariable(const char* value)
    {
        if (const char* old = std::getenv("ZELTrace"))
            _old = old;
        if (value)
            setenv("ZELTrace", value, 1);
        else
            unsetenv("ZELTrace");
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so the
    // setting cannot leak into the next test.
    ~TraceVariable()
    {
        if (_old)
            setenv("ZELTrace", _old->c_str(), 1);
        else
            unsetenv("ZELTrace");
    }

private:
    std::optional<std::string> _old;
};

} // namespace

TEST(SysTrace, ChannelsAreEnabledByName)
{
    struct Row { const char* variable; bool ratio; bool range; bool host; };
    // ZELHost is on unless it is excluded by name; other channels need their name or "*". Comma
    // and colon both separate names, and a leading minus takes a channel out again, so
    // "*,-ZELRbaUIScalarSoftHardRange" leaves the ratio channel on and the range channel off.
    const Row rows[] = {
        {nullptr, false, false, true},
        {"", false, false, true},
        {"ZELRbaUIScalarRatio", true, false, true},
        {"ZELRbaUIScalarRatio,ZELRbaUIScalarSoftHardRange", true, true, true},
        {"ZELRbaUIScalarRatio:ZELRbaUIScalarSoftHardRange", true, true, true},
        {"*", true, true, true},
        {"*,-ZELRbaUIScalarSoftHardRange", true, false, true},
        {"-ZELHost", false, false, false},
        {"ZELRbaUIScalarRatioX", false, false, true}, // names match whole
    };
    for (const Row& r : rows) {
        // Lives for one row only, so the previous value is back before the next row sets its own.
        // The answers must follow the variable as it changes within one process.
        TraceVariable variable(r.variable);
        const char* shown = r.variable ? r.variable : "(unset)";
        EXPECT_EQ(QRNSysTrace::IsChannelEnabled("ZELRbaUIScalarRatio"), r.ratio) << shown;
        EXPECT_EQ(QRNSysTrace::IsChannelEnabled("ZELRbaUIScalarSoftHardRange"), r.range) << shown;
        EXPECT_EQ(QRNSysTrace::IsChannelEnabled("ZELHost"), r.host) << shown;
    }
}

TEST(SysTrace, DisabledChannelGivesNullHandle)
{
    TraceVariable variable("SomeOtherChannel");
    QRNSysTrace* trace = nullptr;
    // S_FALSE is a success code: a disabled channel is no error, it just gives no object.
    // Destroying the null handle is accepted in the same way, so create and destroy can be paired
    // without asking whether the channel was on.
    EXPECT_EQ(QRNSysTraceCreate__(&trace, "ZELRbaUIScalarRatio"), S_FALSE);
    EXPECT_EQ(trace, nullptr);
    EXPECT_EQ(QRNSysTraceDestroy__(&trace), S_FALSE);
    EXPECT_EQ(trace, nullptr);
}

TEST(SysTrace, LinesReachTheTestSinkWithChannelLevelAndPointer)
{
    TraceVariable variable("ZELRbaUIScalarRatio");
    ZELTraceTestSink sink;
    QRNSysTrace* trace = nullptr;
    ASSERT_EQ(QRNSysTraceCreate__(&trace, "ZELRbaUIScalarRatio"), S_OK);
    ASSERT_NE(trace, nullptr);

    int magnitude = 0;
    // Pointers go through %x here: the null one must print as 0 and the other as its full address.
    trace->Info("'%s' updated from %x to %x", "Magnitude", static_cast<void*>(nullptr), &magnitude);
    trace->Warning("%s key not found into catalog %s { default = %.3f }", "RatioSoftMinimum", "ZELRbaUIScalarRatio", 0.5);
    trace->Error("Could not parse %s : %s { default = %d }", "RatioDecimalPrecision", "abc", 2);
    // Only the file name of the path may appear in the line, followed by the line number.
    trace->ErrorAt("/src/Ratio/ZELRbaUIScalarRatio.cpp", 42, "Could not parse %s", "RatioHardMinimum");

    const auto lines = sink.GetLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].text, "ZELRbaUIScalarRatio.cpp:42: Could not parse RatioHardMinimum");
    EXPECT_EQ(lines[3].level, ZELTraceLevel::Error);
    // The address differs from run to run, so the expected text is computed. %p writes a leading
    // "0x" that %x does not, hence the cut of two characters.
    const std::string hex = ZELTraceFormat::Format("%p", &magnitude).substr(2);
    EXPECT_EQ(lines[0].channel, "ZELRbaUIScalarRatio");
    EXPECT_EQ(lines[0].level, ZELTraceLevel::Info);
    EXPECT_EQ(lines[0].text, "'Magnitude' updated from 0 to " + hex);
    EXPECT_EQ(lines[1].level, ZELTraceLevel::Warning);
    EXPECT_EQ(lines[1].text, "RatioSoftMinimum key not found into catalog ZELRbaUIScalarRatio { default = 0.500 }");
    EXPECT_EQ(lines[2].level, ZELTraceLevel::Error);
    EXPECT_TRUE(sink.Contains("Could not parse RatioDecimalPrecision : abc", "ZELRbaUIScalarRatio"));

    EXPECT_EQ(QRNSysTraceDestroy__(&trace), S_OK);
    EXPECT_EQ(trace, nullptr);
}

TEST(SysTrace, SinkSeesOnlyWhatIsWrittenWhileItExists)
{
    TraceVariable variable("A");
    QRNSysTrace* a = nullptr;
    ASSERT_EQ(QRNSysTraceCreate__(&a, "A"), S_OK);
    // Written before any sink exists, so it must show up in neither of them.
    a->Info("before");
    {
        ZELTraceTestSink outer;
        {
            // Sinks nest: a line reaches every open sink, and closing the inner one leaves the
            // outer one collecting.
            ZELTraceTestSink inner;
            a->Info("both");
            EXPECT_EQ(inner.GetTexts("A"), std::vector<std::string>{"both"});
        }
        a->Info("outer only");
        EXPECT_EQ(outer.GetTexts("A"), (std::vector<std::string>{"both", "outer only"}));
        outer.Clear();
        EXPECT_TRUE(outer.GetLines().empty());
    }
    QRNSysTraceDestroy__(&a);
}

TEST(SysTrace, BadHandlesAreReportedNotFollowed)
{
    ZELTraceTestSink sink;
    EXPECT_EQ(QRNSysTraceCreate__(nullptr, "A"), E_INVALIDARG);
    EXPECT_EQ(QRNSysTraceDestroy__(nullptr), E_INVALIDARG);

    // A pointer that is not an open channel is cleared and never deleted.
    int notAChannel = 0;
    // An int posing as a channel. Destroy has to recognise the pointer as unknown without reading
    // through it, and the int must keep its value.
    auto* foreign = reinterpret_cast<QRNSysTrace*>(&notAChannel);
    EXPECT_EQ(QRNSysTraceDestroy__(&foreign), E_INVALIDARG);
    EXPECT_EQ(foreign, nullptr);
    EXPECT_EQ(notAChannel, 0);

    QRNSysTrace* trace = nullptr;
    EXPECT_EQ(QRNSysTraceCreate__(&trace, ""), E_INVALIDARG);
    EXPECT_EQ(trace, nullptr);
    // One line for each refused call: create without a handle, destroy without a handle, the
    // foreign pointer and the empty name.
    EXPECT_EQ(sink.GetTexts(QRNSysTrace::HostChannelName).size(), 4u);
}

TEST(SysTrace, OpeningTwiceIntoOneHandleClosesTheFirstChannel)
{
    TraceVariable variable("A,B");
    QRNSysTrace* trace = nullptr;
    ASSERT_EQ(QRNSysTraceCreate__(&trace, "A"), S_OK);
    // The handle still holds channel A. Create must close it before storing B, since the caller
    // has no other pointer to it.
    ASSERT_EQ(QRNSysTraceCreate__(&trace, "B"), S_OK);
    EXPECT_EQ(trace->GetName(), "B");
    EXPECT_EQ(QRNSysTraceDestroy__(&trace), S_OK);
    // Reopening a disabled channel into a live handle closes it and leaves the handle null.
    ASSERT_EQ(QRNSysTraceCreate__(&trace, "A"), S_OK);
    EXPECT_EQ(QRNSysTraceCreate__(&trace, "Disabled"), S_FALSE);
    EXPECT_EQ(trace, nullptr);
}

TEST(SysTrace, HostChannelCanBeSilenced)
{
    // Declared outside the inner scope so that it is open for both warnings; the first one is
    // missing because of the variable and not for want of a sink.
    ZELTraceTestSink sink;
    {
        TraceVariable variable("-ZELHost");
        ZELHostTrace().Warning("dropped");
    }
    ZELHostTrace().Warning("kept %d", 1);
    EXPECT_EQ(sink.GetTexts("ZELHost"), std::vector<std::string>{"kept 1"});
}
