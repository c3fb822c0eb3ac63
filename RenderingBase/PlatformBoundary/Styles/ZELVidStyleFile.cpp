/*
 * Turns the XML text of a style file into a tree of styles, widgets, settings, bindings and
 * connections, and keeps the result for later requests. Load finds the file, compares its size and
 * time with the cached entry and, when they differ, hands the bytes to Parse. Parse lets pugixml
 * build a document, checks the root and has a Reader walk each style; the Reader descends through
 * the widgets and appends its messages to the warning list of the file being made. A finished file
 * is handed out shared and const, so a holder can go on using it after the cache has dropped it.
 */
#include "ZELVidStyleFile.h"

#include "QRNSysTrace.h"
#include "ZELNumberFormat.h"
#include "ZELResourceLocator.h"
#include "ZELUtf8.h"
#include "ZELVidLayGrid.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace {

// Line numbers from the byte offsets pugixml keeps for every node.
class LineIndex
{
public:
    // Collects the offsets of the newlines once, so that a later lookup is a binary search and not
    // a new scan. They come out ascending because the text is read from front to back, and
    // LineOf's search depends on that.
    explicit LineIndex(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                _breaks.push_back(i);
    }
    int LineOf(std::ptrdiff_t offset) const
    {
        if (offset < 0)
            return 0;
        const auto it = std::lower_bound(_breaks.begin(), _breaks.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(it - _breaks.begin()) + 1;
    }
    int ColumnOf(std::ptrdiff_t offset) const
    {
        const int line = LineOf(offset);
        const std::size_t start = line <= 1 ? 0 : _breaks[static_cast<std::size_t>(line - 2)] + 1;
        return static_cast<int>(static_cast<std::size_t>(offset) - start) + 1;
    }

private:
    std::vector<std::size_t> _breaks;
};

// Walks a parsed document and turns its elements into nodes. It refuses nothing as a whole: a part
// it cannot use is left out with a warning and reading goes on. The caller's warning list is held
// by reference and must outlive the Reader, while the text is needed only during construction.
class Reader
{
public:
    Reader(std::string_view text, std::string origin, std::vector<std::string>& warnings)
        : _lines(text), _origin(std::move(origin)), _warnings(warnings)
    {
    }

    int Line(const pugi::xml_node& node) const { return _lines.LineOf(node.offset_debug()); }
    int Column(std::ptrdiff_t offset) const { return _lines.ColumnOf(offset); }

    void Warn(const pugi::xml_node& node, const std::string& reason)
    {
        // Names and values quoted from the file may hold any bytes; the line may not.
        _warnings.push_back(_origin + ":" + std::to_string(Line(node)) + ": " + ZELUtf8::Sanitized(reason));
    }

    // Takes out, with a line each, the attributes whose name or value is not valid UTF-8:
    // no text of the file reaches a widget, a binding or a message unless it is text.
    void DropAttributesNotInUtf8(pugi::xml_node root)
    {
        // pugixml's traversal is iterative: a file nested as deep as it can hold costs no stack.
        struct Walker : pugi::xml_tree_walker
        {
            // A local struct cannot see the Reader around it, so the pointer has to be set before
            // the traversal starts.
            Reader* reader;
            bool for_each(pugi::xml_node& node) override
            {
                // Returning true means go on with the next node; false would end the whole
                // traversal, not just pass over this one.
                if (node.type() != pugi::node_element)
                    return true;
                for (pugi::xml_attribute a = node.first_attribute(); a;) {
                    // Fetched before the removal, because remove_attribute frees the attribute and
                    // with it the link to the next one.
                    const pugi::xml_attribute next = a.next_attribute();
                    if (!ZELUtf8::IsValid(a.name()) || !ZELUtf8::IsValid(a.value())) {
                        reader->Warn(node, "<" + std::string(node.name()) + "> attribute \"" + a.name() +
                                               "\" is not valid UTF-8; ignored");
                        node.remove_attribute(a);
                    }
                    a = next;
                }
                return true;
            }
        } walker;
        walker.reader = this;
        root.traverse(walker);
    }

