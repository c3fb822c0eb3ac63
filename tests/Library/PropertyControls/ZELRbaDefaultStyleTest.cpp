// The two scalars with the shipped style "Default" of ZELRbaUI.sypstyle: what a person
// sees and does in the widgets the style builds, and a style file that is broken.
#include "PropertyControlsTestSupport.h"
#include "WidgetsTestSupport.h"

#include "ZELClassDictionary.h"
#include "ZELICkeMagnitude.h"
#include "ZELRbaUIScalarRatio.h"
#include "ZELRbaUIScalarSoftHardRange.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidGPLabel.h"

#include <algorithm>

namespace {

class DefaultStyleTest : public ::testing::Test
{
protected:
    ~DefaultStyleTest() override { FlushDeferredDeletes(); }

    template <class T>
    static T* Part(ZELVidWidget* control, const char* name)
    {
        T* part = control->FindChild<T>(name);
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    static int Count(const ZELTraceTestSink& sink, const std::string& text)
    {
        const std::vector<ZELTraceLine> lines = sink.GetLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const ZELTraceLine& l) { return l.text == text; }));
    }
};

} // namespace

TEST_F(DefaultStyleTest, TheRangeScalarShowsItsSliderValueUnitAndRanges)
{
    TraceOn trace;
    ZELRef<ZELRbaUIScalarSoftHardRange> r = Make<ZELRbaUIScalarSoftHardRange>();
    EXPECT_TRUE(trace.sink.GetTexts("ZELRbaUIScalarSoftHardRange").empty()) << "the style reads nothing while it is made";
    auto* slider = Part<ZELVidCtlSlider>(r.get(), "Slider");
    auto* value = Part<ZELVidGPLabel>(r.get(), "ValueText");
    auto* suffix = Part<ZELVidGPLabel>(r.get(), "Suffix");
    ASSERT_TRUE(slider && value && suffix);

    ZELRef<ZELICkeMagnitude> length = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Length"));
    ASSERT_EQ(length->SetCurrentUnit("mm"), S_OK);
    r->SetSoftMinimum(0);
    r->SetSoftMaximum(10);
    r->SetHardMinimum(-5);
    r->SetHardMaximum(20);
    r->SetValue(2.5);
    r->SetMagnitude(length.get());
    LayOut(r->GetView(), QSize(320, 40));

    EXPECT_EQ(slider->GetMinimumValue(), 0);
    EXPECT_EQ(slider->GetMaximumValue(), 10000);
    EXPECT_EQ(slider->GetSingleStep(), 100u);
    EXPECT_EQ(slider->GetPageStep(), 1000u);
    EXPECT_EQ(slider->GetValue(), 2500);
    EXPECT_EQ(value->GetText(), "2500.0");
    EXPECT_EQ(suffix->GetText(), "mm");
    EXPECT_EQ(value->GetTooltip(), "From 0.0 to 10000.0");
    EXPECT_EQ(suffix->GetTooltip(), "From -5000.0 to 20000.0");

    // The user pages the slider: the value follows on the integral scale, the value text
    // and the magnifier show it in millimetres, and nothing bounced off the guard.
    trace.sink.Clear();
    slider->SimulateUserKey(Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(r->GetValue(), 3.5);
    EXPECT_EQ(slider->GetValue(), 3500);
    EXPECT_EQ(value->GetText(), "3500.0");
    EXPECT_EQ(slider->GetValueMagnifier(), "3500.0");
    EXPECT_EQ(Count(trace.sink, "Propagation locked"), 0);

    // A value beyond the soft range widens it; the slider sits at its end.
    r->SetValue(12);
    EXPECT_EQ(slider->GetValue(), 10000);
    EXPECT_EQ(value->GetText(), "12000.0");
    EXPECT_EQ(value->GetTooltip(), "From 0.0 to 12000.0");
    r->SetDecimalPrecision(0);
    EXPECT_EQ(slider->GetSingleStep(), 833u);
    EXPECT_EQ(value->GetText(), "12000");
    r->SetMagnitude(nullptr);
    EXPECT_EQ(value->GetText(), "12");
    EXPECT_EQ(suffix->GetText(), "");
    EXPECT_EQ(Count(trace.sink, "Propagation locked"), 0);
}

TEST_F(DefaultStyleTest, TheRatioShowsItsHeaderValuesAndConfiguredRatio)
{
    ZELRef<ZELRbaUIScalarRatio> r = Make<ZELRbaUIScalarRatio>();
    LayOut(r->GetView(), QSize(320, 100));
    auto* primary = Part<ZELVidCtlDoubleSpinBox>(r.get(), "Primary");
    auto* secondary = Part<ZELVidCtlDoubleSpinBox>(r.get(), "Secondary");
    auto* ratio = Part<ZELVidCtlDoubleSpinBox>(r.get(), "Ratio");
    ASSERT_TRUE(primary && secondary && ratio);
    EXPECT_EQ(Part<ZELVidGPLabel>(r.get(), "Header")->GetText(), "Linked values");
    EXPECT_EQ(Part<ZELVidGPLabel>(r.get(), "ValuePresenter")->GetText(), "Values");
    EXPECT_EQ(Part<ZELVidGPLabel>(r.get(), "RatioPresenter")->GetText(), "Ratio");
    EXPECT_EQ(primary->GetValue(), 0.5);
    EXPECT_EQ(primary->GetDecimalPlaces(), 1);
    EXPECT_EQ(ratio->GetValue(), 1.0);
    EXPECT_EQ(ratio->GetDecimalPlaces(), 2);
    EXPECT_EQ(ratio->GetMinimumValue(), 0.01);
    EXPECT_EQ(ratio->GetMaximumValue(), 100.0);

    primary->SimulateUserTyping("2");
    EXPECT_EQ(r->GetValues(), ZELMathPoint2D(2, 2));
    EXPECT_EQ(secondary->GetValue(), 2.0);
    ratio->SimulateUserTyping("4");
    EXPECT_EQ(r->GetSecondaryValue(), 0.5);
    EXPECT_EQ(secondary->GetValue(), 0.5);
    ratio->SimulateUserTyping("500"); // held within the configured bounds by its spin box
    EXPECT_EQ(r->GetRatioValue(), 100.0);
    EXPECT_DOUBLE_EQ(secondary->GetValue(), 0.02);
    r->SetValues(ZELMathPoint2D(3, 1.5));
    EXPECT_EQ(primary->GetValue(), 3.0);
    EXPECT_EQ(ratio->GetValue(), 2.0);
}

// A broken style file in front of the shipped one: the control is made without its style
// widgets, says why, and works the same.
TEST_F(DefaultStyleTest, AMalformedStyleFileLeavesAWorkingControlWithoutWidgets)
{
    TestResources resources;
    resources.Write("ZELRbaUI.sypstyle", "<styles>\n<style name=\"Default\">\n<slider name=\"Slider\">\n</styles>\n");
    ZELTraceTestSink sink;
    ZELRef<ZELRbaUIScalarSoftHardRange> r = Make<ZELRbaUIScalarSoftHardRange>();
    EXPECT_TRUE(r->GetChildren().empty());
    EXPECT_TRUE(sink.Contains("ZELRbaUI.sypstyle:4:", "ZELHost"));
    EXPECT_TRUE(sink.Contains("the control has no style", "ZELHost"));
    r->SetValueAsInt(100);
    LayOut(r->GetView(), QSize(200, 40));
    EXPECT_EQ(r->GetSoftMinimum(), -1.7976931348623157e+308);
}

TEST_F(DefaultStyleTest, AnUnknownPropertyNameLeavesThatBindingOutAndTheRestWorks)
{
    TestResources resources;
    resources.Write("ZELRbaUI.sypstyle", R"(<styles>
<style name="Default" class="ZELRbaUIScalarSoftHardRange">
  <slider name="Slider"><bind attribute="value" property="ValueAsInteger"/></slider>
  <label name="ValueText"><bind attribute="text" property="ValueAsText"/></label>
</style>
</styles>)");
    ZELTraceTestSink sink;
    ZELRef<ZELRbaUIScalarSoftHardRange> r = Make<ZELRbaUIScalarSoftHardRange>();
    EXPECT_TRUE(sink.Contains("ZELRbaUI.sypstyle:3: <slider name=\"Slider\">: the control (ZELRbaUIScalarSoftHardRange) "
                              "has no property \"ValueAsInteger\"",
                              "ZELHost"));
    ASSERT_NE(r->FindChild("Slider"), nullptr);
    r->SetValue(7.25);
    EXPECT_EQ(r->FindChild<ZELVidGPLabel>("ValueText")->GetText(), "7.25");
    EXPECT_EQ(r->FindChild<ZELVidCtlSlider>("Slider")->GetValue(), 0) << "nothing bound";
}
