// A control's look built from a style: its widgets, their bindings read through the
// property table and written through the setters, the connections to its handlers, and
// what bad style files and unknown names give.
#include "StyleTestSupport.h"
#include "WidgetsTestSupport.h"

#include "ZELTraceTestSink.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlLineEditor.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidCtlSpinBox.h"
#include "ZELVidGPLabel.h"
#include "ZELVidLayGrid.h"
#include "ZELVidStyleBuilder.h"

namespace {

// Each test gets its own fixture, so the style files and the trace sink start fresh. A test
// usually calls Styled to write a style and apply it to a new gauge, then finds the built widgets
// with Part and checks them against the gauge's own counters and values.
class StyleBuilderTest : public ::testing::Test
{
protected:
    // Runs ahead of each test body, so the gauge's property table and the builder are both in
    // place before the first SetCustomStyle. Bindings and handlers named in a style are looked up
    // through them.
    void SetUp() override
    {
        StyledGauge::EnsureTable();
        ZELVidStyleBuilder::Install();
    }
    // The flush runs in the destructor's body: the test's local controls are already released by
    // then, while the members files and sink still exist. Deletes left pending would otherwise
    // carry over into the next test.
    ~StyleBuilderTest() override { FlushDeferredDeletes(); }

    // A gauge styled by `widgets` (the style "Default" of its own file).
    ZELRef<StyledGauge> Styled(const std::string& widgets, HRESULT expected = S_OK)
    {
        // Each call overwrites the same file name. A test that calls this several times relies on
        // a changed file being read again rather than served from the cache.
        files.Write("Gauge.sypstyle", GaugeStyle(widgets));
        ZELRef<StyledGauge> g = MakeControl<StyledGauge>();
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one. The gauge comes back even when the result differs, and the caller's
        // own checks go on.
        EXPECT_EQ(g->SetCustomStyle("Gauge.sypstyle", "Default", ""), expected);
        return g;
    }
    // A missing widget, or one of another type, is reported but the null is still returned. Guard
    // the result with an ASSERT before using it if the lines after it must not run on null.
    template <class T>
    static T* Part(const ZELRef<StyledGauge>& g, const char* name)
    {
        T* part = g->FindChild<T>(name);
        EXPECT_NE(part, nullptr) << name;
        return part;
    }

    // One folder of files serves the whole test, so a name written twice is the same file with new
    // content.
    StyleFiles files;
    // Collects the traced lines from the fixture's start. Loops over rows clear it first, so that
    // a line found belongs to the current row.
    ZELTraceTestSink sink;
};

} // namespace

TEST_F(StyleBuilderTest, TheStylesWidgetsAreTheControlsChildrenInTheirCells)
{
    ZELRef<StyledGauge> g = Styled(R"(
<grid name="Row" spacing="5">
  <column index="0" weight="1"/>
  <row index="1" weight="2"/>
  <slider name="Slider" column="0" tickInterval="25" minimumWidth="90"/>
  <label name="Caption" column="1" row="1" columnSpan="2" fill="horizontal" text="fixed" textHeight="11"/>
</grid>
<lineEditor name="Note" readOnly="1" text="note"/>)");
    // FindChild searches below the direct children too: Slider and Caption sit inside the grid,
    // yet they are found from the gauge by name alone.
    auto* grid = Part<ZELVidLayGrid>(g, "Row");
    auto* slider = Part<ZELVidCtlSlider>(g, "Slider");
    auto* label = Part<ZELVidGPLabel>(g, "Caption");
    auto* note = Part<ZELVidCtlLineEditor>(g, "Note");
    ASSERT_TRUE(grid && slider && label && note);
    // Only the grid and the line editor stand at the top of the style. The slider and the label
    // belong to the grid, so they do not count here.
    EXPECT_EQ(g->GetChildren().size(), 2u);
    EXPECT_EQ(slider->GetParentWidget(), grid);
    EXPECT_EQ(grid->GetCellSpacing(), 5);
    EXPECT_EQ(grid->GetColumnWeight(0), 1.0f);
    EXPECT_EQ(grid->GetRowWeight(1), 2.0f);
    EXPECT_EQ(slider->GetTickInterval(), 25);
    EXPECT_EQ(slider->GetRequestedMinimumDimension().x, 90.0f);
    EXPECT_EQ(label->GetText(), "fixed");
    EXPECT_EQ(label->GetTextHeight(), 11u);
    EXPECT_EQ(note->GetReadOnlyFlag(), 1);
    // The grid hands out a child's constraints through a base type. The cast gives null when the
    // label has none or has some of another kind, hence the ASSERT before the cell is read.
    const auto* cell = dynamic_cast<const ZELVidLayGridConstraints*>(grid->GetConstraints(label));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->column, 1);
    EXPECT_EQ(cell->row, 1);
    EXPECT_EQ(cell->columnSpan, 2);
    // fill="horizontal" sets one direction and leaves the other off; the two flags are checked
    // apart because a mix-up would still fill something.
    EXPECT_TRUE(cell->fillHorizontally);
    EXPECT_FALSE(cell->fillVertically);
}