    ZELVidStyle ReadStyle(const pugi::xml_node& element)
    {
        // The widget cap applies to one style at a time, so each style starts from zero and can
        // give its own message about it.
        _widgetsInStyle = 0;
        _widgetCapReported = false;
        ZELVidStyle style;
        style.line = Line(element);
        for (const pugi::xml_attribute& a : element.attributes()) {
            const std::string_view n = a.name();
            if (n == "name")
                style.name = a.value();
            else if (n == "class")
                style.className = a.value();
            else if (n == "variant")
                style.variant = a.value();
            else
                Warn(element, "<style> has no attribute \"" + std::string(n) + "\"; ignored");
        }
        // Top-level widgets are at depth 1 and have no parent, so cell attributes on them are
        // ignored with a warning. A style without a name gets this far too; Parse drops it
        // afterwards, but the warnings about its content stay.
        for (const pugi::xml_node& child : element.children())
            ReadWidgetInto(child, nullptr, 1, style.widgets);
        return style;
    }

private:
    bool IsMarkup(const pugi::xml_node& node)
    {
        if (node.type() == pugi::node_element)
            return true;
        // pugixml's default flags drop text made only of white space, so the indentation between
        // elements does not raise this warning.
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            Warn(node, "text outside an attribute is ignored");
        return false;
    }

    static bool ParseInt(std::string_view text, int& value)
    {
        // Uses ParseLiteral so that a cell index follows the same rules as an int setting: "5", "
        // 5 " and "+5" all give 5. On failure the caller's value is left as it was.
        ZELVidStyleValue v;
        if (!ZELVidStyleWidgetKind::ParseLiteral(ZELVidStyleValueKind::Int, text, v))
            return false;
        value = std::get<int>(v);
        return true;
    }

    // Reads one widget element (or reports why it is skipped) into `into`. `parent` is
    // the widget element it sits in, null at the top of a style.
    void ReadWidgetInto(const pugi::xml_node& element, const ZELVidStyleNode* parent, int depth,
                        std::vector<ZELVidStyleNode>& into)
    {
        if (!IsMarkup(element))
            return;
        const std::string tag = element.name();
        const ZELVidStyleWidgetKind* kind = ZELVidStyleWidgetKind::Find(tag);
        // The checks for an unknown element, for depth and for a name return before the widget is
        // counted, so what they skip does not use up the style's cap.
        if (!kind) {
            Warn(element, "<" + tag + "> is not a widget of a style (one of " + ZELVidStyleWidgetKind::ListElements() +
                              "); skipped with what it holds");
            return;
        }
        // The method calls itself for each level, so this limit also bounds the stack. A widget at
        // depth 16 is read; one at depth 17 is skipped without looking at its children.
        if (depth > ZELVidStyleFile::MaximumDepth) {
            Warn(element, "<" + tag + "> is nested deeper than " + std::to_string(ZELVidStyleFile::MaximumDepth) +
                              " widgets; skipped with what it holds");
            return;
        }
        ZELVidStyleNode node;
        node.kind = kind;
        node.line = Line(element);
        // Read ahead of the other attributes, whatever their order in the file, because the
        // messages about those quote the name.
        node.name = element.attribute("name").value();
        if (node.name.empty()) {
            Warn(element, "<" + tag + "> needs a name; skipped with what it holds");
            return;
        }
        // Tested before the count goes up: the 1000th widget finds 999 and is read, the 1001st
        // finds 1000 and is skipped. A parent is counted before its children, which gives the
        // order of the file.
        if (_widgetsInStyle >= ZELVidStyleFile::MaximumWidgets) {
            if (!_widgetCapReported)
                Warn(element, "<" + tag + " name=\"" + node.name + "\">: a style makes at most " +
                                  std::to_string(ZELVidStyleFile::MaximumWidgets) +
                                  " widgets; this one and those after it are skipped");
            _widgetCapReported = true;
            return;
        }
        ++_widgetsInStyle;
        // Whether cell attributes make sense depends on the parent, not on the widget itself: a
        // grid at the top of a style has no cell either.
        const bool inGrid = parent && parent->kind->IsContainer();
        for (const pugi::xml_attribute& a : element.attributes())
            ReadWidgetAttribute(element, a, inGrid, node);
        for (const pugi::xml_node& child : element.children()) {
            if (!IsMarkup(child))
                continue;
            const std::string_view childTag = child.name();
            // The order of the tests decides which message an odd child gets. A widget element
            // inside a slider falls through to the last branch, "cannot hold widgets". An unknown
            // element goes to ReadWidgetInto even when this widget is no container, since that
            // call reports it as not a widget; a <column> in a slider ends there too.
            if (childTag == "bind")
                ReadBinding(child, node);
            else if (childTag == "on")
                ReadConnection(child, node);
            else if ((childTag == "column" || childTag == "row") && kind->IsContainer())
                ReadWeight(child, node);
            else if (kind->IsContainer() || !ZELVidStyleWidgetKind::Find(childTag))
                ReadWidgetInto(child, &node, depth + 1, node.children);
            else
                Warn(child, "<" + tag + "> cannot hold widgets (only a grid can); <" + std::string(childTag) +
                                "> skipped");
        }
        // Moved into the parent's list only after its children are read, because they were given a
        // pointer to this local node. The lists may reallocate as they grow, but nothing points
        // into them meanwhile.
        into.push_back(std::move(node));
    }

