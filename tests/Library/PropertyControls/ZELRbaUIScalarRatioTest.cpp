// The scalar ratio on its own: values kept at their ratio, announcements, configured
// ratio bounds with their fallbacks, header texts, log lines.
#include "PropertyControlsTestSupport.h"

#include "ZELCheck.h"
#include "ZELClassDictionary.h"
#include "ZELICkeMagnitude.h"
#include "ZELRbaUIScalarRatio.h"

#include <cfloat>

namespace {

using Ratio = ZELRbaUIScalarRatio;

// The fatal assertion in SetUp ends a test before its body runs when the class cannot be loaded,
// so a missing registration shows as one clear failure and not as a row of wrong values.
class ScalarRatioTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarRatio"), nullptr); }

    // Both values go in as one point, so the ratio is derived from the pair: MakeRatio(3, 1.5)
    // starts at ratio 2. Setting them one after the other would not do, because each single setter
    // moves the other value to keep the ratio.
    static ZELRef<Ratio> MakeRatio(double primary, double secondary)
    {
        ZELRef<Ratio> r = Make<Ratio>();
        r->SetValues(ZELMathPoint2D(primary, secondary));
        return r;
    }

    // As a fixture member it is constructed before SetUp and destroyed after the test body, so it
    // outlives the controls a test makes as locals.
    WithoutStyle noStyle;
};

// The announcement when both values move. Tests compare it as a sequence, so the order of the
// names matters as much as their presence.
const Names kBoth = {"Values", "PrimaryValue", "SecondaryValue", "RatioValue"};

} // namespace

TEST_F(ScalarRatioTest, ANewControlHoldsAPairOfHalvesAtRatioOne)
{
    // Tracing starts before the control is made; otherwise a line written during construction
    // would be missed and the check for silence would prove nothing.
    TraceOn trace;
    ZELRef<Ratio> r = Make<Ratio>();
    EXPECT_TRUE(trace.sink.GetTexts("ZELRbaUIScalarRatio").empty()) << "made without a word";
    EXPECT_EQ(r->GetValues(), ZELMathPoint2D(0.5, 0.5));
    EXPECT_EQ(r->GetRatioValue(), 1.0);
    EXPECT_EQ(r->GetDecimalPrecision(), 1);
    EXPECT_EQ(r->GetSoftMinimum(), -DBL_MAX);
    EXPECT_EQ(r->GetHardMaximum(), DBL_MAX);
    EXPECT_EQ(r->GetMagnitude(), nullptr);
    EXPECT_STREQ(r->GetResourceFilename(0), "ZELRbaUIScalarRatio");
    EXPECT_STREQ(r->GetResourceFilename(1), "ZELVidCtl");
}

