/*
 * Builds the widgets of a style file on a control and keeps them in step with its properties.
 * Build drops the control's earlier style, loads the file, chooses a style by name, variant and
 * class, and lets StyleMaker create the widget tree with its bindings and event connections. What
 * was made is kept in an Instance, which a process-wide registry owns under the control's address.
 * Values are read when the view is first shown, when a property is announced and on Refresh.
 * Handlers, listener and watcher hold weak pointers, so they fall silent once an Instance or
 * binding has ended.
 */
#include "ZELVidStyleBuilder.h"

#include "QRNSysTrace.h"
#include "ZELClassDictionary.h"
#include "ZELISYPIntrospectable.h"
#include "ZELMetaClass.h"
#include "ZELSYPEventHandler.h"
#include "ZELSYPEventHandlerInfo.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELSYPProperty.h"
#include "ZELVidCtl.h"
#include "ZELVidLayGrid.h"
#include "ZELVidStyleBinding.h"
#include "ZELVidStyleFile.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

class ShowWatcher;

// What the layer built on one control.
struct Instance
{
    const ZELVidCtl* control = nullptr;
    std::weak_ptr<bool> alive; // the control's weak token
    // Only the topmost widgets, held weakly because one may be destroyed before the style is taken
    // down.
    std::vector<ZELVidWeakRef<ZELVidWidget>> roots;
    std::vector<std::shared_ptr<ZELVidStyleBinding>> bindings;
    // Runs parallel to bindings: entry i names the widget of binding i, so the two must be added
    // to and cleared together.
    std::vector<std::string> widgetNames; // of each binding, for GetBindings
    ZELBaseUnknown_WR adapter;
    ZELSYPIntrospectableAdapter::ListenerId listener = 0;
    // The view is the watcher's parent and may delete it first; the QPointer then reads null, and
    // deleting null in TearDown does nothing.
    QPointer<QObject> watcher;
    // Set by the first PullAll, whoever called it, so that hiding and showing the view again does
    // not read everything once more.
    bool pulled = false;

    bool IsControlAlive() const
    {
        // The token counts as dead when it has expired and also when it still exists but holds
        // false.
        const std::shared_ptr<bool> token = alive.lock();
        return token && *token;
    }

    int PullAll()
    {
        // Set before the loop, so a show event raised while the values are being put in does not
        // start a second round.
        pulled = true;
        // Copied: a widget's handler may rebuild the style (and so end this instance).
        const std::vector<std::shared_ptr<ZELVidStyleBinding>> all = bindings;
        int count = 0;
        for (const auto& b : all)
            count += b->Pull() ? 1 : 0;
        return count;
    }

    void Announced(std::string_view property)
    {
        // Copied for the same reason as in PullAll. Several bindings may share one property, so
        // the loop goes on after a match.
        const std::vector<std::shared_ptr<ZELVidStyleBinding>> all = bindings;
        for (const auto& b : all)
            if (b->GetProperty()->GetName() == property)
                b->Pull();
    }

    // Ends the bindings and destroys the widgets made for them.
    void TearDown()
    {
        // The listener goes first, while its id and the adapter are still known, so no
        // announcement reaches bindings that are being cleared.
        if (ZELBaseUnknown* a = adapter.Get())
            static_cast<ZELSYPIntrospectableAdapter*>(a)->RemovePropertyListener(listener);
        adapter.Reset();
        listener = 0;
        delete watcher.data();
        // Ends the bindings before the widgets are destroyed: the widgets' handlers hold them
        // weakly and find nothing, unless a running PullAll or Announced still has its copy.
        bindings.clear();
        widgetNames.clear();
        if (IsControlAlive())
            for (const auto& root : roots)
                if (ZELVidWidget* w = root.Get())
                    w->Destroy();
        roots.clear();
    }
};

// Reads the values in when the control's view is first shown.
class ShowWatcher : public QObject
{
public:
    // The instance is held weakly: it outlives its registry entry otherwise, as the watcher stays
    // until the view or TearDown deletes it.
    ShowWatcher(QWidget* view, std::weak_ptr<Instance> instance) : QObject(view), _instance(std::move(instance))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (const std::shared_ptr<Instance> i = _instance.lock(); i && !i->pulled && i->IsControlAlive())
                i->PullAll();
        }
        // The base class answers false, so the show event still reaches the view.
        return QObject::eventFilter(watched, event);
    }

private:
    std::weak_ptr<Instance> _instance;
};

using Registry = std::unordered_map<const ZELVidCtl*, std::shared_ptr<Instance>>;

Registry& TheRegistry()
{
    // Used by controls until the process ends, so never destroyed.
    static Registry* const registry = new Registry;
    return *registry;
}