    void ReadWidgetAttribute(const pugi::xml_node& element, const pugi::xml_attribute& a, bool inGrid,
                             ZELVidStyleNode& node)
    {
        const std::string n = a.name();
        const std::string_view value = a.value();
        const std::string where = "<" + std::string(element.name()) + " name=\"" + node.name + "\">";
        if (n == "name")
            return;
        // These names are taken here before the kind's own table is asked, so an attribute added
        // to a widget kind under one of them would never be reached.
        if (n == "column" || n == "row" || n == "columnSpan" || n == "rowSpan" || n == "fill") {
            if (!inGrid) {
                Warn(element, where + ": \"" + n + "\" places a widget in a grid, and this one is not in a grid; ignored");
                return;
            }
            if (n == "fill") {
                ZELVidStyleCell& c = node.cell;
                if (value == "both")
                    c.fillHorizontally = c.fillVertically = true;
                else if (value == "horizontal")
                    c.fillHorizontally = true, c.fillVertically = false;
                else if (value == "vertical")
                    c.fillHorizontally = false, c.fillVertically = true;
                else if (value == "none")
                    c.fillHorizontally = c.fillVertically = false;
                else
                    Warn(element, where + ": fill=\"" + std::string(value) +
                                      "\" is not one of both, horizontal, vertical, none; ignored");
                return;
            }
            int i = 0;
            const bool span = n == "columnSpan" || n == "rowSpan";
            // A span may be one more than the highest index: indexes 0 to M make M + 1 cells, and
            // a span over all of them is M + 1. The lowest values differ in the same way, 1 for a
            // span and 0 for an index.
            const int highest = ZELVidLayGrid::MaximumCellIndex + (span ? 1 : 0);
            if (!ParseInt(value, i) || i < (span ? 1 : 0) || i > highest) {
                Warn(element, where + ": " + n + "=\"" + std::string(value) + "\" is not a " +
                                  (span ? "span from 1" : "cell index from 0") + " to " +
                                  std::to_string(highest) + "; ignored");
                return;
            }
            if (n == "column")
                node.cell.column = i;
            else if (n == "row")
                node.cell.row = i;
            else if (n == "columnSpan")
                node.cell.columnSpan = i;
            else
                node.cell.rowSpan = i;
            return;
        }
        const ZELVidStyleAttribute* attribute = node.kind->FindAttribute(n);
        if (!attribute) {
            Warn(element, where + " has no attribute \"" + n + "\" (it has " + node.kind->ListAttributes() + "); ignored");
            return;
        }
        ZELVidStyleValue v;
        // Two separate checks: the text must parse as the attribute's kind, and the value must lie
        // in its range. minimumWidth="-5" parses as the double -5 and is then refused because its
        // minimum is 0; minimumWidth="wide" already fails to parse.
        if (!ZELVidStyleWidgetKind::ParseLiteral(attribute->kind, value, v) || !attribute->Accepts(v)) {
            std::string wanted = attribute->kind == ZELVidStyleValueKind::Int      ? "an int"
                                 : attribute->kind == ZELVidStyleValueKind::Double ? "a double"
                                                                                   : "valid UTF-8 text";
            if (attribute->ranged)
                wanted += " from " + ZELNumberFormat::Format(attribute->minimum, "%g") + " to " +
                          ZELNumberFormat::Format(attribute->maximum, "%g");
            Warn(element, where + ": " + n + "=\"" + std::string(value) + "\" is not " + wanted + "; ignored");
            return;
        }
        // The line is that of the element, since Line takes a node; an attribute written on a
        // later line of a long tag is still reported at the start of the tag.
        node.settings.push_back({attribute, std::move(v), Line(element)});
    }

