/*
 * Holds the fixed tables that say which elements a style may use, which attributes and events each
 * has, and how a widget is made, set and read. A style reader looks up an element with Find, then
 * asks the kind it gets for attributes and events, and turns literal text into typed values with
 * ParseLiteral. The lambdas in the attribute tables cast the widget without a check and take the
 * value out of the variant by type, so an attribute must be used only with a widget made by its
 * own kind and a value of its own kind. The tables last as long as the program, so pointers into
 * them can be kept.
 */
#include "ZELVidStyleWidgetKind.h"

#include "ZELVidCtlButton.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlLineEditor.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidCtlSpinBox.h"
#include "ZELVidGPLabel.h"
#include "ZELVidLayGrid.h"
#include "ZELUtf8.h"

#include <charconv>
#include <cmath>
#include <iterator>

// The switch has no default, so a compiler that checks enum switches can point out a new kind
// without a case; the "?" is for a value outside the enum.
const char* ZELVidStyleValueKindName(ZELVidStyleValueKind kind)
{
    switch (kind) {
    case ZELVidStyleValueKind::Int: return "int";
    case ZELVidStyleValueKind::Double: return "double";
    case ZELVidStyleValueKind::Text: return "text";
    }
    return "?";
}

namespace {

using Kind = ZELVidStyleValueKind;
using Value = ZELVidStyleValue;

// An unchecked downcast: it is right only if w was made by the table entry in kKinds that lists
// the attribute in use. With a widget of another class the behaviour is undefined, and nothing
// here would notice.
template <class W>
W* As(ZELVidWidget* w)
{
    return static_cast<W*>(w);
}
// The same for the getters, which take the widget as const.
template <class W>
const W* As(const ZELVidWidget* w)
{
    return static_cast<const W*>(w);
}
// These three throw std::bad_variant_access if the value holds another type, so a setter must be
// given a value of the kind its table entry names. ParseLiteral yields just that type for the kind
// it is asked for.
int Int(const Value& v) { return std::get<int>(v); }
double Double(const Value& v) { return std::get<double>(v); }
const ZELUnicodeString& Text(const Value& v) { return std::get<ZELUnicodeString>(v); }
// The largest pixel size a style may ask for: far beyond any screen, well within a float.
constexpr double kLargestPixels = 1e6;
// Pixel sizes: a double beyond what a float holds would be undefined to convert.
float Pixels(const Value& v)
{
    // Limits both ends, so 5e9 becomes 1e6 and -5e9 becomes -1e6. A literal minimumWidth or
    // minimumHeight has already passed Accepts with the range 0 to 1e6; the clamp matters for a
    // value that reaches the setter without that check.
    const double d = Double(v);
    return d > kLargestPixels ? float(kLargestPixels) : d < -kLargestPixels ? -float(kLargestPixels) : static_cast<float>(d);
}
// Steps, heights and the like are unsigned in the widgets; a negative one means none.
unsigned int Unsigned(const Value& v) { return Int(v) < 0 ? 0u : static_cast<unsigned int>(Int(v)); }

// ---- Common to every widget ----
const ZELVidStyleAttribute kCommon[] = {
    {"visible", Kind::Int, nullptr,
     [](ZELVidWidget* w, const Value& v) { w->SetVisibleFlag(Int(v) != 0); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(w->GetVisibleFlag())); }},
    {"enabled", Kind::Int, nullptr,
     [](ZELVidWidget* w, const Value& v) { w->SetEnableFlag(Int(v) != 0); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(w->GetEnableFlag())); }},
    {"minimumWidth", Kind::Double, nullptr,
     [](ZELVidWidget* w, const Value& v) {
         // Width and height are stored as one pair, so the current pair is read, one half replaced
         // and the whole written back. Starting from a fresh pair would wipe out a minimumHeight
         // set before.
         ZELMathPoint2Df d = w->GetRequestedMinimumDimension();
         d.x = Pixels(v);
         w->SetRequestedMinimumDimension(d);
     },
     [](const ZELVidWidget* w) { return Value(static_cast<double>(w->GetRequestedMinimumDimension().x)); }, true, 0.0,
     kLargestPixels},
    {"minimumHeight", Kind::Double, nullptr,
     [](ZELVidWidget* w, const Value& v) {
         // The counterpart for the height, which leaves the width as it is.
         ZELMathPoint2Df d = w->GetRequestedMinimumDimension();
         d.y = Pixels(v);
         w->SetRequestedMinimumDimension(d);
     },
     [](const ZELVidWidget* w) { return Value(static_cast<double>(w->GetRequestedMinimumDimension().y)); }, true, 0.0,
     kLargestPixels},
};