// Registry size after the last sweep: the next sweep waits until it has doubled, so
// building N styled controls sweeps O(N) entries in all rather than N on every call.
std::size_t& SizeAtLastPrune()
{
    static std::size_t size = 0;
    return size;
}

// Forgets what was built on controls that are gone.
void Prune()
{
    Registry& r = TheRegistry();
    for (auto it = r.begin(); it != r.end();) {
        if (it->second->IsControlAlive()) {
            ++it;
            continue;
        }
        // Taken out of the registry before it is torn down, so that a lookup made during TearDown
        // no longer finds it; erase also gives the next valid iterator.
        std::shared_ptr<Instance> gone = std::move(it->second);
        it = r.erase(it);
        gone->TearDown();
    }
    SizeAtLastPrune() = r.size();
}

// Sweeps only once the registry has doubled since the last sweep.
void PruneWhenGrown()
{
    constexpr std::size_t minimum = 64;
    // After a sweep that leaves 100 entries the next one waits for 200; after one that leaves 10
    // it waits for 64, so small registries are not swept at all.
    if (TheRegistry().size() >= std::max(minimum, 2 * SizeAtLastPrune()))
        Prune();
}

// What was built on `control`. An entry whose control is gone (its address may now
// belong to a new control) is dropped here, never returned.
std::shared_ptr<Instance> Find(const ZELVidCtl* control)
{
    Registry& r = TheRegistry();
    const auto it = r.find(control);
    if (it == r.end())
        return nullptr;
    if (!it->second->IsControlAlive()) {
        std::shared_ptr<Instance> gone = std::move(it->second);
        r.erase(it);
        gone->TearDown();
        return nullptr;
    }
    return it->second;
}

// How far `className` is up the control's class chain: 0 for its own class, -1 when it
// is not one of its classes.
int DepthOf(const ZELVidCtl* control, const std::string& className)
{
    // Each step up a base adds one, so a direct base gives 1. A control with a meta-class is
    // judged by that chain alone; the class info chain serves only controls without one.
    int depth = 0;
    if (const ZELMetaClass* meta = control->GetMetaObject()) {
        for (const ZELMetaClass* m = meta; m; m = m->GetBase(), ++depth)
            if (className == m->GetName())
                return depth;
        return -1;
    }
    for (const ZELVidClassInfo* c = control->GetClassInfo(); c; c = c->base, ++depth)
        if (className == c->name)
            return depth;
    return -1;
}

// The control's meta-class with its property table loaded, or null.
const ZELMetaClass* PropertiesOf(const ZELVidCtl* control)
{
    const ZELMetaClass* meta = control->GetMetaObject();
    if (!meta)
        return nullptr;
    // One table anywhere in the chain is enough to skip the load. The control's own meta-class is
    // returned in either case, since the properties are looked up from there.
    for (const ZELMetaClass* m = meta; m; m = m->GetBase())
        if (m->HasPropertyTable())
            return meta;
    ZELSYPLoadMetaClass(meta->GetName());
    return meta;
}

// Makes the widgets of one chosen style and records them in the Instance. A part that fails is
// reported with its line in the file and left out, and the rest is still built, so Build can
// succeed with some bindings or widgets lacking.
class StyleMaker
{
public:
    StyleMaker(ZELVidCtl* control, const ZELVidStyleFile& file, Instance& instance)
        : _control(control), _file(file), _instance(instance), _meta(PropertiesOf(control))
    {
    }

