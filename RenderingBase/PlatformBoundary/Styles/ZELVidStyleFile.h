#pragma once
// A style file of the widget framework, read and checked: the styles it holds, each a
// tree of widgets with literal settings, bindings to properties of the styled control and
// connections of widget events to the control's event handlers. The format is described
// in resources/README.md ("Style files"); in short:
//
//     <styles version="1">
//       <style name="Default" class="ZELRbaUIScalarSoftHardRange">
//         <grid name="Row" spacing="4">
//           <column index="0" weight="1"/>
//           <slider name="Slider" column="0">
//             <bind attribute="value" property="ValueAsInt"/>
//             <on event="ValueChanged" handler="OnSliderValueChanged"/>
//           </slider>
//           <label name="ValueText" column="1">
//             <bind attribute="text" property="ValueAsText"/>
//           </label>
//         </grid>
//       </style>
//     </styles>
//
// Reading is strict about the XML and lenient about the content: a file that is not
// well-formed XML, is too large or has another root element is refused as a whole (the
// error names the file, line and column); an element or attribute this format does not
// know, a missing name, a literal that is not of its attribute's kind or range (a text
// that is not valid UTF-8 included), any attribute whose name or value is not valid
// UTF-8, and the widgets of a style beyond MaximumWidgets are skipped with a host trace
// line "<file>:<line>: <reason>" and the rest of the file is kept. Whether a
// bound property or a connected handler exists is only known for a given control: the
// style builder checks it (ZELVidStyleBuilder).
#include "ZELStyles_export.h"
#include "ZELString.h"
#include "ZELVidStyleWidgetKind.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ZELSTYLES_EXPORT ZELVidStyleSetting
{
    const ZELVidStyleAttribute* attribute;
    ZELVidStyleValue value;
    int line;
};

struct ZELSTYLES_EXPORT ZELVidStyleBindingSpec
{
    const ZELVidStyleAttribute* attribute;
    std::string property;
    int line;
};

struct ZELSTYLES_EXPORT ZELVidStyleConnectionSpec
{
    std::string event;
    std::string handler;
    int line;
};

// A column or row weight of a grid.
struct ZELSTYLES_EXPORT ZELVidStyleWeight
{
    bool column;
    int index;
    float weight;
};

// Where a widget sits in its parent grid.
struct ZELSTYLES_EXPORT ZELVidStyleCell
{
    int column = 0, row = 0, columnSpan = 1, rowSpan = 1;
    bool fillHorizontally = true, fillVertically = true;
};

struct ZELSTYLES_EXPORT ZELVidStyleNode
{
    const ZELVidStyleWidgetKind* kind = nullptr;
    std::string name;
    int line = 0;
    ZELVidStyleCell cell; // used when the parent is a grid
    std::vector<ZELVidStyleSetting> settings;
    std::vector<ZELVidStyleBindingSpec> bindings;
    std::vector<ZELVidStyleConnectionSpec> connections;
    std::vector<ZELVidStyleWeight> weights;
    std::vector<ZELVidStyleNode> children;
};

struct ZELSTYLES_EXPORT ZELVidStyle
{
    std::string name;
    std::string className; // empty: any control
    std::string variant;   // empty: the plain style
    int line = 0;
    std::vector<ZELVidStyleNode> widgets;
};

class ZELSTYLES_EXPORT ZELVidStyleFile
{
public:
    // The extension of style files.
    static constexpr const char* FileExtension = ".sypstyle";
    // Larger files are refused: a style is a few kilobytes.
    static constexpr std::size_t MaximumFileSize = 1u << 20;
    // Widgets nested deeper are skipped (reported): no layout needs more.
    static constexpr int MaximumDepth = 16;
    // The widgets one style may make; those after it, in file order, are skipped with one
    // line. A panel row is a handful; a style of many thousands, which a file within the
    // size limit can hold, would take the program seconds to build and lay out.
    static constexpr int MaximumWidgets = 1000;

    // The file `resourceName` found on the resource path (see ZELResourceLocator), read
    // once and kept until its size or modification time changes, a refused file too (its
    // error is given again without reading it). Null, with `error` set, when it is not
    // found or is refused; the content warnings go to the host trace channel when the file
    // is read.
    static std::shared_ptr<const ZELVidStyleFile> Load(const ZELString& resourceName, std::string& error);

    // Reads `text`; `origin` names it in messages. Null, with `error` set, when refused;
    // the content warnings are kept in GetWarnings() (not traced).
    static std::shared_ptr<const ZELVidStyleFile> Parse(std::string_view text, const std::string& origin,
                                                        std::string& error);

    // Forgets every file read.
    static void ClearCache();

    const std::string& GetOrigin() const { return _origin; }
    const std::vector<ZELVidStyle>& GetStyles() const { return _styles; }
    // "<origin>:<line>: <reason>" for each part skipped.
    const std::vector<std::string>& GetWarnings() const { return _warnings; }

    // The style `name` for a control. `depthOf` tells how far a class name is up the
    // control's class chain: 0 for its own class, negative when it is not one of its
    // classes. Among the styles of that name for one of the control's classes (a style
    // without class suits every control, after all of them), the most derived class wins;
    // for one class, a style of `variant` wins over the plain style, which is the
    // fallback; a style of another variant never suits. The first in the file wins a tie.
    // Null when none suits.
    const ZELVidStyle* FindStyle(std::string_view name, std::string_view variant,
                                 const std::function<int(const std::string& className)>& depthOf) const;

private:
    std::string _origin;
    std::vector<ZELVidStyle> _styles;
    std::vector<std::string> _warnings;
};