// ---- grid ----
const ZELVidStyleAttribute kGrid[] = {
    {"spacing", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidLayGrid>(w)->SetCellSpacing(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidLayGrid>(w)->GetCellSpacing()); }},
};

// ---- slider ----
const ZELVidStyleAttribute kSlider[] = {
    {"value", Kind::Int, ZELVidCtlAbstractSlider::ValueChanged(),
     [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlSlider>(w)->SetValue(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidCtlSlider>(w)->GetValue()); }},
    {"minimum", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlSlider>(w)->SetMinimumValue(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidCtlSlider>(w)->GetMinimumValue()); }},
    {"maximum", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlSlider>(w)->SetMaximumValue(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidCtlSlider>(w)->GetMaximumValue()); }},
    {"singleStep", Kind::Int, nullptr,
     [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlSlider>(w)->SetSingleStep(Unsigned(v)); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(As<ZELVidCtlSlider>(w)->GetSingleStep())); }},
    {"pageStep", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlSlider>(w)->SetPageStep(Unsigned(v)); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(As<ZELVidCtlSlider>(w)->GetPageStep())); }},
    {"tickInterval", Kind::Int, nullptr,
     [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlSlider>(w)->SetTickInterval(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidCtlSlider>(w)->GetTickInterval()); }},
    {"magnifier", Kind::Text, nullptr,
     [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlSlider>(w)->SetValueMagnifier(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidCtlSlider>(w)->GetValueMagnifier()); }},
};
// Shared by the slider and both spin boxes, whose entries in kKinds point to this one array; an
// event added here is added to all three.
const char* const kValueEvents[] = {"ValueChanged"};

// ---- label ----
const ZELVidStyleAttribute kLabel[] = {
    {"text", Kind::Text, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidGPLabel>(w)->SetText(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidGPLabel>(w)->GetText()); }},
    {"tooltip", Kind::Text, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidGPLabel>(w)->SetTooltip(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidGPLabel>(w)->GetTooltip()); }},
    {"textHeight", Kind::Int, nullptr,
     [](ZELVidWidget* w, const Value& v) { As<ZELVidGPLabel>(w)->SetTextHeight(Unsigned(v)); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(As<ZELVidGPLabel>(w)->GetTextHeight())); }},
    {"crop", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidGPLabel>(w)->SetCropProperty(Unsigned(v)); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(As<ZELVidGPLabel>(w)->GetCropProperty())); }},
    {"horizontalAlignment", Kind::Int, nullptr,
     [](ZELVidWidget* w, const Value& v) { As<ZELVidGPLabel>(w)->SetHorizontalAlignment(Unsigned(v)); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(As<ZELVidGPLabel>(w)->GetHorizontalAlignment())); }},
    {"verticalAlignment", Kind::Int, nullptr,
     [](ZELVidWidget* w, const Value& v) { As<ZELVidGPLabel>(w)->SetVerticalAlignment(Unsigned(v)); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(As<ZELVidGPLabel>(w)->GetVerticalAlignment())); }},
};