TEST_F(ScalarRatioTest, ChangingOneValueKeepsTheRatio)
{
    struct Row
    {
        const char* name;
        double primary, secondary;
        // Receives the control after the log is attached, so a row's own preparation, such as
        // setting bounds, shows up in its expected names.
        std::function<void(Ratio&)> act;
        ZELMathPoint2D expected;
        Names announced;
    };
    // The ratio is primary divided by secondary. From (3, 1.5) it is 2, so a secondary of 1 pulls
    // the primary to 1 * 2 = 2. A new ratio leaves the primary alone and recomputes the secondary:
    // 2 / 4 = 0.5, and for ratio 0 the divisor 1e-9 gives 2 / 1e-9 = 2e9. PrimaryValue is
    // therefore absent from the names in those rows.
    const std::vector<Row> rows = {
        {"primary at ratio 1", 0.5, 0.5, [](Ratio& r) { r.SetPrimaryValue(2); }, {2, 2}, kBoth},
        {"secondary at ratio 2", 3, 1.5, [](Ratio& r) { r.SetSecondaryValue(1); }, {2, 1}, kBoth},
        {"ratio moves the secondary", 2, 1, [](Ratio& r) { r.SetRatioValue(4); }, {2, 0.5},
         {"Values", "SecondaryValue", "RatioValue"}},
        {"ratio 0 divides by 1e-9", 2, 1, [](Ratio& r) { r.SetRatioValue(0); }, {2, 2e9},
         {"Values", "SecondaryValue", "RatioValue"}},
        {"both as a point", 0.5, 0.5, [](Ratio& r) { r.SetValues({1, 4}); }, {1, 4}, kBoth},
        {"the stored point", 1, 4, [](Ratio& r) { r.SetValues({1, 4}); }, {1, 4}, {}},
        // Single precision and the default tolerance cannot tell these apart.
        {"a point within the tolerance", 1, 4, [](Ratio& r) { r.SetValues({1 + 1e-9, 4 - 1e-9}); }, {1, 4}, {}},
        {"the stored primary", 2, 1, [](Ratio& r) { r.SetPrimaryValue(2); }, {2, 1}, {}},
        {"the current ratio", 2, 1, [](Ratio& r) { r.SetRatioValue(2); }, {2, 1}, {}},
        // Decided here: a ratio of 0 cannot carry a new primary over; the secondary stays.
        {"primary from ratio 0", 0, 2, [](Ratio& r) { r.SetPrimaryValue(5); }, {5, 2},
         {"Values", "PrimaryValue", "RatioValue"}},
        {"nothing is clamped", 1, 1,
         [](Ratio& r) {
             // Both maxima are 10 and the primary still becomes 20: the bounds are stored and
             // announced, but the setter does not apply them. At ratio 1 the secondary follows to
             // 20.
             r.SetSoftMaximum(10);
             r.SetHardMaximum(10);
             r.SetPrimaryValue(20);
         },
         {20, 20}, {"SoftMaximum", "HardMaximum", "Values", "PrimaryValue", "SecondaryValue", "RatioValue"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZELRef<Ratio> r = MakeRatio(row.primary, row.secondary);
        // Attached only after MakeRatio, or the announcements of the starting values would be
        // mixed into those of the row.
        AnnouncementLog log(r.get());
        // The report count is a running total, so only its difference across the act says
        // something about this row.
        const long reports = ZELGetCheckReportCount();
        row.act(*r.get());
        EXPECT_DOUBLE_EQ(r->GetPrimaryValue(), row.expected.x);
        EXPECT_DOUBLE_EQ(r->GetSecondaryValue(), row.expected.y);
        EXPECT_EQ(log.names, row.announced);
        EXPECT_EQ(ZELGetCheckReportCount(), reports) << "every name announced is a property";
    }
}

// The divisor has a floor of 1e-9. Secondaries of 0, -3 and 1e-12 all lie below it and give 0.5 /
// 1e-9 = 5e8, while 2e-9 lies above it and divides as it is: 0.5 / 2e-9 = 2.5e8. The ratio thus
// stays finite and does not turn negative for a negative secondary.
TEST_F(ScalarRatioTest, ASecondaryBelowTheSmallestDivisorCountsAsIt)
{
    const std::pair<double, double> rows[] = {{0.0, 5e8}, {-3.0, 5e8}, {1e-12, 5e8}, {2e-9, 2.5e8}};
    for (const auto& [secondary, ratio] : rows) {
        ZELRef<Ratio> r = MakeRatio(0.5, secondary);
        EXPECT_DOUBLE_EQ(r->GetRatioValue(), ratio) << secondary;
    }
}

TEST_F(ScalarRatioTest, BoundsPrecisionAndMagnitudeAnnounceOnlyThemselves)
{
    // Adopt takes over the reference that the create call returns, so the count starts at 1 and
    // the checks below can use absolute numbers.
    ZELRef<ZELICkeMagnitude> length = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Length"));
    ZELRef<Ratio> r = Make<Ratio>();
    AnnouncementLog log(r.get());
    r->SetSoftMinimum(0);
    // The repeated calls here and below store what is already there; each must add no second name
    // to the log.
    r->SetSoftMinimum(0);
    r->SetSoftMaximum(5);
    r->SetHardMinimum(-1);
    r->SetHardMaximum(9);
    r->SetDecimalPrecision(3);
    r->SetDecimalPrecision(3);
    r->SetMagnitude(length.get());
    r->SetMagnitude(length.get());
    EXPECT_EQ(log.names, (Names{"SoftMinimum", "SoftMaximum", "HardMinimum", "HardMaximum", "DecimalPrecision", "Magnitude"}));
    EXPECT_EQ(r->GetMagnitude(), length.get());
    // One reference belongs to `length` and one to the control. The getter call just above adds
    // none, so its result must not be released by the caller.
    EXPECT_EQ(length->GetRefCount(), 2u) << "borrowed by the getter, held by the control";
    // Dropping the only reference destroys the control, which gives back its hold on the
    // magnitude. The log is still alive here and does not keep the control.
    r = ZELRef<Ratio>();
    EXPECT_EQ(length->GetRefCount(), 1u);
}

// There is no guard: a listener's write runs at once, inside the outer announcement.
TEST_F(ScalarRatioTest, AListenerMayChangeTheValuesDuringAnAnnouncement)
{
    ZELRef<Ratio> r = MakeRatio(2, 1);
    AnnouncementLog log(r.get());
    // Limits the listener to a single write, so the expected sequence contains exactly one nested
    // change.
    bool once = false;
    log.onAnnounce = [&](const std::string& p) {
        if (p == "PrimaryValue" && !once) {
            once = true;
            r->SetRatioValue(4);
        }
    };
    r->SetPrimaryValue(4); // (4, 2), then the listener makes it (4, 1)
    EXPECT_EQ(r->GetValues(), ZELMathPoint2D(4, 1));
    // The outer change has told Values and PrimaryValue when the listener steps in. The nested
    // ratio change then tells its three names in full, and the outer one resumes with
    // SecondaryValue and RatioValue. Those last two are told although the outer result is already
    // replaced, so a listener reading the control at that moment sees (4, 1).
    EXPECT_EQ(log.names, (Names{"Values", "PrimaryValue", "Values", "SecondaryValue", "RatioValue", "SecondaryValue",
                                "RatioValue"}));
}

TEST_F(ScalarRatioTest, EachChangeIsLoggedBeforeAndAfterStoring)
{
    TraceOn trace;
    ZELRef<Ratio> r = MakeRatio(2, 1);
    // Clears the sink before each act, so an expectation sees only its own lines. The control
    // itself is not reset: each step starts from the values the previous one left.
    const auto lines = [&](const std::function<void()>& act) {
        trace.sink.Clear();
        act();
        return trace.sink.GetTexts("ZELRbaUIScalarRatio");
    };
    EXPECT_EQ(lines([&] { r->SetRatioValue(4); }),
              (Names{"PrimaryValue   not updated", "SecondaryValue updated from 1.000 to 0.500",
                     "RatioValue     updated from 2.000 to 4.000"}));
    // At ratio 4 a primary of 1 gives a secondary of 0.25. The ratio line is written as updated
    // even though it goes from 4.000 to 4.000; "not updated" appears only for a value the
    // operation leaves alone.
    EXPECT_EQ(lines([&] { r->SetPrimaryValue(1); }),
              (Names{"PrimaryValue   updated from 2.000 to 1.000", "SecondaryValue updated from 0.500 to 0.250",
                     "RatioValue     updated from 4.000 to 4.000"}));
    EXPECT_EQ(lines([&] { r->SetSecondaryValue(1); }),
              (Names{"PrimaryValue   updated from 1.000 to 4.000", "SecondaryValue updated from 0.250 to 1.000",
                     "RatioValue     updated from 4.000 to 4.000"}));
    EXPECT_EQ(lines([&] { r->SetValues({3, 1.5}); }),
              (Names{"PrimaryValue   updated from 4.000 to 3.000", "SecondaryValue updated from 1.000 to 1.500",
                     "RatioValue     updated from 4.000 to 2.000"}));
    // The stored point again: the setter returns before writing even a "not updated" line.
    EXPECT_EQ(lines([&] { r->SetValues({3, 1.5}); }), Names{});
    EXPECT_EQ(lines([&] { r->SetHardMinimum(0.5); }), Names{"'HardMinimum' updated from " + F3(-DBL_MAX) + " to 0.500"});
    EXPECT_EQ(lines([&] { r->SetDecimalPrecision(2); }), Names{"'DecimalPrecision' updated from 1 to 2"});
    // The control has no magnitude at this point, so null is no change and leaves no line.
    EXPECT_EQ(lines([&] { r->SetMagnitude(nullptr); }), Names{});

    // Starts at ratio 0 / 2 = 0. The new primary cannot be carried over, the secondary keeps 2,
    // and the ratio is derived afresh as 5 / 2 = 2.5.
    ZELRef<Ratio> zero = MakeRatio(0, 2);
    EXPECT_EQ(lines([&] { zero->SetPrimaryValue(5); }),
              (Names{"PrimaryValue   updated from 0.000 to 5.000", "SecondaryValue not updated",
                     "RatioValue     updated from 0.000 to 2.500"}));
}

TEST_F(ScalarRatioTest, TheShippedConfigurationGivesTheRatioItsBoundsAndPrecision)
{
    TraceOn trace;
    ZELRef<Ratio> r = Make<Ratio>();
    EXPECT_EQ(r->GetRatioHardMinimum(), 0.01);
    EXPECT_EQ(r->GetRatioHardMaximum(), 100.0);
    EXPECT_EQ(r->GetRatioSoftMinimum(), 0.5);
    EXPECT_EQ(r->GetRatioSoftMaximum(), 2.0);
    EXPECT_EQ(r->GetRatioDecimalPrecision(), 2);
    // The four bounds are logged in the order they were read above. The precision was read too,
    // but a successful read of it writes no line.
    EXPECT_EQ(trace.sink.GetTexts("ZELRbaUIScalarRatio"),
              (Names{"RatioHardMinimum is 0.010", "RatioHardMaximum is 100.000", "RatioSoftMinimum is 0.500",
                     "RatioSoftMaximum is 2.000"}));
}

// A configuration value is read at each request; a missing or unreadable one gives the
// default with a line that says which.
TEST_F(ScalarRatioTest, ConfigurationFallsBackToTheDefaultsWithALineThatSaysWhy)
{
    struct Row
    {
        const char* name;
        const char* toml; // the defaults file of the test's resource folder
        // Returns a double for the precision as well, so that bounds and precision fit one table.
        std::function<double(const Ratio&)> read;
        double expected;
        ZELTraceLevel level;
        const char* line; // contained in the line written; null: no line
    };
    const auto soft = [](const Ratio& r) { return r.GetRatioSoftMinimum(); };
    const auto softMax = [](const Ratio& r) { return r.GetRatioSoftMaximum(); };
    const auto hardMax = [](const Ratio& r) { return r.GetRatioHardMaximum(); };
    const auto precision = [](const Ratio& r) { return static_cast<double>(r.GetRatioDecimalPrecision()); };
    // A text needs only to begin with a number: "1.5 times" gives 1.5, while "wide" gives the
    // default. The precision is read as an integer, so 1.9 stops at the point and gives 1. A
    // missing key is a Warning, an unreadable value an Error.
    const std::vector<Row> rows = {
        {"missing key", "[ZELRbaUIScalarRatio]\nRatioSoftMaximum = 3.0\n", soft, 0.5, ZELTraceLevel::Warning,
         "RatioSoftMinimum key not found into catalog ZELRbaUIScalarRatio { default = 0.500 }"},
        {"missing catalog", "[Other]\nRatioSoftMinimum = 3.0\n", soft, 0.5, ZELTraceLevel::Warning,
         "RatioSoftMinimum key not found into catalog ZELRbaUIScalarRatio { default = 0.500 }"},
        {"missing precision", "", precision, 2, ZELTraceLevel::Warning,
         "RatioDecimalPrecision key not found into catalog ZELRbaUIScalarRatio { default = 2 }"},
        {"not a number", "[ZELRbaUIScalarRatio]\nRatioSoftMaximum = \"wide\"\n", softMax, 2.0, ZELTraceLevel::Error,
         "Could not parse RatioSoftMaximum : wide { default = 2.000 }"},
        {"a number, then text", "[ZELRbaUIScalarRatio]\nRatioHardMaximum = \"1.5 times\"\n", hardMax, 1.5,
         ZELTraceLevel::Info, "RatioHardMaximum is 1.500"},
        {"spaces and a sign first", "[ZELRbaUIScalarRatio]\nRatioSoftMinimum = \"  +0.25\"\n", soft, 0.25,
         ZELTraceLevel::Info, "RatioSoftMinimum is 0.250"},
        {"a TOML number", "[ZELRbaUIScalarRatio]\nRatioSoftMinimum = 0.75\n", soft, 0.75, ZELTraceLevel::Info,
         "RatioSoftMinimum is 0.750"},
        {"precision, then text", "[ZELRbaUIScalarRatio]\nRatioDecimalPrecision = \"3 digits\"\n", precision, 3,
         ZELTraceLevel::Info, nullptr},
        {"precision with decimals", "[ZELRbaUIScalarRatio]\nRatioDecimalPrecision = 1.9\n", precision, 1,
         ZELTraceLevel::Info, nullptr},
        {"precision not a number", "[ZELRbaUIScalarRatio]\nRatioDecimalPrecision = \"many\"\n", precision, 2,
         ZELTraceLevel::Error, "Could not parse RatioDecimalPrecision : many { default = 2 }"},
        // Decided here: beyond the int range is no precision (sscanf's result is undefined).
        {"precision beyond int", "[ZELRbaUIScalarRatio]\nRatioDecimalPrecision = 99999999999\n", precision, 2,
         ZELTraceLevel::Error, "Could not parse RatioDecimalPrecision : 99999999999 { default = 2 }"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Local to the loop body, so each row has its own resource folder and no file of an
        // earlier row can answer for a missing key.
        TestResources resources;
        resources.Write("ZELRbaConfiguration.toml", row.toml);
        TraceOn trace;
        ZELRef<Ratio> r = Make<Ratio>();
        EXPECT_EQ(row.read(*r.get()), row.expected);
        const std::vector<ZELTraceLine> lines = trace.sink.GetLines();
        std::vector<ZELTraceLine> own;
        // Other channels may write to the sink as well; only the control's own lines are counted.
        for (const ZELTraceLine& l : lines)
            if (l.channel == "ZELRbaUIScalarRatio")
                own.push_back(l);
        if (!row.line) {
            EXPECT_TRUE(own.empty());
            continue;
        }
        // Fatal on purpose: the lines below index own[0], which does not exist when nothing was
        // written.
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].level, row.level);
        EXPECT_NE(own[0].text.find(row.line), std::string::npos) << own[0].text;
        if (row.level == ZELTraceLevel::Error) {
            // rfind with position 0 tests for a prefix. It is the reason the text check above uses
            // find and not equality: an Error line begins with its source position.
            EXPECT_EQ(own[0].text.rfind("ZELRbaUIScalarRatio.cpp:", 0), 0u) << "names its source position";
        }
    }
}

TEST_F(ScalarRatioTest, HeaderTextsComeFromTheCatalogAndAreEmptyWithoutIt)
{
    {
        // This control lives in an inner block, so it is gone before the test's own catalog takes
        // over.
        ZELRef<Ratio> r = Make<Ratio>();
        EXPECT_EQ(r->GetRatioHeaderLabel(), "Linked values");
        EXPECT_EQ(r->GetValuePresenterText(), "Values");
        EXPECT_EQ(r->GetRatioPresenterText(), "Ratio");
    }
    TestResources resources;
    // The catalog written here defines only the label. The two presenter texts must then come back
    // empty and not fall back to the texts read above.
    resources.Write("ZELRbaUIScalarRatio.zelmsg", "RatioHeader.Label = \"Aspect\";\n");
    ZELRef<Ratio> r = Make<Ratio>();
    EXPECT_EQ(r->GetRatioHeaderLabel(), "Aspect");
    EXPECT_EQ(r->GetValuePresenterText(), "");
    EXPECT_EQ(r->GetRatioPresenterText(), "");
}