// The control sets its style when it is made, before anyone gave it values: its getters
// are first called when it is shown (or refreshed), then at each announcement, and each
// announcement reads only what is bound to that property.
TEST_F(StyleBuilderTest, BindingsReadWhenShownThenAtEachAnnouncementOfTheirProperty)
{
    ZELRef<StyledGauge> g = Styled(R"(
<slider name="Slider"><bind attribute="value" property="Level"/></slider>
<label name="Caption"><bind attribute="text" property="Caption"/></label>
<doubleSpinBox name="Amount"><bind attribute="value" property="Amount"/></doubleSpinBox>)");
    // The style has been built at this point, so a getter called during building would already
    // show up in these counts.
    EXPECT_EQ(g->Reads("Level"), 0);
    EXPECT_EQ(g->Reads("Caption"), 0);

    // Laying out the view counts as showing it, and that triggers the first read. Each bound
    // property is read once, giving the gauge's starting values of 3 and 2.5.
    LayOut(g->GetView(), QSize(300, 120));
    EXPECT_EQ(g->Reads("Level"), 1);
    EXPECT_EQ(g->Reads("Amount"), 1);
    EXPECT_EQ(Part<ZELVidCtlSlider>(g, "Slider")->GetValue(), 3);
    EXPECT_EQ(Part<ZELVidGPLabel>(g, "Caption")->GetText(), "Level 3");
    EXPECT_EQ(Part<ZELVidCtlDoubleSpinBox>(g, "Amount")->GetValue(), 2.5);

    g->SetLevel(8);
    EXPECT_EQ(Part<ZELVidCtlSlider>(g, "Slider")->GetValue(), 8);
    // The caption is bound to a property of its own, yet it follows SetLevel. An announcement
    // reads only what is bound to its property, so setting the level has to announce the caption
    // as well.
    EXPECT_EQ(Part<ZELVidGPLabel>(g, "Caption")->GetText(), "Level 8");
    // One read when shown and one for the announcement make 2. A third would mean that a single
    // change is read twice.
    EXPECT_EQ(g->Reads("Level"), 2);
    EXPECT_EQ(g->Reads("Amount"), 1) << "not announced, not read";

    // Refresh reads the bindings whether or not anything was announced and returns how many there
    // were. That is why Amount goes from 1 read to 2 although its value never changed.
    EXPECT_EQ(ZELVidStyleBuilder::Refresh(g.get()), 3);
    EXPECT_EQ(g->Reads("Amount"), 2);
    const std::vector<ZELVidStyleBuilder::BindingInfo> bindings = ZELVidStyleBuilder::GetBindings(g.get());
    ASSERT_EQ(bindings.size(), 3u);
    // The list follows the order of the style file: the slider, then the label, then the double
    // spin box.
    EXPECT_EQ(bindings[0].widget, "Slider");
    EXPECT_EQ(bindings[0].property, "Level");
    EXPECT_TRUE(bindings[0].writesBack);
    EXPECT_FALSE(bindings[1].writesBack) << "a label's text is shown only";
}