// ---- doubleSpinBox ----
using DoubleBox = ZELVidCtlDoubleSpinBox;
// Here the third entry of a row is the widget's change event for value, the attribute a user
// edits, and null for the rest, which only the program sets. The kinds differ within the table:
// the numbers are doubles, but decimals is an int, so decimals="2.0" is refused when it is parsed.
const ZELVidStyleAttribute kDoubleSpinBox[] = {
    {"value", Kind::Double, ZELVidCtlAbstractSpinBox::ValueChanged(),
     [](ZELVidWidget* w, const Value& v) { As<DoubleBox>(w)->SetValue(Double(v)); },
     [](const ZELVidWidget* w) { return Value(As<DoubleBox>(w)->GetValue()); }},
    {"minimum", Kind::Double, nullptr, [](ZELVidWidget* w, const Value& v) { As<DoubleBox>(w)->SetMinimumValue(Double(v)); },
     [](const ZELVidWidget* w) { return Value(As<DoubleBox>(w)->GetMinimumValue()); }},
    {"maximum", Kind::Double, nullptr, [](ZELVidWidget* w, const Value& v) { As<DoubleBox>(w)->SetMaximumValue(Double(v)); },
     [](const ZELVidWidget* w) { return Value(As<DoubleBox>(w)->GetMaximumValue()); }},
    {"step", Kind::Double, nullptr, [](ZELVidWidget* w, const Value& v) { As<DoubleBox>(w)->SetSingleStepValue(Double(v)); },
     [](const ZELVidWidget* w) { return Value(As<DoubleBox>(w)->GetSingleStepValue()); }},
    {"decimals", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<DoubleBox>(w)->SetDecimalPlaces(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<DoubleBox>(w)->GetDecimalPlaces()); }},
    {"prefix", Kind::Text, nullptr, [](ZELVidWidget* w, const Value& v) { As<DoubleBox>(w)->SetPrefix(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<DoubleBox>(w)->GetPrefix()); }},
    {"suffix", Kind::Text, nullptr, [](ZELVidWidget* w, const Value& v) { As<DoubleBox>(w)->SetSuffix(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<DoubleBox>(w)->GetSuffix()); }},
};

// ---- spinBox ----
using IntBox = ZELVidCtlSpinBox;
// Like the doubleSpinBox table but with ints, and without decimals. The same literal can therefore
// be good in one and refused in the other: value="2.5" is a double, but as an int the parse stops
// at the dot.
const ZELVidStyleAttribute kSpinBox[] = {
    {"value", Kind::Int, ZELVidCtlAbstractSpinBox::ValueChanged(),
     [](ZELVidWidget* w, const Value& v) { As<IntBox>(w)->SetValue(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<IntBox>(w)->GetValue()); }},
    {"minimum", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<IntBox>(w)->SetMinimumValue(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<IntBox>(w)->GetMinimumValue()); }},
    {"maximum", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<IntBox>(w)->SetMaximumValue(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<IntBox>(w)->GetMaximumValue()); }},
    {"step", Kind::Int, nullptr, [](ZELVidWidget* w, const Value& v) { As<IntBox>(w)->SetSingleStepValue(Int(v)); },
     [](const ZELVidWidget* w) { return Value(As<IntBox>(w)->GetSingleStepValue()); }},
    {"prefix", Kind::Text, nullptr, [](ZELVidWidget* w, const Value& v) { As<IntBox>(w)->SetPrefix(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<IntBox>(w)->GetPrefix()); }},
    {"suffix", Kind::Text, nullptr, [](ZELVidWidget* w, const Value& v) { As<IntBox>(w)->SetSuffix(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<IntBox>(w)->GetSuffix()); }},
};

// ---- lineEditor ----
const ZELVidStyleAttribute kLineEditor[] = {
    {"text", Kind::Text, ZELVidCtlLineEditor::EditingFinished(),
     [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlLineEditor>(w)->SetText(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidCtlLineEditor>(w)->GetText()); }},
    {"readOnly", Kind::Int, nullptr,
     [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlLineEditor>(w)->SetReadOnlyFlag(Int(v) != 0); },
     [](const ZELVidWidget* w) { return Value(static_cast<int>(As<ZELVidCtlLineEditor>(w)->GetReadOnlyFlag())); }},
};
// Both can be named in an <on>. The text attribute above names EditingFinished as its change
// event, not TextChanged.
const char* const kLineEditorEvents[] = {"TextChanged", "EditingFinished"};

