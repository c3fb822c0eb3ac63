// The two controls as the widget framework sees them: meta-classes found through the
// class dictionary, their tables read back by name, by-name access through the adapters,
// and the slider handler bound by a weak reference.
#include "PropertyControlsTestSupport.h"

#include "ZELBoxing.h"
#include "ZELCheck.h"
#include "ZELClassDictionary.h"
#include "ZELICkeMagnitude.h"
#include "ZELICkeUnit.h"
#include "ZELMetaClass.h"
#include "ZELRbaDlgComponentExports.h"
#include "ZELRbaSliderWithSpinnerWidget.h"
#include "ZELRbaUIScalarRatio.h"
#include "ZELRbaUIScalarSoftHardRange.h"
#include "ZELRbaUIScalarSoftHardRangeIntrospection.h"
#include "ZELRbaWidgetNotification.h"
#include "ZELSYPEventArgs.h"
#include "ZELSYPEventHandler.h"
#include "ZELSYPEventHandlerInfo.h"
#include "ZELSYPMetaClassBuilder.h"
#include "ZELSYPProperty.h"
#include "ZELVidCtlSlider.h"

#include <memory>

namespace {

// One expected row of a property table. ExpectTable compares rows by position, so the order of an
// array of these is part of what is tested: a property inserted in the middle of a control's table
// shifts the later ones and fails them too.
struct Published
{
    const char* name;
    const char* type;
    bool readOnly;
    ZELSYPPropertyGroup group;
};

constexpr auto Boxed = ZELSYPPropertyGroup::Boxed;
constexpr auto Int = ZELSYPPropertyGroup::Int;
constexpr auto Text = ZELSYPPropertyGroup::Text;

// The rows come in three blocks, Boxed, then Int, then Text, and a new property has to be entered
// at the index where the meta-class lists it. Doubles and interface handles (Unit, Magnitude) both
// count as Boxed; plain ints and strings have groups of their own.
const Published kRangeTable[] = {
    {"HardMinimum", "double", false, Boxed},     {"HardMaximum", "double", false, Boxed},
    {"SoftMinimum", "double", false, Boxed},     {"SoftMaximum", "double", false, Boxed},
    {"Value", "double", false, Boxed},           {"Step", "double", true, Boxed},
    {"Unit", "ZELICkeUnit", true, Boxed},        {"Magnitude", "ZELICkeMagnitude", false, Boxed},
    {"StepAsInt", "int", true, Int},             {"BigStepAsInt", "int", true, Int},
    {"ValueAsInt", "int", false, Int},           {"MinimumAsInt", "int", true, Int},
    {"MaximumAsInt", "int", true, Int},          {"DecimalPrecision", "int", false, Int},
    {"Suffix", "ZELUnicodeString", true, Text},  {"ValueAsText", "ZELUnicodeString", true, Text},
    {"SoftRangeAsText", "ZELUnicodeString", true, Text}, {"HardRangeAsText", "ZELUnicodeString", true, Text},
};

// Same three blocks as the range's table. The ratio's own bounds are read-only here, while the
// value bounds above them can be written. Values is a point that carries the primary and the
// secondary value together.
const Published kRatioTable[] = {
    {"HardMinimum", "double", false, Boxed},          {"HardMaximum", "double", false, Boxed},
    {"SoftMinimum", "double", false, Boxed},          {"SoftMaximum", "double", false, Boxed},
    {"Magnitude", "ZELICkeMagnitude", false, Boxed},  {"PrimaryValue", "double", false, Boxed},
    {"SecondaryValue", "double", false, Boxed},       {"Values", "ZELMathPoint2D", false, Boxed},
    {"RatioValue", "double", false, Boxed},           {"RatioHardMinimum", "double", true, Boxed},
    {"RatioHardMaximum", "double", true, Boxed},      {"RatioSoftMinimum", "double", true, Boxed},
    {"RatioSoftMaximum", "double", true, Boxed},      {"DecimalPrecision", "int", false, Int},
    {"RatioDecimalPrecision", "int", true, Int},      {"RatioHeaderLabel", "ZELUnicodeString", true, Text},
    {"ValuePresenterText", "ZELUnicodeString", true, Text}, {"RatioPresenterText", "ZELUnicodeString", true, Text},
};

// N is deduced from the array, so the expected property count follows the table without a second
// number to maintain. The handler count has no table and is passed by hand.
template <std::size_t N>
void ExpectTable(const char* className, const Published (&expected)[N], int handlers)
{
    SCOPED_TRACE(className);
    // Through the dictionary, as the framework finds a class it only knows by name.
    const ZELMetaClass* meta = ZELSYPLoadMetaClass(className);
    ASSERT_NE(meta, nullptr);
    // This has to be a fatal check: with a shorter table the loop below would ask for properties
    // past the end and use what comes back. It leaves this helper only, so the calling test goes
    // on with its next table.
    ASSERT_EQ(meta->GetPropertyCount(), static_cast<int>(N));
    for (std::size_t i = 0; i < N; ++i) {
        const ZELSYPProperty* p = meta->GetProperty(static_cast<int>(i));
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(p->GetName(), expected[i].name);
        EXPECT_EQ(p->GetTypeName(), expected[i].type);
        EXPECT_EQ(p->IsReadOnly(), expected[i].readOnly);
        EXPECT_EQ(p->GetGroup(), expected[i].group);
        const bool isInterface = p->GetValueType() == ZELSYPValueType::Interface;
        // The value flag follows from the value type: 0 for an interface handle such as Unit or
        // Magnitude, 1 for the other kinds, boxed doubles included.
        EXPECT_EQ(p->GetValueFlag(), isInterface ? 0 : 1);
        // Looking a property up by name must give the very object found by index, not an equal
        // copy, hence the comparison of pointers.
        EXPECT_EQ(meta->FindProperty(expected[i].name), p);
    }
    EXPECT_EQ(meta->GetEventHandlerCount(), handlers);
}

class PropertyTablesTest : public ::testing::Test
{
protected:
    // Without a style nobody has loaded the tables yet: the framework does it by name.
    void SetUp() override
    {
        // The fixture's members are constructed before SetUp runs, so the style is already out of
        // the way when these loads happen. A fatal failure here keeps the test body from running
        // with missing tables.
        ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarSoftHardRange"), nullptr);
        ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarRatio"), nullptr);
    }