    void ReadBinding(const pugi::xml_node& element, ZELVidStyleNode& node)
    {
        const std::string attribute = element.attribute("attribute").value();
        const std::string property = element.attribute("property").value();
        const std::string where = "<bind> in <" + std::string(node.kind->GetElement()) + " name=\"" + node.name + "\">";
        // pugixml reads a missing attribute as an empty string, so this one test covers both a
        // missing and an empty one.
        if (attribute.empty() || property.empty()) {
            Warn(element, where + " needs an attribute and a property; skipped");
            return;
        }
        WarnUnknownAttributes(element, {"attribute", "property"});
        // Only names in the widget kind's tables can be bound. The cell attributes such as column
        // or fill are not in them, so a <bind> to one is skipped here.
        const ZELVidStyleAttribute* a = node.kind->FindAttribute(attribute);
        if (!a) {
            Warn(element, where + ": the widget has no attribute \"" + attribute + "\" (it has " +
                              node.kind->ListAttributes() + "); skipped");
            return;
        }
        node.bindings.push_back({a, property, Line(element)});
    }

    void ReadConnection(const pugi::xml_node& element, ZELVidStyleNode& node)
    {
        const std::string event = element.attribute("event").value();
        const std::string handler = element.attribute("handler").value();
        const std::string where = "<on> in <" + std::string(node.kind->GetElement()) + " name=\"" + node.name + "\">";
        if (event.empty() || handler.empty()) {
            Warn(element, where + " needs an event and a handler; skipped");
            return;
        }
        WarnUnknownAttributes(element, {"event", "handler"});
        // Checked against the events of the kind, so an <on> inside a grid or a label, which have
        // none, is skipped whatever event it names.
        if (!node.kind->HasEvent(event)) {
            Warn(element, where + ": the widget has no event \"" + event + "\"; skipped");
            return;
        }
        node.connections.push_back({event, handler, Line(element)});
    }

    void ReadWeight(const pugi::xml_node& element, ZELVidStyleNode& node)
    {
        const std::string tag = element.name();
        int index = 0;
        ZELVidStyleValue weight;
        // The order matters: std::get<double> throws if weight does not hold a double, so it may
        // run only after ParseLiteral has succeeded. A missing index or weight arrives as empty
        // text and fails to parse. The finite test is needed because from_chars also reads "inf"
        // and "nan".
        if (!ParseInt(element.attribute("index").value(), index) || index < 0 || index > ZELVidLayGrid::MaximumCellIndex ||
            !ZELVidStyleWidgetKind::ParseLiteral(ZELVidStyleValueKind::Double, element.attribute("weight").value(), weight) ||
            !std::isfinite(std::get<double>(weight)) || std::get<double>(weight) < 0.0) {
            Warn(element, "<" + tag + "> needs an index from 0 to " + std::to_string(ZELVidLayGrid::MaximumCellIndex) +
                              " and a weight of 0 or more; skipped");
            return;
        }
        WarnUnknownAttributes(element, {"index", "weight"});
        // Capped before the conversion to float, so a weight of 5e9 is stored as 1e6 and no double
        // beyond the float range is converted. The caller passes only <column> and <row>, so not a
        // column means a row.
        node.weights.push_back({tag == "column", index, static_cast<float>(std::min(std::get<double>(weight), 1e6))});
    }

