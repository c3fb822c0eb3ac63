// Style files: any bytes read as a style file, then the styles looked up as a control
// would. A file that is not well-formed XML must be refused with a position; whatever is
// kept must be within the format's limits (depth, cells, kinds of literals).
//
// Input: the whole file.
#include "FuzzSupport.h"

#include "ZELVidLayGrid.h"
#include "ZELVidStyleFile.h"

#include <string>
#include <variant>

namespace {

// Checks one widget, then its children by recursion, and returns the number of widgets in the
// subtree with the node itself counted: a grid holding two plain widgets gives 3. The caller adds
// up these results to test the limit for a whole style.
int CheckNode(const ZELVidStyleNode& node, int depth, bool inGrid)
{
    ZEL_FUZZ_CHECK(depth <= ZELVidStyleFile::MaximumDepth, "widgets nested within the limit");
    // Has to stay ahead of the checks below, which call through node.kind.
    ZEL_FUZZ_CHECK(node.kind != nullptr && !node.name.empty(), "a kept widget has a kind and a name");
    ZEL_FUZZ_CHECK(node.children.empty() || node.kind->IsContainer(), "only a grid holds widgets");
    ZEL_FUZZ_CHECK(node.weights.empty() || node.kind->IsContainer(), "only a grid has weights");
    const ZELVidStyleCell& c = node.cell;
    // The cell is checked only for a widget inside a container; for a top-level widget its values
    // are not looked at.
    if (inGrid) {
        ZEL_FUZZ_CHECK(c.column >= 0 && c.column <= ZELVidLayGrid::MaximumCellIndex, "column in range");
        ZEL_FUZZ_CHECK(c.row >= 0 && c.row <= ZELVidLayGrid::MaximumCellIndex, "row in range");
        // A span is a count, not an index: cells 0 to MaximumCellIndex are MaximumCellIndex + 1
        // cells, hence the larger upper bound. Start and span are bounded separately, not their
        // sum.
        ZEL_FUZZ_CHECK(c.columnSpan >= 1 && c.columnSpan <= ZELVidLayGrid::MaximumCellIndex + 1, "span in range");
        ZEL_FUZZ_CHECK(c.rowSpan >= 1 && c.rowSpan <= ZELVidLayGrid::MaximumCellIndex + 1, "span in range");
    }
    for (const ZELVidStyleSetting& s : node.settings) {
        ZEL_FUZZ_CHECK(s.attribute != nullptr, "a setting names its attribute");
        // Compares pointers, so the setting must refer to the very entry its widget kind returns
        // for that name, not to an equal one of another kind.
        ZEL_FUZZ_CHECK(node.kind->FindAttribute(s.attribute->name) == s.attribute, "the widget has the attribute");
        // The variant must hold the type that the attribute's kind calls for; an attribute of a
        // fourth kind would fail here until it gets a line of its own.
        const bool kindMatches =
            (s.attribute->kind == ZELVidStyleValueKind::Int && std::holds_alternative<int>(s.value)) ||
            (s.attribute->kind == ZELVidStyleValueKind::Double && std::holds_alternative<double>(s.value)) ||
            (s.attribute->kind == ZELVidStyleValueKind::Text && std::holds_alternative<ZELUnicodeString>(s.value));
        ZEL_FUZZ_CHECK(kindMatches, "a literal is of its attribute's kind");
        ZEL_FUZZ_CHECK(s.attribute->Accepts(s.value), "a literal within its attribute's range");
        if (const auto* text = std::get_if<ZELUnicodeString>(&s.value))
            ZEL_FUZZ_CHECK(ZELFuzz::IsValidUtf8(text->ConvertToUtf8()), "a text literal is UTF-8");
    }
    for (const ZELVidStyleBindingSpec& b : node.bindings)
        ZEL_FUZZ_CHECK(b.attribute != nullptr && !b.property.empty(), "a binding names both ends");
    for (const ZELVidStyleConnectionSpec& on : node.connections)
        ZEL_FUZZ_CHECK(node.kind->HasEvent(on.event) && !on.handler.empty(), "a connection names a known event");
    // A NaN weight fails too, since every comparison with NaN is false.
    for (const ZELVidStyleWeight& w : node.weights)
        ZEL_FUZZ_CHECK(w.index >= 0 && w.index <= ZELVidLayGrid::MaximumCellIndex && w.weight >= 0.0f &&
                           w.weight <= 1e6f,
                       "weights in range");
    int widgets = 1;
    for (const ZELVidStyleNode& child : node.children)
        widgets += CheckNode(child, depth + 1, node.kind->IsContainer());
    return widgets;
}

// A control of class "Derived" on base "Base".
int DepthOf(const std::string& className)
{
    // The distance from the control's class to the style's: 0 for the class itself, 1 for its
    // base, -1 for a class the control does not have.
    if (className == "Derived")
        return 0;
    if (className == "Base")
        return 1;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = ZELFuzz::Bytes(data, size);
    std::string error;
    const auto file = ZELVidStyleFile::Parse(text, "fuzz.sypstyle", error);
    if (!file) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        ZEL_FUZZ_CHECK(error.rfind("fuzz.sypstyle:", 0) == 0, "a refusal names the file and a line");
        return 0;
    }
    ZEL_FUZZ_CHECK(error.empty(), "no error for a file that is read");
    for (const ZELVidStyle& style : file->GetStyles()) {
        ZEL_FUZZ_CHECK(!style.name.empty(), "a kept style has a name");
        int widgets = 0;
        // Top-level widgets are at depth 1 and in no grid. The limit applies to their subtrees
        // added together, not to each one.
        for (const ZELVidStyleNode& node : style.widgets)
            widgets += CheckNode(node, 1, false);
        ZEL_FUZZ_CHECK(widgets <= ZELVidStyleFile::MaximumWidgets, "a style within its limit of widgets");
    }
    for (const std::string& warning : file->GetWarnings()) {
        ZEL_FUZZ_CHECK(warning.rfind("fuzz.sypstyle:", 0) == 0, "a warning names the file and a line");
        ZEL_FUZZ_CHECK(ZELFuzz::IsValidUtf8(warning), "a warning is UTF-8");
    }

    for (const char* name : {"Default", "Compact", ""}) {
        for (const char* variant : {"", "Small"}) {
            const ZELVidStyle* style = file->FindStyle(name, variant, DepthOf);
            if (!style)
                continue;
            ZEL_FUZZ_CHECK(style->name == name, "the style found has the name asked for");
            // Asking for "Small" may give a style without a variant, but asking for "" must never
            // give a "Small" one.
            ZEL_FUZZ_CHECK(style->variant.empty() || style->variant == variant, "the variant asked for or none");
            ZEL_FUZZ_CHECK(style->className.empty() || DepthOf(style->className) >= 0, "a style of the control's classes");
        }
    }
    return 0;
}