    WithoutStyle noStyle;
};

} // namespace

TEST_F(PropertyTablesTest, BothTablesReadBackByNameWithTheirTypesAndAccess)
{
    ExpectTable("ZELRbaUIScalarSoftHardRange", kRangeTable, 1);
    ExpectTable("ZELRbaUIScalarRatio", kRatioTable, 0);

    // The range's single handler sits at index 0. Its argument class is compared as a meta-object
    // pointer, which is what a later Invoke with arguments of another kind is measured against.
    const ZELSYPEventHandlerInfo* h = ZELSYPLoadMetaClass("ZELRbaUIScalarSoftHardRange")->GetEventHandler(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetName(), "OnSliderValueChanged");
    EXPECT_EQ(h->GetArgumentClass(), ZELMetaObjectOf<ZELSYPEventArgs>());
}

TEST_F(PropertyTablesTest, TheLibraryEntersItsFactoriesWhenLoadedAndExportsItsMarker)
{
    // The dictionary key is the class name followed by "SYPMetaClassBuilder", and the entry is the
    // address of the exported factory. Renaming a class or its factory breaks the lookup by name
    // although the code still links.
    EXPECT_EQ(ZELQueryDictionary("ZELRbaUIScalarRatioSYPMetaClassBuilder"),
              &fctCreateZELRbaUIScalarRatioSYPMetaClassBuilder);
    EXPECT_EQ(ZELQueryDictionary("ZELRbaUIScalarSoftHardRangeSYPMetaClassBuilder"),
              &fctCreateZELRbaUIScalarSoftHardRangeSYPMetaClassBuilder);
    EXPECT_EQ(MERIDOT_OPX2_INTERNAL_ZELRbaDlgComponent(), 1);

    // Each call makes a new builder for the caller; the meta-class is the class's own.
    std::unique_ptr<ZELSYPMetaClassBuilder> a(fctCreateZELRbaUIScalarRatioSYPMetaClassBuilder());
    // The first builder is still alive here, so differing addresses prove two objects; had it been
    // freed, the second could have landed in the same place. Both belong to the caller and are
    // deleted by their unique_ptr.
    std::unique_ptr<ZELSYPMetaClassBuilder> b(fctCreateZELRbaUIScalarRatioSYPMetaClassBuilder());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetMetaClass(), ZELRbaUIScalarRatio::MetaObject());
    EXPECT_EQ(b->GetMetaClass(), ZELRbaUIScalarRatio::MetaObject());
    EXPECT_EQ(a->GetClassName(), "ZELRbaUIScalarRatio");
}

