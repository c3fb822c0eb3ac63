// Reading style files: what is kept, and what is skipped with a line that names where.
#include "StyleTestSupport.h"

#include "ZELUtf8.h"
#include "ZELVidStyleFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

// Parses text under a fixed file name, which is why the expected messages below begin with
// "t.sypstyle". The result is null when the text is refused; the reason is copied out only for a
// caller that passes a place for it.
std::shared_ptr<const ZELVidStyleFile> Read(const std::string& text, std::string* error = nullptr)
{
    std::string e;
    auto file = ZELVidStyleFile::Parse(text, "t.sypstyle", e);
    if (error)
        *error = e;
    return file;
}

// Looks for a part of the text in each warning, so the tests depend neither on the order of the
// warnings nor on their full wording.
bool HasWarning(const ZELVidStyleFile& file, const std::string& fragment)
{
    for (const std::string& w : file.GetWarnings())
        if (w.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(StyleFile, AStyleIsATreeOfWidgetsWithSettingsBindingsAndConnections)
{
    auto file = Read(R"(<?xml version="1.0"?>
<styles version="1">
  <!-- a comment -->
  <style name="Default" class="StyledGauge" variant="Compact">
    <grid name="G" spacing="3">
      <column index="2" weight="1.5"/>
      <slider name="S" column="2" row="1" rowSpan="2" fill="none" maximum="+20">
        <bind attribute="value" property="Level"/>
        <on event="ValueChanged" handler="OnMoved"/>
      </slider>
    </grid>
  </style>
</styles>)");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->GetWarnings().empty());
    ASSERT_EQ(file->GetStyles().size(), 1u);
    const ZELVidStyle& style = file->GetStyles()[0];
    EXPECT_EQ(style.name, "Default");
    EXPECT_EQ(style.className, "StyledGauge");
    EXPECT_EQ(style.variant, "Compact");
    EXPECT_EQ(style.line, 4);
    ASSERT_EQ(style.widgets.size(), 1u);
    const ZELVidStyleNode& grid = style.widgets[0];
    EXPECT_STREQ(grid.kind->GetElement(), "grid");
    // <column> describes the grid and is no widget. It lands in the weights, so the slider remains
    // the only child.
    ASSERT_EQ(grid.weights.size(), 1u);
    EXPECT_EQ(grid.weights[0].index, 2);
    EXPECT_EQ(grid.weights[0].weight, 1.5f);
    ASSERT_EQ(grid.children.size(), 1u);
    const ZELVidStyleNode& slider = grid.children[0];
    EXPECT_EQ(slider.line, 7);
    EXPECT_EQ(slider.cell.column, 2);
    EXPECT_EQ(slider.cell.row, 1);
    EXPECT_EQ(slider.cell.rowSpan, 2);
    EXPECT_FALSE(slider.cell.fillHorizontally);
    // The name, the cell and the fill have fields of their own. Only maximum is left as a setting,
    // and its leading plus sign is accepted: "+20" gives the int 20.
    ASSERT_EQ(slider.settings.size(), 1u);
    EXPECT_EQ(std::get<int>(slider.settings[0].value), 20);
    ASSERT_EQ(slider.bindings.size(), 1u);
    EXPECT_EQ(slider.bindings[0].property, "Level");
    EXPECT_EQ(slider.bindings[0].line, 8);
    ASSERT_EQ(slider.connections.size(), 1u);
    EXPECT_EQ(slider.connections[0].handler, "OnMoved");
}

// Content the format does not know is skipped with a line "<file>:<line>: <reason>"; the
// rest of the file is kept.
TEST(StyleFile, UnknownContentIsSkippedWithItsLineAndTheRestIsKept)
{
    struct Row
    {
        const char* name;
        const char* widget; // on line 3 of the file
        const char* warning;
    };
    // Each row holds one mistake. A number has to use up the whole text, so "10px" is refused and
    // not read as 10, and "0.1.2" is not read as 0.1. Cell attributes are checked against the
    // parent, so the same column="1" that is good in a grid is refused outside one.
    const Row rows[] = {
        {"unknown widget", R"(<knob name="K"/>)", "t.sypstyle:3: <knob> is not a widget of a style"},
        {"no name", R"(<slider/>)", "t.sypstyle:3: <slider> needs a name"},
        {"unknown attribute", R"(<slider name="S" colour="red"/>)",
         "t.sypstyle:3: <slider name=\"S\"> has no attribute \"colour\""},
        {"bad int", R"(<slider name="S" maximum="ten"/>)", "maximum=\"ten\" is not an int"},
        {"trailing text", R"(<slider name="S" maximum="10px"/>)", "maximum=\"10px\" is not an int"},
        {"bad double", R"(<doubleSpinBox name="S" step="0.1.2"/>)", "step=\"0.1.2\" is not a double"},
        {"cell outside a grid", R"(<slider name="S" column="1"/>)", "this one is not in a grid"},
        {"cell out of range", R"(<grid name="G"><slider name="S" column="1000"/></grid>)", "column=\"1000\" is not a cell index"},
        {"span of 0", R"(<grid name="G"><slider name="S" columnSpan="0"/></grid>)", "columnSpan=\"0\" is not a span"},
        {"bad fill", R"(<grid name="G"><slider name="S" fill="some"/></grid>)", "fill=\"some\" is not one of"},
        {"unknown bound attribute", R"(<slider name="S"><bind attribute="colour" property="Level"/></slider>)",
         "the widget has no attribute \"colour\""},
        {"binding without property", R"(<slider name="S"><bind attribute="value"/></slider>)",
         "<bind> in <slider name=\"S\"> needs an attribute and a property"},
        {"unknown event", R"(<slider name="S"><on event="Clicked" handler="OnMoved"/></slider>)",
         "the widget has no event \"Clicked\""},
        {"widgets in a slider", R"(<slider name="S"><label name="L"/></slider>)", "<slider> cannot hold widgets"},
        {"bad weight", R"(<grid name="G"><column index="1" weight="-2"/></grid>)", "<column> needs an index"},
        {"text in a style", R"(loose words)", "text outside an attribute is ignored"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = std::string("<styles>\n<style name=\"Default\">\n") + row.widget +
                                 "\n<label name=\"Kept\"/>\n</style>\n</styles>";
        auto file = Read(text);
        ASSERT_TRUE(file);
        EXPECT_TRUE(HasWarning(*file, row.warning)) << (file->GetWarnings().empty() ? "(none)" : file->GetWarnings()[0]);
        const ZELVidStyle& style = file->GetStyles().at(0);
        // Some mistakes drop the whole widget and others only a part of it, so the style holds one
        // or two widgets. The last one is "Kept" either way.
        EXPECT_EQ(style.widgets.back().name, "Kept");
    }
}

// Bytes that are not UTF-8, in any attribute, and sizes out of range are refused like
// every other bad value: a line that says where (itself valid UTF-8), the setting left out,
// the rest kept.
TEST(StyleFile, AttributesNotInUtf8AndSizesOutOfRangeAreRefusedWithALine)
{
    struct Row
    {
        const char* name;
        const char* widget; // on line 3 of the file
        const char* warning;
    };
    // The number rows show that parsing alone is not enough: "1e30" is a proper double but lies
    // above the limit of 1e+06, and "inf" and "nan" are refused although common number parsers
    // accept them.
    const Row rows[] = {
        {"Latin-1 text", "<label name=\"S\" text=\"caf\xe9\"/>", "<label> attribute \"text\" is not valid UTF-8; ignored"},
        {"overlong tooltip", "<label name=\"S\" tooltip=\"\xc0\xaf\"/>", "attribute \"tooltip\" is not valid UTF-8"},
        {"surrogate in a suffix", "<spinBox name=\"S\" suffix=\"\xed\xa0\x80\"/>", "attribute \"suffix\" is not valid UTF-8"},
        {"cut sequence in a name", "<label name=\"S\xe2\x82\"/>", "attribute \"name\" is not valid UTF-8"},
        {"bound property", "<slider name=\"S\"><bind attribute=\"value\" property=\"L\xff\"/></slider>",
         "<bind> attribute \"property\" is not valid UTF-8"},
        {"attribute name", "<label name=\"S\" t\xffxt=\"a\"/>", "is not valid UTF-8; ignored"},
        {"negative width", "<label name=\"S\" minimumWidth=\"-5\"/>", "minimumWidth=\"-5\" is not a double from 0 to 1e+06"},
        {"huge width", "<label name=\"S\" minimumWidth=\"1e30\"/>", "minimumWidth=\"1e30\" is not a double from 0 to 1e+06"},
        {"infinite width", "<label name=\"S\" minimumWidth=\"inf\"/>", "minimumWidth=\"inf\" is not a double"},
        {"height not a number", "<label name=\"S\" minimumHeight=\"nan\"/>", "minimumHeight=\"nan\" is not a double"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = std::string("<styles>\n<style name=\"Default\">\n") + row.widget +
                                 "\n<label name=\"Kept\" minimumWidth=\"40\"/>\n</style>\n</styles>";
        auto file = Read(text);
        ASSERT_TRUE(file);
        EXPECT_TRUE(HasWarning(*file, row.warning)) << (file->GetWarnings().empty() ? "(none)" : file->GetWarnings()[0]);
        // The warnings quote names and values from the file, so bad bytes could end up in them.
        // Each one is checked, not just the expected one.
        for (const std::string& w : file->GetWarnings())
            EXPECT_TRUE(ZELUtf8::IsValid(w)) << w;
        const ZELVidStyle& style = file->GetStyles().at(0);
        ASSERT_FALSE(style.widgets.empty());
        // The widget whose name is refused has no name left and is dropped, so only "Kept" remains
        // in that row. In the others the first widget stays and must not carry the bad value in
        // any form.
        if (style.widgets.size() == 2) {
            EXPECT_TRUE(style.widgets[0].settings.empty());
            EXPECT_TRUE(style.widgets[0].bindings.empty());
            EXPECT_TRUE(style.widgets[0].children.empty() || style.widgets[0].children[0].bindings.empty());
        }
        const ZELVidStyleNode& kept = style.widgets.back();
        EXPECT_EQ(kept.name, "Kept");
        // A width of 40 is inside the range and is stored as a double, so the range check does not
        // turn away good sizes.
        ASSERT_EQ(kept.settings.size(), 1u);
        EXPECT_EQ(std::get<double>(kept.settings[0].value), 40.0);
    }
}

// However many widgets a file within the size limit holds, a style makes at most
// MaximumWidgets (grids count too, in file order) and says so once.
TEST(StyleFile, AStyleMakesAtMostItsLimitOfWidgets)
{
    // Makes n labels, ten to a row of cells. The row number wraps at 1000 because an index of 1000
    // is refused: label 9999 goes to row 999 and label 10000 back to row 0. Without the wrap,
    // 25000 labels would reach row 2499 and add warnings of another kind.
    const auto labels = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "<label name=\"L" + std::to_string(i) + "\" column=\"" + std::to_string(i % 10) + "\" row=\"" +
                    std::to_string(i / 10 % 1000) + "\"/>";
        return text;
    };
    // Makes count grids with the same labels in each. The grids are widgets too, so the total is
    // count * (each + 1).
    const auto grids = [&](int count, int each) {
        std::string text;
        for (int g = 0; g < count; ++g)
            text += "<grid name=\"G" + std::to_string(g) + "\">" + labels(each) + "</grid>";
        return text;
    };
    constexpr int Max = ZELVidStyleFile::MaximumWidgets;
    struct Row { const char* name; std::string widgets; int kept; bool reported; };
    // With a limit of 1000, the first row makes 1 + 998 = 999 widgets, the second 1 + 999 = 1000
    // and the third 1001. Ten grids of 200 make 2010: four full grids take 804, and the fifth grid
    // with 195 of its labels fills the rest.
    const Row rows[] = {
        {"under the limit", grids(1, Max - 2), Max - 1, false},
        {"at the limit", grids(1, Max - 1), Max, false},
        {"one beyond", grids(1, Max), Max, true},
        {"25000 labels in one grid", grids(1, 25000), Max, true},
        {"ten grids of 200", grids(10, 200), Max, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto file = Read("<styles><style name=\"Default\">" + row.widgets + "</style></styles>");
        ASSERT_TRUE(file);
        int kept = 0;
        // Walks the tree with a list of nodes still to visit, counting grids and labels alike. The
        // pointers lead into the parsed file, which stays alive and unchanged through the loop.
        std::vector<const ZELVidStyleNode*> open;
        for (const ZELVidStyleNode& n : file->GetStyles().at(0).widgets)
            open.push_back(&n);
        while (!open.empty()) {
            const ZELVidStyleNode* n = open.back();
            open.pop_back();
            ++kept;
            for (const ZELVidStyleNode& c : n->children)
                open.push_back(&c);
        }
        EXPECT_EQ(kept, row.kept);
        int lines = 0;
        // The comparison adds 1 or 0 for each warning. 25000 labels in a grid leave 24001 widgets
        // out, yet they must give one line and not one each.
        for (const std::string& w : file->GetWarnings())
            lines += w.find("a style makes at most 1000 widgets") != std::string::npos;
        EXPECT_EQ(lines, row.reported ? 1 : 0);
    }
}

TEST(StyleFile, DeepNestingIsCutAtTheLimit)
{
    std::string nested;
    // Four levels beyond the limit of 16, so 20 grids are nested in the text.
    const int depth = ZELVidStyleFile::MaximumDepth + 4;
    for (int i = 0; i < depth; ++i)
        nested += "<grid name=\"G" + std::to_string(i) + "\">";
    // Closing each grid keeps the text well-formed; otherwise the file would be refused and the
    // limit never reached.
    for (int i = 0; i < depth; ++i)
        nested += "</grid>";
    auto file = Read("<styles><style name=\"Default\">" + nested + "</style></styles>");
    ASSERT_TRUE(file);
    EXPECT_TRUE(HasWarning(*file, "is nested deeper than 16 widgets"));
    int levels = 0;
    // Each grid holds at most one other, so following the first child visits the whole chain. The
    // count includes the outermost grid and has to stop at 16.
    for (const ZELVidStyleNode* n = &file->GetStyles()[0].widgets[0]; n; n = n->children.empty() ? nullptr : &n->children[0])
        ++levels;
    EXPECT_EQ(levels, ZELVidStyleFile::MaximumDepth);
}

TEST(StyleFile, AFileThatIsNotAStyleFileIsRefusedWithItsPosition)
{
    const std::pair<const char*, const char*> rows[] = {
        {"<styles>\n  <style name=\"a\">\n</styles>", "t.sypstyle:3:"},
        {"<styles><style name='a'/></styles><extra/>", "not a well-formed style file"},
        {"<palette/>", "the root element is <palette>, not <styles>"},
    };
    for (const auto& [text, fragment] : rows) {
        std::string error;
        EXPECT_FALSE(Read(text, &error)) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    // Entities are not expanded: a style file reads nothing but itself.
    auto entities = Read(R"(<!DOCTYPE styles [<!ENTITY ext SYSTEM "/etc/hostname">]>
<styles><style name="a"><label name="L" text="&ext;"/></style></styles>)");
    // A document type declaration does not get the file refused; it is passed over.
    ASSERT_TRUE(entities);
    // The label's text keeps the five characters "&ext;" as written, where an expanding parser
    // would have put the content of the named file.
    EXPECT_EQ(std::get<ZELUnicodeString>(entities->GetStyles().at(0).widgets.at(0).settings.at(0).value), "&ext;");

    // A style without a name, or an element that is no style, is dropped; the file stays.
    auto file = Read("<styles><style><label name='L'/></style><theme/><style name='b'/></styles>");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->GetStyles().size(), 1u);
    EXPECT_EQ(file->GetStyles()[0].name, "b");
    // One warning for the style without a name and one for <theme>. The label inside the dropped
    // style adds none of its own.
    EXPECT_EQ(file->GetWarnings().size(), 2u);
}

// A refused file is read once, like a good one, until it changes: every control that asks
// for its styles gets the same error without the file being read and parsed again.
TEST(StyleFile, ARefusedFileIsReadOnceUntilItChanges)
{
    StyleFiles files;
    const std::string broken = "<styles><style name='a'> </styles>";
    const std::string good = "<styles><style name='b'/></styles>";
    // The two texts must have the same length. Otherwise the size would give the change away, and
    // the step that puts the old time back would prove nothing.
    ASSERT_EQ(broken.size(), good.size());
    files.Write("broken.sypstyle", broken);
    const std::string path = files.PathOf("broken.sypstyle");
    // Taken before the second write, so that it can be put back afterwards.
    const auto time = std::filesystem::last_write_time(path);

    std::string first, second;
    EXPECT_FALSE(ZELVidStyleFile::Load("broken.sypstyle", first));
    EXPECT_NE(first.find("not a well-formed style file"), std::string::npos) << first;
    // Another text of the same size and time is not read: the refusal stands.
    files.Write("broken.sypstyle", good);
    // The write has moved the time on; setting it back makes the file look untouched although its
    // content is now good.
    std::filesystem::last_write_time(path, time);
    EXPECT_FALSE(ZELVidStyleFile::Load("broken.sypstyle", second));
    // The second call must hand out the stored error in full and not merely fail.
    EXPECT_EQ(second, first);
    // A change of time is a new file.
    std::filesystem::last_write_time(path, time + std::chrono::seconds(2));
    std::string third;
    const auto file = ZELVidStyleFile::Load("broken.sypstyle", third);
    // The good text has been on disk since the second write and the size is still the same, so the
    // new time alone made the file be read again.
    ASSERT_TRUE(file) << third;
    EXPECT_EQ(file->GetStyles().at(0).name, "b");
}