// What the user does goes through the setter; the widget then shows what the control
// holds, whether it took the value, adjusted it or refused it.
TEST_F(StyleBuilderTest, TheUserWritesThroughTheSetterAndSeesWhatTheControlHolds)
{
    // maximum="100" lets a typed 42 pass the spin box itself, so the cut to 10 further down can
    // only come from the control's setter.
    ZELRef<StyledGauge> g = Styled(R"(
<doubleSpinBox name="Amount" maximum="100"><bind attribute="value" property="Amount"/></doubleSpinBox>
<spinBox name="Limit"><bind attribute="value" property="Limit"/></spinBox>
<slider name="Slider" maximum="20"><bind attribute="value" property="Level"/></slider>)");
    LayOut(g->GetView(), QSize(300, 120));
    auto* amount = Part<ZELVidCtlDoubleSpinBox>(g, "Amount");
    auto* limit = Part<ZELVidCtlSpinBox>(g, "Limit");
    auto* slider = Part<ZELVidCtlSlider>(g, "Slider");

    // An accepted value needs no correction: the setter stores 4.5 as typed.
    amount->SimulateUserTyping("4.5");
    EXPECT_EQ(g->GetAmount(), 4.5);
    amount->SimulateUserTyping("42"); // the control holds it within 0 ... 10
    EXPECT_EQ(g->GetAmount(), 10.0);
    EXPECT_EQ(amount->GetValue(), 10.0);

    // Limit starts at 7. The spin box shows 50 for a moment, the control does not take it, and the
    // widget is set back to what the getter returns.
    limit->SimulateUserTyping("50"); // read-only: put back
    EXPECT_EQ(limit->GetValue(), 7);

    // The level is still 3, and one press of the right key moves the slider by one step, so the
    // setter receives 4.
    slider->SimulateUserKey(Qt::Key_Right);
    EXPECT_EQ(g->GetLevel(), 4);
    // A program change of the widget is the control's own echo and writes nothing.
    const int writes = g->writes;
    // SetLevel itself adds one to the count of writes. The slider then moves to 9, and if that
    // change went back through the setter the count would rise by two.
    g->SetLevel(9);
    EXPECT_EQ(slider->GetValue(), 9);
    EXPECT_EQ(g->writes, writes + 1);
}

TEST_F(StyleBuilderTest, APropertyIsShownInAnAttributeOfAnotherKind)
{
    // Four pairs of unlike kinds: a double in an int attribute, an int and a double as text, and
    // an int in a double attribute.
    ZELRef<StyledGauge> g = Styled(R"(
<slider name="Rounded"><bind attribute="value" property="Amount"/></slider>
<label name="IntText"><bind attribute="text" property="Level"/></label>
<label name="DoubleText"><bind attribute="text" property="Amount"/></label>
<doubleSpinBox name="Widened"><bind attribute="value" property="Level"/></doubleSpinBox>)");
    // 2.6 tells rounding from cutting: the slider has to show 3, where cutting would give 2. The
    // text keeps the fraction.
    g->SetAmount(2.6);
    // This gauge is never laid out, so the first read on showing does not happen. Refresh stands
    // in for it and also reads Level, still at its starting 3.
    ZELVidStyleBuilder::Refresh(g.get());
    EXPECT_EQ(Part<ZELVidCtlSlider>(g, "Rounded")->GetValue(), 3);
    EXPECT_EQ(Part<ZELVidGPLabel>(g, "IntText")->GetText(), "3");
    EXPECT_EQ(Part<ZELVidGPLabel>(g, "DoubleText")->GetText(), "2.6");
    EXPECT_EQ(Part<ZELVidCtlDoubleSpinBox>(g, "Widened")->GetValue(), 3.0);

    // Written back in the property's own kind.
    Part<ZELVidCtlDoubleSpinBox>(g, "Widened")->SimulateUserTyping("5.6");
    // The typed 5.6 has to become an int for the setter and is rounded to 6; cutting would store
    // 5.
    EXPECT_EQ(g->GetLevel(), 6);
}