TEST_F(PropertyTablesTest, MetaClassesNameTheirClassAndChain)
{
    struct Row
    {
        const ZELMetaClass* meta;
        const char* name;
        const char* base;
        std::size_t size;
    };
    const Row rows[] = {
        {ZELRbaUIScalarSoftHardRange::MetaObject(), "ZELRbaUIScalarSoftHardRange", "ZELVidCtlTweaker",
         sizeof(ZELRbaUIScalarSoftHardRange)},
        {ZELRbaUIScalarRatio::MetaObject(), "ZELRbaUIScalarRatio", "ZELVidCtl", sizeof(ZELRbaUIScalarRatio)},
        {ZELRbaSliderWithSpinnerWidget::MetaObject(), "ZELRbaSliderWithSpinnerWidget", "ZELVidLayGrid",
         sizeof(ZELRbaSliderWithSpinnerWidget)},
        {ZELRbaWidgetNotification::MetaObject(), "ZELRbaWidgetNotification", "ZELNotification",
         sizeof(ZELRbaWidgetNotification)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.meta, nullptr);
        EXPECT_STREQ(row.meta->GetName(), row.name);
        // The base is dereferenced for its name right after this, so a missing base has to end the
        // test here.
        ASSERT_NE(row.meta->GetBase(), nullptr);
        EXPECT_STREQ(row.meta->GetBase()->GetName(), row.base);
        EXPECT_EQ(row.meta->GetType(), 1);
        EXPECT_STREQ(row.meta->GetLateType(), "ZELNull");
        EXPECT_STREQ(row.meta->GetFramework(), "RenderingBase");
        // The recorded size is compared with sizeof of the class itself, so a class that reports
        // its base's meta-object, or was registered with another type, shows up even when the
        // names match.
        EXPECT_EQ(row.meta->GetObjectSize(), row.size);
        EXPECT_GT(row.meta->GetClassId(), 0);
    }

    ZELRef<ZELRbaUIScalarSoftHardRange> range = Make<ZELRbaUIScalarSoftHardRange>();
    ZELRef<ZELRbaUIScalarRatio> ratio = Make<ZELRbaUIScalarRatio>();
    EXPECT_STREQ(range->IsA(), "ZELRbaUIScalarSoftHardRange");
    EXPECT_STREQ(ratio->IsA(), "ZELRbaUIScalarRatio");
    EXPECT_TRUE(range->IsAKindOf("ZELVidCtlTweaker"));
    // IsAKindOf has to climb more than one level: the range reaches ZELVidCtl through
    // ZELVidCtlTweaker. The ratio derives from ZELVidCtl directly, which is why the tweaker is
    // denied for it below.
    EXPECT_TRUE(range->IsAKindOf("ZELVidCtl"));
    EXPECT_TRUE(ratio->IsAKindOf("ZELVidCtl"));
    EXPECT_FALSE(ratio->IsAKindOf("ZELVidCtlTweaker"));
    EXPECT_FALSE(range->IsAKindOf("ZELRbaUIScalarRatio"));
    EXPECT_EQ(ZELRbaUIScalarRatio::ClassId(), ratio->GetMetaObject()->GetClassId());
    // The static creator yields nothing for this class. Instances by name come from
    // ZELSYPCreateObject instead, as the next test shows.
    EXPECT_EQ(ZELRbaUIScalarRatio::CreateItself(), nullptr);
}