    // Works from the top down: a widget is made, set, placed and connected before its children,
    // which need it as their parent. Stopping at a failed widget therefore leaves out its whole
    // subtree.
    void Widget(ZELVidWidget* parent, bool parentIsGrid, const ZELVidStyleNode& node, bool root)
    {
        ZELVidWidget* w = node.kind->Create(parent, node.name);
        if (!w) {
            Error(node.line, Where(node) + ": the framework could not make the widget; left out with what it holds");
            return;
        }
        if (root)
            _instance.roots.emplace_back(w);
        // Fixed settings go in before any handler of this style is attached, so these first values
        // reach neither a binding nor an event handler of the control.
        for (const ZELVidStyleSetting& s : node.settings)
            s.attribute->set(w, s.value);
        if (parentIsGrid) {
            // The cast rests on the caller: parentIsGrid is true only when the parent's kind is a
            // container, and containers are treated as ZELVidLayGrid throughout. Roots are passed
            // false, since their parent is the control itself.
            const ZELVidStyleCell& c = node.cell;
            static_cast<ZELVidLayGrid*>(parent)->SetConstraints(
                w, ZELVidLayGridConstraints(c.column, c.row, c.columnSpan, c.rowSpan, c.fillHorizontally,
                                            c.fillVertically));
        }
        if (node.kind->IsContainer()) {
            auto* grid = static_cast<ZELVidLayGrid*>(w);
            for (const ZELVidStyleWeight& weight : node.weights) {
                const unsigned int index = static_cast<unsigned int>(weight.index);
                if (weight.column)
                    grid->SetColumnWeight(index, weight.weight);
                else
                    grid->SetRowWeight(index, weight.weight);
            }
        }
        for (const ZELVidStyleBindingSpec& wanted : node.bindings)
            Bind(w, node, wanted);
        for (const ZELVidStyleConnectionSpec& wanted : node.connections)
            Connect(w, node, wanted);
        for (const ZELVidStyleNode& child : node.children)
            Widget(w, node.kind->IsContainer(), child, false);
    }

private:
    void Bind(ZELVidWidget* w, const ZELVidStyleNode& node, const ZELVidStyleBindingSpec& wanted)
    {
        // A control without a meta-class ends in the same "no property" message as a wrong name.
        const ZELSYPProperty* property = _meta ? _meta->FindProperty(wanted.property) : nullptr;
        if (!property) {
            Error(wanted.line, Where(node) + ": the control (" + _control->IsA() + ") has no property \"" + wanted.property +
                                 "\"; the binding of \"" + wanted.attribute->name + "\" is left out");
            return;
        }
        std::string why;
        std::shared_ptr<ZELVidStyleBinding> binding =
            ZELVidStyleBinding::Create(_control, w, wanted.attribute, property, why);
        if (!binding) {
            Error(wanted.line, Where(node) + ": \"" + wanted.attribute->name + "\" cannot be bound to \"" + wanted.property +
                                 "\": " + why + "; left out");
            return;
        }
        // The handler listens to user changes only. Push ends by showing the property's value in
        // the widget, which counts as a program change; answering that too would call Push again.
        if (binding->WritesBack()) {
            // Held weakly so that the widget's handler does not keep the binding alive after
            // TearDown; the Instance is its lasting owner.
            std::weak_ptr<ZELVidStyleBinding> weak = binding;
            w->Connect(
                wanted.attribute->userEvent,
                [weak](ZELVidWidget*, ZELVidEventArgs*) {
                    if (const std::shared_ptr<ZELVidStyleBinding> b = weak.lock())
                        b->Push();
                },
                ZELVidHandlerUserChangesOnly);
        } else if (wanted.attribute->userEvent) {
            // Shown only: what the user does is undone by the property's own value.
            std::weak_ptr<ZELVidStyleBinding> weak = binding;
            w->Connect(
                wanted.attribute->userEvent,
                [weak](ZELVidWidget*, ZELVidEventArgs*) {
                    if (const std::shared_ptr<ZELVidStyleBinding> b = weak.lock())
                        b->Pull();
                },
                ZELVidHandlerUserChangesOnly);
        }
        // Reached only by bindings that were made, and always together with the name below, which
        // keeps the two lists aligned.
        _instance.bindings.push_back(std::move(binding));
        _instance.widgetNames.push_back(node.name);
    }

    void Connect(ZELVidWidget* w, const ZELVidStyleNode& node, const ZELVidStyleConnectionSpec& wanted)
    {
        const ZELSYPEventHandlerInfo* info = _meta ? _meta->FindEventHandler(wanted.handler) : nullptr;
        if (!info) {
            Error(wanted.line, Where(node) + ": the control (" + _control->IsA() + ") has no event handler \"" +
                                 wanted.handler + "\"; the connection of \"" + wanted.event + "\" is left out");
            return;
        }
        ZELSYPEventHandler* handler = info->CreateHandler(_control);
        if (!handler) {
            Error(wanted.line, Where(node) + ": the handler \"" + wanted.handler + "\" refused the control; left out");
            return;
        }
        w->AddHandler(wanted.event.c_str(), handler, ZELVidHandlerDefault);
        handler->Release(); // the widget keeps its own
    }

    static std::string Where(const ZELVidStyleNode& node)
    {
        return "<" + std::string(node.kind->GetElement()) + " name=\"" + node.name + "\">";
    }

    void Error(int line, const std::string& text)
    {
        ZELHostTrace().Error("%s:%d: %s", _file.GetOrigin(), line, text);
    }

    ZELVidCtl* _control;
    const ZELVidStyleFile& _file;
    Instance& _instance;
    const ZELMetaClass* _meta;
};

// Runs Install while the program's static objects are initialised, so controls find the builder
// without an explicit call. The comma expression only supplies a value for the constant.
[[maybe_unused]] const bool kInstalled = (ZELVidStyleBuilder::Install(), true);

} // namespace