// ---- button ----
const ZELVidStyleAttribute kButton[] = {
    {"icon", Kind::Text, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlButton>(w)->SetIcon(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidCtlButton>(w)->GetIconName()); }},
    {"tooltip", Kind::Text, nullptr, [](ZELVidWidget* w, const Value& v) { As<ZELVidCtlButton>(w)->SetTooltip(Text(v)); },
     [](const ZELVidWidget* w) { return Value(As<ZELVidCtlButton>(w)->GetTooltip()); }},
};
// No attribute of the button names a change event, so a press can be passed on only by connecting
// Click.
const char* const kButtonEvents[] = {"Click"};

// Takes the length from the array's type at compile time, so a row added to a table is counted
// without further change. It does not accept a null pointer, which is why kinds without events
// spell out nullptr and 0.
template <class T, std::size_t N>
constexpr int Count(const T (&)[N])
{
    return static_cast<int>(N);
}

// One row per element: its name, whether it may hold widgets, the function that makes it, then its
// attributes and events with their counts. The class made must be the one the lambdas of its
// attribute table cast to. Each lambda states ZELVidWidget* as its return type so that all have
// the same signature although they make different classes. The grid is the only container. The
// order of the rows is the order in which ListElements names them in messages.
const ZELVidStyleWidgetKind kKinds[] = {
    {"grid", true, [](ZELCommand* p, const ZELString& n) -> ZELVidWidget* { return new ZELVidLayGrid(p, n); }, kGrid,
     Count(kGrid), nullptr, 0},
    {"slider", false, [](ZELCommand* p, const ZELString& n) -> ZELVidWidget* { return ZELVidCtlSlider::CreateSlider(p, n); },
     kSlider, Count(kSlider), kValueEvents, Count(kValueEvents)},
    {"label", false, [](ZELCommand* p, const ZELString& n) -> ZELVidWidget* { return new ZELVidGPLabel(p, n, 0); },
     kLabel, Count(kLabel), nullptr, 0},
    {"doubleSpinBox", false,
     [](ZELCommand* p, const ZELString& n) -> ZELVidWidget* { return ZELVidCtlDoubleSpinBox::CreateSpinBox(p, n); },
     kDoubleSpinBox, Count(kDoubleSpinBox), kValueEvents, Count(kValueEvents)},
    {"spinBox", false, [](ZELCommand* p, const ZELString& n) -> ZELVidWidget* { return ZELVidCtlSpinBox::CreateSpinBox(p, n); },
     kSpinBox, Count(kSpinBox), kValueEvents, Count(kValueEvents)},
    {"lineEditor", false,
     [](ZELCommand* p, const ZELString& n) -> ZELVidWidget* { return ZELVidCtlLineEditor::CreateEditor(p, n); },
     kLineEditor, Count(kLineEditor), kLineEditorEvents, Count(kLineEditorEvents)},
    {"button", false,
     [](ZELCommand* p, const ZELString& n) -> ZELVidWidget* { return ZELVidCtlButton::CreateThumbnail(p, n); }, kButton,
     Count(kButton), kButtonEvents, Count(kButtonEvents)},
};