TEST_F(PropertyTablesTest, TheInstanceFactoryMakesADefaultControl)
{
    // Adopt takes over the reference that the creation hands out without adding another. The cast
    // pointer below is borrowed, so object has to outlive its use.
    ZELRef<ZELBaseUnknown> object = ZELRef<ZELBaseUnknown>::Adopt(ZELSYPCreateObject("ZELRbaUIScalarRatio"));
    auto* ratio = ZELSysDynamicCast<ZELRbaUIScalarRatio>(object.get());
    ASSERT_NE(ratio, nullptr);
    // The default pair is 0.5 and 0.5, which gives the ratio 1.
    EXPECT_EQ(ratio->GetRatioValue(), 1.0);
    double primary = 0;
    EXPECT_EQ(ZELSYPGetProperty(object.get(), "PrimaryValue", primary), S_OK);
    EXPECT_EQ(primary, 0.5);
}

TEST_F(PropertyTablesTest, ByNameAccessGoesThroughTheTypedOperations)
{
    ZELRef<ZELRbaUIScalarSoftHardRange> r = Make<ZELRbaUIScalarSoftHardRange>();
    r->SetSoftMinimum(0);
    r->SetSoftMaximum(10);
    // A value of 12 lies above the soft maximum of 10. Setting the bound to 10 once more leaves 10
    // stored under a value of 12, and reading must then report 12, the larger of the two.
    r->SetValue(12);
    r->SetSoftMaximum(10); // stored below the value again

    double softMax = 0;
    ASSERT_EQ(ZELSYPGetProperty(r.get(), "SoftMaximum", softMax), S_OK);
    EXPECT_EQ(softMax, 12.0) << "the effective bound, as GetSoftMaximum";

    AnnouncementLog log(r.get());
    // A box that does not hold a double changes nothing and announces nothing.
    EXPECT_EQ(ZELSYPSetProperty(r.get(), "Value", ZELBoxingOfint::Box(3)), ZEL_E_TYPEMISMATCH);
    EXPECT_EQ(r->GetValue(), 12.0);
    EXPECT_TRUE(log.names.empty());

    EXPECT_EQ(ZELSYPSetProperty(r.get(), "Value", ZELBoxingOfdouble::Box(3.0)), S_OK);
    EXPECT_EQ(r->GetValue(), 3.0);
    // The list is compared whole, order included: one change of the value announces the value and
    // its int and text forms. The refused box before it left the log empty, so these three names
    // come from this one call.
    EXPECT_EQ(log.names, (Names{"Value", "ValueAsInt", "ValueAsText"}));

    // The int form counts thousandths here, so 5000 becomes 5.0. It can be written and goes to the
    // same value, whereas StepAsInt refuses with the read-only code.
    EXPECT_EQ(ZELSYPSetProperty(r.get(), "ValueAsInt", 5000), S_OK);
    EXPECT_DOUBLE_EQ(r->GetValue(), 5.0);
    EXPECT_EQ(ZELSYPSetProperty(r.get(), "StepAsInt", 7), ZEL_E_READONLY);
    ZELUnicodeString text;
    EXPECT_EQ(ZELSYPGetProperty(r.get(), "SoftRangeAsText", text), S_OK);
    // With the value down to 5, the stored bound of 10 shows again. The 12 read earlier was an
    // effective bound, not a stored one.
    EXPECT_EQ(text, "From 0 to 10");

    ZELRef<ZELRbaUIScalarRatio> ratio = Make<ZELRbaUIScalarRatio>();
    EXPECT_EQ(ZELSYPSetProperty(ratio.get(), "Values", ZELMathPoint2D(1, 4)), S_OK);
    ZELMathPoint2D pair;
    EXPECT_EQ(ZELSYPGetProperty(ratio.get(), "Values", pair), S_OK);
    EXPECT_EQ(pair, ZELMathPoint2D(1, 4));
    double ratioValue = 0;
    EXPECT_EQ(ZELSYPGetProperty(ratio.get(), "RatioValue", ratioValue), S_OK);
    // Writing the point sets both values in one call, and the ratio follows from them: 1 / 4 =
    // 0.25.
    EXPECT_EQ(ratioValue, 0.25);
}