    void WarnUnknownAttributes(const pugi::xml_node& element, std::initializer_list<std::string_view> known)
    {
        // Only reports: the element is still used with the attributes it does know.
        for (const pugi::xml_attribute& a : element.attributes())
            if (std::find(known.begin(), known.end(), std::string_view(a.name())) == known.end())
                Warn(element, "<" + std::string(element.name()) + "> has no attribute \"" + a.name() + "\"; ignored");
    }

    LineIndex _lines;
    std::string _origin;
    // Belongs to the ZELVidStyleFile that Parse is filling.
    std::vector<std::string>& _warnings;
    int _widgetsInStyle = 0;
    bool _widgetCapReported = false;
};

// The outcome of reading one file, good or refused, with the size and time it had then. A later
// Load trusts the entry only while both still match.
struct CacheEntry
{
    std::uintmax_t size;
    std::filesystem::file_time_type time;
    // Shared with the callers of Load, so replacing or clearing the entry does not end a file
    // still in use.
    std::shared_ptr<const ZELVidStyleFile> file;
    std::string error; // why the file was refused, when `file` is null
};

// The map is keyed by the path that was found, not by the resource name, so two names that lead to
// the same path share an entry. The mutex must be held for each access to the map.
struct Cache
{
    std::mutex mutex;
    std::map<std::string, CacheEntry> files;
};

Cache& TheCache()
{
    // Asked by controls until the process ends, so never destroyed.
    static Cache* const cache = new Cache;
    return *cache;
}

} // namespace

// Goes from the whole to the parts: first what refuses the file (XML, a second root element, the
// root's name), then what only costs a part of it. On a refusal the half-made file is dropped
// together with the warnings gathered so far, and only error tells the caller why.
std::shared_ptr<const ZELVidStyleFile> ZELVidStyleFile::Parse(std::string_view text, const std::string& origin,
                                                              std::string& error)
{
    auto file = std::make_shared<ZELVidStyleFile>();
    file->_origin = origin;
    Reader reader(text, origin, file->_warnings);

    pugi::xml_document doc;
    // No DOCTYPE and no entities beyond XML's own: a style file reads nothing but itself.
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // No node can be used to find the place here, so the byte offset of the parse error is looked
    // up directly. A text without any element also ends here, because pugixml reports that as an
    // error; past this point there is a root.
    if (!result) {
        const LineIndex lines(text);
        error = origin + ":" + std::to_string(lines.LineOf(result.offset)) + ":" +
                std::to_string(lines.ColumnOf(result.offset)) + ": not a well-formed style file (" +
                result.description() + ")";
        return nullptr;
    }
    // Has to run before anything reads an attribute, the root's version and the style names
    // included.
    reader.DropAttributesNotInUtf8(doc);
    const pugi::xml_node root = doc.document_element();
    // XML allows one root element; pugixml reads on after it.
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) {
            error = origin + ":" + std::to_string(reader.Line(n)) + ": not a well-formed style file (<" + n.name() +
                    "> after the root element)";
            return nullptr;
        }
    if (std::string_view(root.name()) != "styles") {
        error = origin + ":" + std::to_string(reader.Line(root)) + ": the root element is <" + root.name() +
                ">, not <styles>";
        return nullptr;
    }
    const pugi::xml_attribute version = root.attribute("version");
    // A missing version is accepted silently; another version is reported but does not refuse the
    // file.
    if (version && std::string_view(version.value()) != "1")
        reader.Warn(root, "version \"" + std::string(version.value()) + "\" is not known; read as version 1");
    for (const pugi::xml_node& child : root.children()) {
        // Loose text directly under the root is passed over without a warning, unlike text inside
        // a style.
        if (child.type() != pugi::node_element)
            continue;
        if (std::string_view(child.name()) != "style") {
            reader.Warn(child, "<" + std::string(child.name()) + "> is not a <style>; skipped");
            continue;
        }
        ZELVidStyle style = reader.ReadStyle(child);
        if (style.name.empty()) {
            reader.Warn(child, "<style> needs a name; skipped");
            continue;
        }
        file->_styles.push_back(std::move(style));
    }
    return file;
}