TEST_F(StyleBuilderTest, AWidgetEventCallsTheControlsHandlerAfterItsBindings)
{
    // <on> comes before <bind> in this style, so the order checked below cannot follow from the
    // order in the file.
    ZELRef<StyledGauge> g = Styled(R"(
<slider name="Slider" maximum="20">
  <on event="ValueChanged" handler="OnMoved"/>
  <bind attribute="value" property="Level"/>
</slider>)");
    LayOut(g->GetView(), QSize(300, 60));
    EXPECT_EQ(g->moved, 1) << "the slider's first value, read when shown";
    // Showing the slider moved it to its first value and already called the handler once. The
    // count starts again so that the next check sees the key press alone.
    g->moved = 0;
    auto* slider = Part<ZELVidCtlSlider>(g, "Slider");
    slider->SimulateUserKey(Qt::Key_Right);
    EXPECT_EQ(g->moved, 1);
    // The handler records the level it finds. It has to be 3 + 1 = 4; a handler called ahead of
    // the binding would still see 3.
    EXPECT_EQ(g->levelWhenMoved, 4) << "the binding wrote the level before the handler ran";
    // Unlike the write back to the property, the event is not held back for the control's own
    // changes, so a handler must expect calls that no user caused.
    g->SetLevel(10); // the echo of a program change fires the event too
    EXPECT_EQ(g->moved, 2);
}