// Returns a view into the same text, without a copy, so it is valid no longer than the text. Text
// made only of white space becomes empty, which ParseLiteral then refuses as a number.
std::string_view Trimmed(std::string_view text)
{
    // A fixed set of characters, so the result does not depend on the locale.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

// Tells whether a parsed value lies in the attribute's range, both ends included: for
// minimumWidth, 0 and 1000000 pass while -1 and 1000000.5 do not. An attribute without a range
// takes any value, and text is not compared at all.
bool ZELVidStyleAttribute::Accepts(const ZELVidStyleValue& value) const
{
    if (!ranged)
        return true;
    // The bounds are doubles and an int converts to double without loss, so the comparison is
    // exact.
    if (const int* i = std::get_if<int>(&value))
        return *i >= minimum && *i <= maximum;
    // Infinity and NaN can come out of ParseLiteral as doubles; a ranged attribute refuses them.
    if (const double* d = std::get_if<double>(&value))
        return std::isfinite(*d) && *d >= minimum && *d <= maximum;
    return true;
}

// The comparison is exact and case-sensitive, so "Slider" is not found. The result points into the
// static table, or is null for an unknown element.
const ZELVidStyleWidgetKind* ZELVidStyleWidgetKind::Find(std::string_view element)
{
    for (const ZELVidStyleWidgetKind& k : kKinds)
        if (element == k._element)
            return &k;
    return nullptr;
}

std::string ZELVidStyleWidgetKind::ListElements()
{
    std::string list;
    // The separator goes before each name but the first, which gives "grid, slider, label,
    // doubleSpinBox, spinBox, lineEditor, button".
    for (const ZELVidStyleWidgetKind& k : kKinds)
        list += (list.empty() ? "" : ", ") + std::string(k._element);
    return list;
}

// Looks through the kind's own table first and then through the attributes common to all widgets,
// so a kind could replace a common attribute by listing the same name. Null means the widget has
// no such attribute; the caller must test for it.
const ZELVidStyleAttribute* ZELVidStyleWidgetKind::FindAttribute(std::string_view name) const
{
    for (int i = 0; i < _attributeCount; ++i)
        if (name == _attributes[i].name)
            return &_attributes[i];
    for (const ZELVidStyleAttribute& a : kCommon)
        if (name == a.name)
            return &a;
    return nullptr;
}

bool ZELVidStyleWidgetKind::HasEvent(std::string_view event) const
{
    // For a kind without events the count is 0, so the loop does not run and the null array is not
    // touched.
    for (int i = 0; i < _eventCount; ++i)
        if (event == _events[i])
            return true;
    return false;
}

// Lists in the order FindAttribute searches, own attributes before common ones; for the grid that
// is "spacing, visible, enabled, minimumWidth, minimumHeight".
std::string ZELVidStyleWidgetKind::ListAttributes() const
{
    std::string list;
    for (int i = 0; i < _attributeCount; ++i)
        list += (list.empty() ? "" : ", ") + std::string(_attributes[i].name);
    for (const ZELVidStyleAttribute& a : kCommon)
        list += (list.empty() ? "" : ", ") + std::string(a.name);
    return list;
}

// Reads text as a value of the given kind. On success value holds exactly that kind's type, which
// the setters rely on; on failure it is left unchanged. Numbers must use up the whole text apart
// from white space at the ends.
bool ZELVidStyleWidgetKind::ParseLiteral(ZELVidStyleValueKind kind, std::string_view text, ZELVidStyleValue& value)
{
    if (kind == ZELVidStyleValueKind::Text) {
        // A text shown by a widget must be one: bytes that are not UTF-8 are refused.
        if (!ZELUtf8::IsValid(text))
            return false;
        // Text is taken as it is written, with its leading and trailing spaces; only numbers are
        // trimmed.
        value = ZELUnicodeString(std::string(text));
        return true;
    }
    const std::string_view t = Trimmed(text);
    // from_chars takes no leading '+'; a style writer may.
    const std::string_view digits = !t.empty() && t.front() == '+' ? t.substr(1) : t;
    // Catches "+-5": once the plus is taken off, from_chars would read the rest as -5. A second
    // plus, as in "++5", needs no test here because from_chars refuses it.
    if (digits.size() < t.size() && !digits.empty() && digits.front() == '-')
        return false;
    const char* const end = digits.data() + digits.size();
    if (kind == ZELVidStyleValueKind::Int) {
        int i = 0;
        // The parse must end at the end of the text: "12px" gives 12 but stops at the p and is
        // refused, as is "7.0" at its dot. A number too large for an int comes back with an error
        // code, not wrapped round.
        const auto [at, error] = std::from_chars(digits.data(), end, i);
        if (error != std::errc() || at != end || digits.empty())
            return false;
        value = i;
        return true;
    }
    double d = 0.0;
    // from_chars ignores the locale, so the decimal separator is a dot on every system: "1.5" and
    // "1e3" are read, while "1,5" stops at the comma and is refused. The general format leaves out
    // hexadecimal, so "0x10" stops at the x.
    const auto [at, error] = std::from_chars(digits.data(), end, d, std::chars_format::general);
    if (error != std::errc() || at != end || digits.empty())
        return false;
    value = d;
    return true;
}
