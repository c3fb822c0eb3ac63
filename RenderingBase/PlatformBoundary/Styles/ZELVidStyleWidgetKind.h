#pragma once
// The widgets a style file can make, one kind per element name, and what a style can set
// or bind on each: its attributes, the kind of value each takes, and the event by which
// the user changes one.
//
//   element          widget                    attributes (besides the common ones)
//   grid             ZELVidLayGrid             spacing
//   slider           ZELVidCtlSlider           value*, minimum, maximum, singleStep, pageStep,
//                                              tickInterval (int); magnifier (text)
//   label            ZELVidGPLabel             text, tooltip (text); textHeight, crop,
//                                              horizontalAlignment, verticalAlignment (int)
//   doubleSpinBox    ZELVidCtlDoubleSpinBox    value*, minimum, maximum, step (double);
//                                              decimals (int); prefix, suffix (text)
//   spinBox          ZELVidCtlSpinBox          value*, minimum, maximum, step (int);
//                                              prefix, suffix (text)
//   lineEditor       ZELVidCtlLineEditor       text* (text); readOnly (int)
//   button           ZELVidCtlButton           icon, tooltip (text)
//   common to all                              visible, enabled (int);
//                                              minimumWidth, minimumHeight (double,
//                                              0 to 1000000 pixels)
//
// (* the user changes it: "ValueChanged" for sliders and spin boxes, "EditingFinished" for
// the line editor.) A grid is the only container: its child widgets sit in its cells.
#include "ZELStyles_export.h"
#include "ZELUnicodeString.h"

#include <string>
#include <string_view>
#include <variant>

class ZELCommand;
class ZELString;
class ZELVidWidget;

enum class ZELVidStyleValueKind { Int, Double, Text };

// A value of an attribute, always of the attribute's own kind.
using ZELVidStyleValue = std::variant<int, double, ZELUnicodeString>;

ZELSTYLES_EXPORT const char* ZELVidStyleValueKindName(ZELVidStyleValueKind kind);

struct ZELSTYLES_EXPORT ZELVidStyleAttribute
{
    const char* name;
    ZELVidStyleValueKind kind;
    // The event the widget fires when the user changes this attribute; null when the user
    // cannot change it.
    const char* userEvent;
    // `widget` is of the attribute's kind of widget; `value` of the attribute's kind.
    void (*set)(ZELVidWidget* widget, const ZELVidStyleValue& value);
    ZELVidStyleValue (*get)(const ZELVidWidget* widget);
    // A literal of a number kind outside [minimum, maximum] (or not finite, for a double
    // with a range) is refused like one that is not a number.
    bool ranged = false;
    double minimum = 0.0;
    double maximum = 0.0;

    // Whether a literal of this attribute's kind may be set as it is.
    bool Accepts(const ZELVidStyleValue& value) const;
};

class ZELSTYLES_EXPORT ZELVidStyleWidgetKind
{
public:
    // The kind made by that element, or null.
    static const ZELVidStyleWidgetKind* Find(std::string_view element);
    // Every element name, separated by ", " (for messages).
    static std::string ListElements();

    const char* GetElement() const { return _element; }
    // Whether the widget holds child widgets (placed in cells by column and row).
    bool IsContainer() const { return _container; }

    // A new widget of this kind under `parent`, or null when the framework cannot make it.
    ZELVidWidget* Create(ZELCommand* parent, const ZELString& name) const { return _create(parent, name); }

    // The attribute of that name (this kind's own or a common one), or null.
    const ZELVidStyleAttribute* FindAttribute(std::string_view name) const;
    // Whether the widget publishes `event` (for the connections of a style).
    bool HasEvent(std::string_view event) const;
    // This kind's attribute names, then the common ones, separated by ", ".
    std::string ListAttributes() const;

    // Reads `text`, a literal of a style file, as a value of `kind`: an int or double
    // written in full (spaces around allowed, nothing else after it), or any text that is
    // valid UTF-8.
    static bool ParseLiteral(ZELVidStyleValueKind kind, std::string_view text, ZELVidStyleValue& value);

    ZELVidStyleWidgetKind(const char* element, bool container, ZELVidWidget* (*create)(ZELCommand*, const ZELString&),
                          const ZELVidStyleAttribute* attributes, int attributeCount, const char* const* events,
                          int eventCount)
        : _element(element), _container(container), _create(create), _attributes(attributes),
          _attributeCount(attributeCount), _events(events), _eventCount(eventCount)
    {
    }

private:
    const char* _element;
    bool _container;
    ZELVidWidget* (*_create)(ZELCommand* parent, const ZELString& name);
    const ZELVidStyleAttribute* _attributes;
    int _attributeCount;
    const char* const* _events;
    int _eventCount;
};