// Names a style cannot bind are left out with a line that names the file and line;
// everything else of the style is built.
TEST_F(StyleBuilderTest, UnknownNamesAreLeftOutWithALineAndTheRestIsBuilt)
{
    struct Row
    {
        const char* name;
        const char* widgets;
        const char* line; // the Error line on the host channel contains it
    };
    const Row rows[] = {
        {"unknown property", R"(<slider name="S"><bind attribute="value" property="Levle"/></slider>)",
         "Gauge.sypstyle:4: <slider name=\"S\">: the control (StyledGauge) has no property \"Levle\"; the binding of "
         "\"value\" is left out"},
        {"point property", R"(<label name="S"><bind attribute="text" property="Spot"/></label>)",
         "Gauge.sypstyle:4: <label name=\"S\">: \"text\" cannot be bound to \"Spot\": a point property (ZELMathPoint2D) "
         "cannot be shown in a text attribute; left out"},
        {"text into a number", R"(<slider name="S"><bind attribute="value" property="Caption"/></slider>)",
         "cannot be shown in a int attribute"},
        {"unknown handler", R"(<slider name="S"><on event="ValueChanged" handler="OnMove"/></slider>)",
         "Gauge.sypstyle:4: <slider name=\"S\">: the control (StyledGauge) has no event handler \"OnMove\"; the "
         "connection of \"ValueChanged\" is left out"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one sink, so without this a line left by an earlier row could satisfy the
        // check.
        sink.Clear();
        // Styled expects S_OK here: a name that cannot be bound costs that binding or connection,
        // not the whole style.
        ZELRef<StyledGauge> g = Styled(std::string(row.widgets) +
                                       "\n<label name=\"Kept\"><bind attribute=\"text\" property=\"Caption\"/></label>");
        EXPECT_TRUE(sink.Contains(row.line, "ZELHost")) << row.line;
        ASSERT_NE(g->FindChild("S"), nullptr) << "the widget stays, without that binding";
        ZELVidStyleBuilder::Refresh(g.get());
        EXPECT_EQ(g->FindChild<ZELVidGPLabel>("Kept")->GetText(), "Level 3");
        // Only the binding of "Kept" is listed. The refused ones are not stored as dead entries,
        // and a connection to a handler does not count as a binding.
        EXPECT_EQ(ZELVidStyleBuilder::GetBindings(g.get()).size(), 1u);
    }
}

TEST_F(StyleBuilderTest, AStyleThatCannotBeReadLeavesTheControlWithoutStyleWidgets)
{
    struct Row
    {
        const char* name;
        const char* file;      // written as Bad.sypstyle; null: not written
        const char* style;
        const char* line;      // the Error line contains it
    };
    const Row rows[] = {
        {"missing file", nullptr, "Default", "style file \"Bad.sypstyle\" is not on the resource path"},
        {"not well-formed", "<styles>\n<style name=\"Default\">\n<slider name=\"S\">\n</style>\n</styles>\n", "Default",
         "Bad.sypstyle:4:3: not a well-formed style file"},
        {"another root", "<style name=\"Default\"/>", "Default", "the root element is <style>, not <styles>"},
        {"not XML at all", "\x89PNG\r\n\x1a\n", "Default", "not a well-formed style file"},
        {"empty file", "", "Default", "not a well-formed style file"},
        {"no such style", "<styles><style name=\"Other\"><label name=\"L\"/></style></styles>", "Default",
         "has no style \"Default\" for StyledGauge"},
        {"a style for another class", "<styles><style name=\"Default\" class=\"ZELVidCtlSlider\"><label name=\"L\"/></style></styles>",
         "Default", "has no style \"Default\" for StyledGauge"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows reuse one file name, and a cached result is kept while size and time look the
        // same. Clearing the cache makes each row read its own text.
        ZELVidStyleFile::ClearCache();
        if (row.file)
            files.Write("Bad.sypstyle", row.file);
        sink.Clear();
        ZELRef<StyledGauge> g = MakeControl<StyledGauge>();
        // The failure is complete: no widget is built, the reason is traced, and Refresh finds
        // nothing to read.
        EXPECT_EQ(g->SetCustomStyle("Bad.sypstyle", row.style, ""), E_FAIL);
        EXPECT_TRUE(g->GetChildren().empty());
        EXPECT_TRUE(sink.Contains(row.line, "ZELHost")) << row.line;
        EXPECT_EQ(ZELVidStyleBuilder::Refresh(g.get()), 0);
    }
    // Far too large to be a style: refused before it is read.
    files.Write("Huge.sypstyle", "<styles>" + std::string(ZELVidStyleFile::MaximumFileSize, ' ') + "</styles>");
    // The spaces alone reach the limit, and the two tags put the file 17 bytes over it.
    ZELRef<StyledGauge> g = MakeControl<StyledGauge>();
    EXPECT_EQ(g->SetCustomStyle("Huge.sypstyle", "Default", ""), E_FAIL);
    EXPECT_TRUE(sink.Contains("is too large for a style file"));
}

TEST_F(StyleBuilderTest, TheMostDerivedClassWinsThenTheVariantThenThePlainStyle)
{
    // "Gauge" and "SecondGauge" have the same class and no variant. The one that comes first in
    // the file wins, so the second is never built.
    files.Write("Choice.sypstyle", R"(<styles>
<style name="Default"><label name="Any"/></style>
<style name="Default" class="StyledGauge"><label name="Gauge"/></style>
<style name="Default" class="StyledGauge" variant="Compact"><label name="GaugeCompact"/></style>
<style name="Default" class="StyledDial"><label name="Dial"/></style>
<style name="Default" class="StyledGauge"><label name="SecondGauge"/></style>
</styles>)");
    struct Row
    {
        bool dial;
        const char* variant;
        const char* built;
    };
    // "Wide" matches no variant, so the gauge falls back to its plain style. The dial asked for
    // "Compact" gets "Dial" and not "GaugeCompact": a closer class outweighs a matching variant of
    // a base class.
    const Row rows[] = {
        {false, "", "Gauge"},         {false, "Compact", "GaugeCompact"}, {false, "Wide", "Gauge"},
        {true, "", "Dial"},           {true, "Compact", "Dial"},
    };
    for (const Row& row : rows) {
        // The dial is held through a reference to its base, so the choice has to go by the
        // object's own class and not by the type of the reference.
        ZELRef<StyledGauge> g = row.dial ? ZELRef<StyledGauge>::Adopt(new StyledDial) : MakeControl<StyledGauge>();
        ASSERT_EQ(g->SetCustomStyle("Choice.sypstyle", "Default", row.variant), S_OK);
        // Exactly one child: one style is picked, and matching styles are not merged.
        ASSERT_EQ(g->GetChildren().size(), 1u);
        EXPECT_EQ(g->GetChildren()[0]->GetName(), row.built) << (row.dial ? "dial " : "gauge ") << row.variant;
    }
    // A control of no class of the file takes the class-less style.
    ZELRef<ZELVidCtl> plain = ZELRef<ZELVidCtl>::Adopt(new ZELVidCtl);
    ASSERT_EQ(plain->SetCustomStyle("Choice.sypstyle", "Default", ""), S_OK);
    EXPECT_NE(plain->FindChild("Any"), nullptr);
}

TEST_F(StyleBuilderTest, AStyleSetAgainReplacesTheWidgetsAndBindingsOfTheFirst)
{
    ZELRef<StyledGauge> g = Styled(R"(<slider name="First"><bind attribute="value" property="Level"/></slider>)");
    // A weak reference does not keep the slider alive, so it turns false as soon as the widget is
    // deleted.
    ZELVidWeakRef<ZELVidWidget> first(g->FindChild("First"));
    files.Write("Gauge.sypstyle", GaugeStyle(R"(<label name="Second"><bind attribute="text" property="Level"/></label>
<label name="Third"/>)"));
    ASSERT_EQ(g->SetCustomStyle("Gauge.sypstyle", "Default", ""), S_OK) << "the file changed: read again";
    // No flush comes in between, so the old widget must be gone when SetCustomStyle returns.
    EXPECT_FALSE(first) << "the first style's widget is gone";
    EXPECT_EQ(g->GetChildren().size(), 2u);
    g->SetLevel(5);
    EXPECT_EQ(g->FindChild<ZELVidGPLabel>("Second")->GetText(), "5");
    // "Third" has no binding and the one of "First" went with its widget, which leaves the one of
    // "Second".
    EXPECT_EQ(ZELVidStyleBuilder::GetBindings(g.get()).size(), 1u);

    // Remove takes the widgets and the bindings together. The SetLevel after it announces a change
    // that no longer has anyone to reach.
    ZELVidStyleBuilder::Remove(g.get());
    EXPECT_TRUE(g->GetChildren().empty());
    g->SetLevel(6); // nothing bound any more
    EXPECT_EQ(ZELVidStyleBuilder::Refresh(g.get()), 0);
}

TEST_F(StyleBuilderTest, ACopyOfTheControlsWidgetsOutlivingTheControlReadsNothing)
{
    ZELRef<StyledGauge> g = Styled(R"(<slider name="S"><bind attribute="value" property="Level"/>
<on event="ValueChanged" handler="OnMoved"/></slider>)");
    // A strong reference to the widget alone. The slider has both a binding and a connection back
    // to the gauge, the two paths that must end with it.
    ZELRef<ZELVidCtlSlider> slider(g->FindChild<ZELVidCtlSlider>("S"));
    ZELVidWeakRef<StyledGauge> weak(g.get());
    // Drops the last strong reference to the gauge. The weak one then shows that neither the
    // slider nor the builder kept it alive.
    g = ZELRef<StyledGauge>();
    EXPECT_FALSE(weak);
    // The slider lives on (held here); its events reach nothing that is gone.
    slider->SetValue(40);
    // Setting the value fires the slider's change event. Getting here with the value in place
    // shows that neither the setter nor the handler of the gone gauge was called.
    EXPECT_EQ(slider->GetValue(), 40);
}

TEST_F(StyleBuilderTest, ManyStyledControlsComeAndGoAndOnlyTheLiveOnesKeepTheirBindings)
{
    files.Write("Gauge.sypstyle", GaugeStyle(R"(<label name="L"><bind attribute="text" property="Level"/></label>)"));
    std::vector<ZELRef<StyledGauge>> kept;
    // Indices 0, 3, 6 and so on are kept: 100 gauges live on, and 200 are released at the end of
    // their turn of the loop.
    for (int i = 0; i < 300; ++i) {
        ZELRef<StyledGauge> g = MakeControl<StyledGauge>();
        ASSERT_EQ(g->SetCustomStyle("Gauge.sypstyle", "Default", ""), S_OK);
        if (i % 3 == 0)
            kept.push_back(g); // the others go at once, their entries swept later
    }
    for (const ZELRef<StyledGauge>& g : kept) {
        // Each survivor still has exactly its own binding, so clearing up after the others removed
        // no entry of a live control.
        ASSERT_EQ(ZELVidStyleBuilder::GetBindings(g.get()).size(), 1u);
        g->SetLevel(7);
        EXPECT_EQ(g->FindChild<ZELVidGPLabel>("L")->GetText(), "7");
    }
    // A new control styled where a gone one may have lived starts from its own style.
    ZELRef<StyledGauge> fresh = MakeControl<StyledGauge>();
    // No style was set on this one. If the builder found entries by address alone, one left by a
    // gone gauge at the same address would show up here.
    EXPECT_TRUE(ZELVidStyleBuilder::GetBindings(fresh.get()).empty());
    EXPECT_EQ(ZELVidStyleBuilder::Refresh(fresh.get()), 0);
}