// Goes from cheap to costly: path, size and time, cache, and only then the content. The lock is
// held for the lookup and for the insert but not while reading, so two threads may parse the same
// new file at once; each gets its own result and the later insert replaces the earlier one.
std::shared_ptr<const ZELVidStyleFile> ZELVidStyleFile::Load(const ZELString& resourceName, std::string& error)
{
    const ZELString path = ZELResourceLocator::FindResource(resourceName);
    if (path.IsEmpty()) {
        error = "style file \"" + resourceName.str() + "\" is not on the resource path";
        return nullptr;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path.str(), ec);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path.str(), ec);
    if (ec) {
        error = path.str() + ": cannot be read (" + ec.message() + ")";
        return nullptr;
    }
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        const auto it = cache.files.find(path.str());
        // Both size and time must match. On a hit the warnings are not traced again; for a refused
        // file the stored reason is given and the null pointer returned.
        if (it != cache.files.end() && it->second.size == size && it->second.time == time) {
            if (!it->second.file)
                error = it->second.error;
            return it->second.file;
        }
    }
    // A refused file is remembered as well as a good one: every control that asks for its
    // styles would read and parse it again, up to the size limit each time.
    const auto refuse = [&](std::string why) -> std::shared_ptr<const ZELVidStyleFile> {
        // The reason is copied to the caller before it is moved into the entry. The entry carries
        // the size and time taken before the content was read.
        error = why;
        std::lock_guard lock(cache.mutex);
        cache.files[path.str()] = CacheEntry{size, time, nullptr, std::move(why)};
        return nullptr;
    };
    // Checked before the buffer is allocated, so a huge file costs no memory. A file of exactly
    // 1048576 bytes is still read.
    if (size > MaximumFileSize)
        return refuse(path.str() + ": " + std::to_string(size) + " bytes is too large for a style file (at most " +
                      std::to_string(MaximumFileSize) + ")");
    std::ifstream in(path.str(), std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Also true when the file could not be opened or has become shorter than size. This failure is
    // not put in the cache, unlike a refusal, so the next Load tries again.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = path.str() + ": cannot be read";
        return nullptr;
    }
    std::shared_ptr<const ZELVidStyleFile> file = Parse(text, path.str(), error);
    // A parse error depends only on the content, so it is remembered until the file changes.
    if (!file)
        return refuse(error);
    for (const std::string& warning : file->GetWarnings())
        ZELHostTrace().Warning("%s", warning);
    std::lock_guard lock(cache.mutex);
    cache.files[path.str()] = CacheEntry{size, time, file, {}};
    return file;
}

// Files already handed out stay alive through their shared pointers; only the next Load of each
// reads it again.
void ZELVidStyleFile::ClearCache()
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.files.clear();
}

const ZELVidStyle* ZELVidStyleFile::FindStyle(std::string_view name, std::string_view variant,
                                              const std::function<int(const std::string& className)>& depthOf) const
{
    // Points into _styles, so the result is valid only as long as the caller keeps the file.
    const ZELVidStyle* best = nullptr;
    int bestRank = 0;
    for (const ZELVidStyle& style : _styles) {
        if (style.name != name)
            continue;
        // When no variant is asked for, this leaves only the plain styles.
        if (!style.variant.empty() && style.variant != variant)
            continue;
        // A class-less style suits every control, after any style of one of its classes.
        const int depth = style.className.empty() ? 1 << 20 : depthOf(style.className);
        if (depth < 0)
            continue;
        // Lower is better: the variant asked for first, then the most derived class.
        const int rank = depth * 2 + (style.variant.empty() && !variant.empty() ? 1 : 0);
        // Depth counts double and a missing variant adds one, so the class decides and the variant
        // only chooses within a class. With a variant asked for, a plain style of the control's
        // own class ranks 0 * 2 + 1 = 1, one of its base class with the variant 1 * 2 + 0 = 2, a
        // plain one of the base 3, and a plain one without class 1048576 * 2 + 1 = 2097153. The
        // strict comparison keeps the first of equals.
        if (!best || rank < bestRank) {
            best = &style;
            bestRank = rank;
        }
    }
    return best;
}