void ZELVidStyleBuilder::Install()
{
    ZELVidCtl::SetStyleBuilder(&ZELVidStyleBuilder::Build);
}

HRESULT ZELVidStyleBuilder::Build(ZELVidCtl* control, const ZELUnicodeString& file, const ZELUnicodeString& style,
                                  const ZELUnicodeString& variant)
{
    if (!control)
        return E_INVALIDARG;
    // The old style is removed before the new file is even loaded, so a failed load or an unknown
    // style leaves the control bare, as the messages below say.
    const std::shared_ptr<Instance> previous = Find(control);
    if (previous) {
        TheRegistry().erase(control);
        previous->TearDown();
    }

    std::string error;
    const std::shared_ptr<const ZELVidStyleFile> styles = ZELVidStyleFile::Load(file.ConvertToChar(), error);
    if (!styles) {
        ZELHostTrace().Error("%s.SetCustomStyle: %s; the control has no style", control->IsA(), error);
        return E_FAIL;
    }
    // The callback lets the file rank styles by how near their class is to the control's own,
    // without knowing about controls itself.
    const ZELVidStyle* chosen = styles->FindStyle(
        style.ConvertToUtf8(), variant.ConvertToUtf8(),
        [control](const std::string& className) { return DepthOf(control, className); });
    if (!chosen) {
        ZELHostTrace().Error("%s.SetCustomStyle: %s has no style \"%s\" for %s; the control has no style",
                             control->IsA(), styles->GetOrigin(), style.c_str(), control->IsA());
        return E_FAIL;
    }

    auto instance = std::make_shared<Instance>();
    instance->control = control;
    instance->alive = control->GetWeakToken();
    StyleMaker maker(control, *styles, *instance);
    for (const ZELVidStyleNode& node : chosen->widgets)
        maker.Widget(control, false, node, true);

    // Only controls with an adapter announce their properties. Others are still read at the first
    // show, on Refresh and after a user change.
    if (auto* introspectable = dynamic_cast<ZELISYPIntrospectable*>(control)) {
        if (ZELSYPIntrospectableAdapter* adapter = ZELSYPIntrospectableAdapter::Of(introspectable)) {
            std::weak_ptr<Instance> weak = instance;
            instance->adapter = ZELBaseUnknown_WR(adapter);
            // Listens once for the whole control; Announced then picks the bindings by property
            // name. The id is kept because TearDown needs it to remove the listener.
            instance->listener = adapter->AddPropertyListener(
                "", [weak](ZELBaseUnknown*, std::string_view property, const ZELSYPProperty*) {
                    if (const std::shared_ptr<Instance> i = weak.lock())
                        i->Announced(property);
                });
        }
    }
    // Without a view there is no watcher and nothing is read here; the values then wait for an
    // announcement or Refresh. A view already on screen sends no new show event, so it is read at
    // once.
    if (QWidget* view = control->GetView()) {
        instance->watcher = new ShowWatcher(view, instance);
        if (view->isVisible())
            instance->PullAll();
    }
    PruneWhenGrown();
    // From here the registry keeps the instance alive; the watcher and the listener hold it only
    // weakly, so erasing this entry is what ends it.
    TheRegistry()[control] = instance;
    return S_OK;
}

// Reads at once, whether or not the view has been shown, and counts the bindings that could be
// read. It also marks the instance as pulled, so a later first show does not read again. A control
// without a style gives 0.
int ZELVidStyleBuilder::Refresh(ZELVidCtl* control)
{
    const std::shared_ptr<Instance> instance = Find(control);
    return instance ? instance->PullAll() : 0;
}

void ZELVidStyleBuilder::Remove(ZELVidCtl* control)
{
    const std::shared_ptr<Instance> instance = Find(control);
    if (!instance)
        return;
    // Erased first, so a handler that runs while the widgets are destroyed finds no style on this
    // control; the local pointer keeps the instance alive until TearDown is done.
    TheRegistry().erase(control);
    instance->TearDown();
}

std::vector<ZELVidStyleBuilder::BindingInfo> ZELVidStyleBuilder::GetBindings(const ZELVidCtl* control)
{
    std::vector<BindingInfo> list;
    const std::shared_ptr<Instance> instance = Find(control);
    if (!instance)
        return list;
    // Bindings come in the order they were made, a widget's own before those of its children. Ones
    // that were left out while building do not appear.
    for (std::size_t i = 0; i < instance->bindings.size(); ++i) {
        const ZELVidStyleBinding& b = *instance->bindings[i];
        list.push_back({instance->widgetNames[i], b.GetAttribute()->name, b.GetProperty()->GetName(), b.WritesBack()});
    }
    return list;
}