// The magnitude setter takes a magnitude, a null handle (clears it), and nothing else.
TEST_F(PropertyTablesTest, TheMagnitudeSetterChecksTheKindOfWhatItIsGiven)
{
    ZELRef<ZELICkeMagnitude> length = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Length"));
    ZELBaseUnknown_var unit(length->GetMKSUnit());
    ZELRef<ZELRbaUIScalarSoftHardRange> r = Make<ZELRbaUIScalarSoftHardRange>();
    ZELRef<ZELRbaUIScalarRatio> ratio = Make<ZELRbaUIScalarRatio>();

    // The control's own adapter, as the table holds it (the property layer checks too).
    int count = 0;
    const ZELSYPPropertyRecord* records = ZELRbaUIScalarSoftHardRangeIntrospection::GetBoxedRecords(count);
    const ZELSYPPropertyRecord* magnitude = nullptr;
    for (int i = 0; i < count; ++i)
        if (std::string_view(records[i].name) == "Magnitude")
            magnitude = &records[i];
    ASSERT_NE(magnitude, nullptr);

    magnitude->setter(r.get(), ZELBaseUnknown_var(length.get()));
    // GetMagnitude hands out a reference of its own, so the result is adopted; comparing the raw
    // pointer would leave one reference behind. The setter returns no code, which is why its
    // effect is read back from the control.
    EXPECT_EQ(ZELRef<ZELICkeMagnitude>::Adopt(r->GetMagnitude()).get(), length.get());
    magnitude->setter(r.get(), unit);
    magnitude->setter(r.get(), ZELBoxingOfdouble::Box(1.0));
    EXPECT_EQ(ZELRef<ZELICkeMagnitude>::Adopt(r->GetMagnitude()).get(), length.get()) << "other kinds are ignored";
    magnitude->setter(r.get(), ZELBaseUnknown_var());
    EXPECT_EQ(r->GetMagnitude(), nullptr);

    // By name, on both controls.
    for (ZELBaseUnknown* control : {static_cast<ZELBaseUnknown*>(r.get()), static_cast<ZELBaseUnknown*>(ratio.get())}) {
        EXPECT_EQ(ZELSYPSetProperty(control, "Magnitude", ZELBaseUnknown_var(length.get())), S_OK);
        // Through the property layer the wrong kind is reported by a failure code, unlike the bare
        // setter above, which ignores it silently. The test asks only that the call fails, not for
        // a particular code.
        EXPECT_NE(ZELSYPSetProperty(control, "Magnitude", unit), S_OK);
        ZELBaseUnknown_var read;
        ASSERT_EQ(ZELSYPGetProperty(control, "Magnitude", read), S_OK);
        EXPECT_EQ(read.get(), length.get());
        EXPECT_EQ(ZELSYPSetProperty(control, "Magnitude", ZELBaseUnknown_var()), S_OK);
        // The handle still holds the magnitude from the earlier read. Reading a cleared property
        // must succeed and empty it, so null is a valid result and not an error.
        ASSERT_EQ(ZELSYPGetProperty(control, "Magnitude", read), S_OK);
        EXPECT_FALSE(read);
    }
}

// Whether a getter lends or adds a reference, a handle read through the table holds
// exactly one, which it gives back.
TEST_F(PropertyTablesTest, InterfaceHandlesKeepTheReferenceCountsStraight)
{
    ZELRef<ZELICkeMagnitude> length = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Length"));
    ZELRef<ZELRbaUIScalarSoftHardRange> r = Make<ZELRbaUIScalarSoftHardRange>();
    ZELRef<ZELRbaUIScalarRatio> ratio = Make<ZELRbaUIScalarRatio>();
    r->SetMagnitude(length.get());
    ratio->SetMagnitude(length.get());
    // The baseline is taken after both controls have been given the magnitude, so their own
    // references are part of it and the loop measures the handles alone.
    const unsigned long magnitudes = length->GetRefCount();
    ZELICkeUnit* unit = length->GetCurrentUnit();
    const unsigned long units = unit->GetRefCount();
    // Three rounds let a reference lost or kept per read add up. Within a round a and b hold the
    // magnitude (+2) and c the unit (+1); the handles end with the round, so the next one starts
    // from the baseline again.
    for (int i = 0; i < 3; ++i) {
        ZELBaseUnknown_var a, b, c;
        EXPECT_EQ(ZELSYPGetProperty(r.get(), "Magnitude", a), S_OK);
        EXPECT_EQ(ZELSYPGetProperty(ratio.get(), "Magnitude", b), S_OK);
        EXPECT_EQ(ZELSYPGetProperty(r.get(), "Unit", c), S_OK);
        EXPECT_EQ(c.get(), unit);
        EXPECT_EQ(length->GetRefCount(), magnitudes + 2);
        EXPECT_EQ(unit->GetRefCount(), units + 1);
    }
    EXPECT_EQ(length->GetRefCount(), magnitudes);
    EXPECT_EQ(unit->GetRefCount(), units);
}

TEST_F(PropertyTablesTest, TheSliderHandlerCallsItsControlWhileItLivesAndNothingAfter)
{
    ZELRef<ZELRbaUIScalarSoftHardRange> r = Make<ZELRbaUIScalarSoftHardRange>();
    r->SetValue(0.25);
    ZELRef<ZELVidCtlSlider> slider(ZELVidCtlSlider::CreateSlider(nullptr, "Slider"));
    slider->Release(); // the holder's reference is the one left
    ZELRef<ZELSYPEventArgs> args = ZELRef<ZELSYPEventArgs>::Adopt(new ZELSYPEventArgs);

    // The handler is made from the control and the name in its table, the way the framework binds
    // an event. Invoke then passes the slider as sender, and the control writes its value as text
    // into that slider's magnifier.
    ZELRef<ZELSYPEventHandler> handler =
        ZELRef<ZELSYPEventHandler>::Adopt(ZELSYPCreateEventHandler(r.get(), "OnSliderValueChanged"));
    ASSERT_TRUE(handler);
    handler->Invoke(slider.get(), args.get());
    EXPECT_EQ(slider->GetValueMagnifier(), "0.25");

    // Arguments of another kind are refused and call nothing.
    r->SetValue(0.75);
    // The value was moved to 0.75 first, so a call that slipped through would change the magnifier
    // from 0.25. The count is taken as a difference because earlier checks may have reported
    // already.
    const long reports = ZELGetCheckReportCount();
    handler->Invoke(slider.get(), slider.get());
    EXPECT_EQ(ZELGetCheckReportCount(), reports + 1);
    EXPECT_EQ(slider->GetValueMagnifier(), "0.25");

    // The handler holds no reference: once the control is gone it calls nothing.
    slider->SetValue(3); // the magnifier goes back to the default text
    // Assigning an empty holder drops the last reference and ends the control. If the handler held
    // one too, the control would survive and the next Invoke would overwrite the "3".
    r = ZELRef<ZELRbaUIScalarSoftHardRange>();
    handler->Invoke(slider.get(), args.get());
    EXPECT_EQ(slider->GetValueMagnifier(), "3");
    handler = ZELRef<ZELSYPEventHandler>();

    // The factory binds only a range scalar.
    ZELRef<ZELRbaUIScalarRatio> ratio = Make<ZELRbaUIScalarRatio>();
    const ZELSYPEventHandlerInfo* info = ZELSYPLoadMetaClass("ZELRbaUIScalarSoftHardRange")->FindEventHandler("OnSliderValueChanged");
    ASSERT_NE(info, nullptr);
    const long before = ZELGetCheckReportCount();
    EXPECT_EQ(info->CreateHandler(ratio.get()), nullptr);
    EXPECT_EQ(info->CreateHandler(nullptr), nullptr);
    // Both refused objects, the ratio and null, file one check report apiece, hence two more than
    // before.
    EXPECT_EQ(ZELGetCheckReportCount(), before + 2);
}
