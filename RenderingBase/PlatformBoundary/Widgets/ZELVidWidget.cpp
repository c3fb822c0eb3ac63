#include "ZELVidWidget.h"
#include "ZELVidWidgetTestSupport.h"
#include "ZELCallbackManager.h"
#include "ZELDialog.h"
#include "ZELSYPEventHandler.h"
#include "ZELVidEventArgs.h"
#include "ZELVidViewImpl.h"

#include <QBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// Larger than any screen, smaller than Qt's own limit for widget sizes.
constexpr float kLargestDimension = 16000000.0f;

float SanitizeDimension(float v)
{
    if (!(v > 0.0f)) // also NaN
        return 0.0f;
    return std::min(v, kLargestDimension);
}

int ToPixels(float v)
{
    return static_cast<int>(std::ceil(v));
}

std::multiset<std::string>& CreationFailures()
{
    static std::multiset<std::string> names;
    return names;
}
} // namespace

ZELVidWidget::ZELVidWidget(ZELCommand* parent, const ZELString& name) : ZELVidWidget(parent, name, ZELVidNoView{})
{
    SetView(new ZELVidView<QWidget>(this));
}

ZELVidWidget::ZELVidWidget(ZELCommand* parent, const ZELString& name, ZELVidNoView)
    : ZELCommand(name, parent), _parentWidget(dynamic_cast<ZELVidWidget*>(parent))
{
    // A parent on its way out takes no new children: the widget is a root (its creator
    // owns it) under a father that is about to let it go.
    if (_parentWidget && _parentWidget->IsBeingDestroyed())
        _parentWidget = nullptr;
    if (_parentWidget)
        _parentWidget->_children.push_back(this);
}

ZELVidWidget::~ZELVidWidget()
{
    // From here on the widget fires nothing and weak references read null; the view
    // can no longer reach the parts of the host that are already gone.
    _destroying = true;
    if (ZELVidViewLink* link = ZELVidViewLinkOf(_view))
        link->DetachHost();

    RemoveCallbacksOn(this, nullptr);
    for (HeldHandler& held : _handlers)
        held.handler->Release();
    _handlers.clear();

    {
        const ZELVidUserActionScope::ChildrenFirst childrenFirst(_children.empty() ? nullptr : _view);
        // Last made first, as the tree always did.
        while (!_children.empty()) {
            ZELVidWidget* child = _children.back();
            _children.pop_back();
            child->_parentWidget = nullptr;
            child->SetFather(nullptr);
            child->Release();
        }
    }
    if (_parentWidget)
        DetachFromParent();
    DestroyView();
    if (_args)
        _args->Release();
}

// ---- Tree ----

ZELVidWidget* ZELVidWidget::FindChild(const ZELString& name) const
{
    for (ZELVidWidget* child : _children) {
        if (child->GetName() == name)
            return child;
        if (ZELVidWidget* found = child->FindChild(name))
            return found;
    }
    return nullptr;
}

ZELVidWidget* ZELVidWidget::FindByPath(const ZELString& path) const
{
    const std::string& text = path.str();
    const ZELVidWidget* current = this;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string step = text.substr(start, end - start);
        start = end + 1;
        if (step.empty())
            continue;
        auto it = std::find_if(current->_children.begin(), current->_children.end(),
                               [&](const ZELVidWidget* c) { return c->GetName().str() == step; });
        if (it == current->_children.end())
            return nullptr;
        current = *it;
    }
    return const_cast<ZELVidWidget*>(current);
}

void ZELVidWidget::DetachFromParent()
{
    if (!_parentWidget)
        return;
    if (!_parentWidget->IsBeingDestroyed())
        _parentWidget->ChildRemoved(this);
    std::erase(_parentWidget->_children, this);
    _parentWidget = nullptr;
    SetFather(nullptr);
}

void ZELVidWidget::Destroy()
{
    if (IsBeingDestroyed())
        return;
    DestroyView();
    DetachFromParent();
    Release();
}

void ZELVidWidget::DestroyView()
{
    if (!_view)
        return;
    QWidget* view = _view;
    _view = nullptr;
    if (ZELVidViewLink* link = ZELVidViewLinkOf(view))
        link->DetachHost();
    // Deleting a Qt widget inside its own signal would pull the ground from under Qt's
    // code that is still running: inside a user action the event loop does it.
    ZELVidUserActionScope::DeleteView(view);
}

// ---- Flags ----

void ZELVidWidget::SetVisibleFlag(unsigned char visible)
{
    const unsigned char v = visible ? 1 : 0;
    if (v == _visible && _visibleSetByCaller)
        return;
    _visible = v;
    _visibleSetByCaller = true;
    UpdateViewVisibility();
}

bool ZELVidWidget::IsShown() const
{
    for (const ZELVidWidget* w = this; w; w = w->_parentWidget)
        if (!w->_visible)
            return false;
    return true;
}

void ZELVidWidget::SetEnableFlag(unsigned char enabled)
{
    const unsigned char v = enabled ? 1 : 0;
    if (v == _enabled)
        return;
    _enabled = v;
    if (_view)
        _view->setEnabled(_enabled != 0);
}

bool ZELVidWidget::CanTakeUserInput() const
{
    return _view && IsShown();
}

bool ZELVidWidget::IsEffectivelyEnabled() const
{
    for (const ZELVidWidget* w = this; w; w = w->_parentWidget)
        if (!w->_enabled)
            return false;
    return true;
}

void ZELVidWidget::SetLayoutWhenUnvisibleFlag(unsigned char keepRoom)
{
    const unsigned char v = keepRoom ? 1 : 0;
    if (v == _layoutWhenUnvisible)
        return;
    _layoutWhenUnvisible = v;
    if (!_view)
        return;
    QSizePolicy policy = _view->sizePolicy();
    policy.setRetainSizeWhenHidden(_layoutWhenUnvisible != 0);
    _view->setSizePolicy(policy);
}

void ZELVidWidget::UpdateViewVisibility()
{
    if (!_view)
        return;
    if (!_view->parentWidget()) {
        // A window of its own: shown or hidden only when the caller says so.
        if (_visibleSetByCaller)
            _view->setVisible(_visible != 0);
        return;
    }
    const bool placed = !_parentWidget || _parentWidget->IsChildPlaced(this);
    _view->setVisible(_visible != 0 && placed);
}

// ---- Dimensions ----

void ZELVidWidget::SetRequestedDimension(const ZELMathPoint2Df& size)
{
    _requested[0] = SanitizeDimension(size.x);
    _requested[1] = SanitizeDimension(size.y);
    ApplyDimensions();
}

ZELMathPoint2Df ZELVidWidget::GetRequestedDimension() const
{
    return ZELMathPoint2Df(_requested[0], _requested[1]);
}

void ZELVidWidget::SetRequestedMinimumDimension(const ZELMathPoint2Df& size)
{
    _requestedMinimum[0] = SanitizeDimension(size.x);
    _requestedMinimum[1] = SanitizeDimension(size.y);
    ApplyDimensions();
}

ZELMathPoint2Df ZELVidWidget::GetRequestedMinimumDimension() const
{
    return ZELMathPoint2Df(_requestedMinimum[0], _requestedMinimum[1]);
}

void ZELVidWidget::SetMinimumDimension(const ZELMathPoint2Df& size)
{
    _minimum[0] = SanitizeDimension(size.x);
    _minimum[1] = SanitizeDimension(size.y);
    ApplyDimensions();
}

ZELMathPoint2Df ZELVidWidget::GetMinimumDimension() const
{
    return ZELMathPoint2Df(_minimum[0], _minimum[1]);
}

void ZELVidWidget::ApplyDimensions()
{
    if (!_view)
        return;
    _view->setMinimumSize(ToPixels(_minimum[0]), ToPixels(_minimum[1]));
    _view->updateGeometry();
}

QSize ZELVidWidget::AdjustSizeHint(QSize hint) const
{
    if (_requested[0] > 0)
        hint.setWidth(ToPixels(_requested[0]));
    if (_requested[1] > 0)
        hint.setHeight(ToPixels(_requested[1]));
    return hint;
}

QSize ZELVidWidget::AdjustMinimumSizeHint(QSize hint) const
{
    if (_requestedMinimum[0] > 0)
        hint.setWidth(ToPixels(_requestedMinimum[0]));
    if (_requestedMinimum[1] > 0)
        hint.setHeight(ToPixels(_requestedMinimum[1]));
    return hint;
}

// ---- Events ----

HRESULT ZELVidWidget::AddHandler(const char* event, ZELSYPEventHandler* handler, int flags)
{
    if (!event || !*event || !handler || IsBeingDestroyed())
        return E_INVALIDARG;
    const bool userOnly = (flags & ZELVidHandlerUserChangesOnly) != 0;
    // Callables subscribed through Connect are called without the checks a foreign
    // handler needs: the widget knows what it sends.
    ZELVidFunctionHandler* direct = dynamic_cast<ZELVidFunctionHandler*>(handler);
    // Two words of capture keep the callable inside std::function's own storage: no
    // allocation when the manager copies it for a call. The reference the widget holds
    // is kept in _handlers; each call holds one more, so a handler that removes itself
    // finishes its call.
    struct Call
    {
        ZELSYPEventHandler* handler;
        bool userOnly;
        bool direct;
        void operator()(ZELCallbackEvent, void* publisher, ZELNotification* n, void*, ZELCallback) const
        {
            auto* args = static_cast<ZELVidEventArgs*>(n);
            if (userOnly && !args->IsUserChange())
                return;
            auto* widget = static_cast<ZELVidWidget*>(publisher);
            ZELRef<ZELSYPEventHandler> hold(handler);
            if (direct)
                static_cast<ZELVidFunctionHandler*>(handler)->InvokeFromWidget(widget, args);
            else
                handler->Invoke(static_cast<ZELBaseUnknown*>(widget), args);
        }
    };
    static_assert(sizeof(Call) <= 16);
    AddCallback(this, event, Call{handler, userOnly, direct != nullptr}, handler);
    handler->AddRef();
    _handlers.push_back({event, handler});
    return S_OK;
}

int ZELVidWidget::RemoveHandler(const char* event, ZELSYPEventHandler* handler)
{
    if (!event || !handler)
        return 0;
    const int removed = RemoveCallbacksOn(this, event, handler);
    int released = 0;
    for (auto it = _handlers.begin(); it != _handlers.end() && released < removed;) {
        if (it->handler == handler && it->event == event) {
            ZELSYPEventHandler* h = it->handler;
            it = _handlers.erase(it);
            h->Release();
            ++released;
        } else {
            ++it;
        }
    }
    return removed;
}

int ZELVidWidget::GetHandlerCount(const char* event) const
{
    if (!event)
        return 0;
    return static_cast<int>(
        std::count_if(_handlers.begin(), _handlers.end(), [&](const HeldHandler& h) { return h.event == event; }));
}

ZELSYPEventHandler* ZELVidWidget::Connect(const char* event, ZELVidFunctionHandler::Function function, int flags)
{
    if (!event || !*event || !function)
        return nullptr;
    auto* handler = new ZELVidFunctionHandler(std::move(function));
    const HRESULT rc = AddHandler(event, handler, flags);
    handler->Release();
    return SUCCEEDED(rc) ? handler : nullptr;
}

ZELVidEventArgs* ZELVidWidget::AcquireArgs()
{
    if (!_args)
        _args = new ZELVidEventArgs;
    if (_args->GetRefCount() == 1) {
        _args->AddRef();
        return _args;
    }
    // A handler of an earlier firing still holds them: this firing gets its own.
    return new ZELVidEventArgs;
}

int ZELVidWidget::FireEvent(const char* event, ZELVidChangeOrigin origin)
{
    if (IsBeingDestroyed())
        return 0;
    ZELCallbackManager* manager = GetCallbackManager();
    if (manager->GetCallbackCount() == 0)
        return 0;
    // A handler may drop the last outside reference to this widget: it goes when the
    // firing ends, not under the handlers' feet.
    ZELRef<ZELVidWidget> hold(this);
    ZELVidEventArgs* args = AcquireArgs();
    args->Set(event, origin);
    const int called = manager->DispatchCallbacks(event, args, static_cast<void*>(this));
    args->Release();
    return called;
}

// ---- Resources ----

const char* ZELVidWidget::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidWidget" : nullptr;
}

// ---- View ----

void ZELVidWidget::SetAccessibleName(const ZELUnicodeString& name)
{
    _accessibleName = name;
    if (_view)
        _view->setAccessibleName(QString::fromUtf8(name.c_str()));
}

void ZELVidWidget::SetView(QWidget* view)
{
    if (!view || _view)
        return;
    _view = view;
    _view->setObjectName(QString::fromUtf8(GetName().c_str()));
    if (!_accessibleName.IsEmpty())
        _view->setAccessibleName(QString::fromUtf8(_accessibleName.c_str()));
    _view->setEnabled(_enabled != 0);
    QSizePolicy policy = _view->sizePolicy();
    policy.setRetainSizeWhenHidden(_layoutWhenUnvisible != 0);
    _view->setSizePolicy(policy);
    ApplyDimensions();

    if (_parentWidget) {
        QWidget* container = _parentWidget->GetChildContainer();
        if (!container) {
            // The parent lost its view (Qt took it with a dialog): a view of the child
            // would be a stray window. The child works without one, like its parent.
            delete _view;
            _view = nullptr;
            return;
        }
        _view->setParent(container);
        _parentWidget->PlaceChildView(this);
        UpdateViewVisibility();
        return;
    }
    if (auto* dialog = dynamic_cast<ZELDialog*>(GetFather())) {
        if (QWidget* container = dialog->GetChildContainer()) {
            _view->setParent(container);
            if (QLayout* layout = container->layout())
                layout->addWidget(_view);
            _view->setVisible(_visible != 0);
        }
    }
}

void ZELVidWidget::PlaceChildView(ZELVidWidget* child)
{
    QWidget* container = GetChildContainer();
    if (!container || !child || !child->_view)
        return;
    auto* box = qobject_cast<QBoxLayout*>(container->layout());
    if (!box) {
        if (container->layout())
            return; // someone else's layout: leave the child where Qt put it
        box = new QVBoxLayout(container);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    if (box->indexOf(child->_view) < 0)
        box->addWidget(child->_view);
}

void ZELVidWidget::ChildRemoved(ZELVidWidget*) {}

bool ZELVidWidget::IsChildPlaced(const ZELVidWidget*) const
{
    return true;
}

// ---- Creation failures ----

void ZELVidWidgetTestSupport::FailNextCreation(const ZELString& name)
{
    CreationFailures().insert(name.str());
}

bool ZELVidWidget::ConsumeCreationFailure(const ZELString& name)
{
    auto& failures = CreationFailures();
    if (failures.empty())
        return false;
    auto it = failures.find(name.str());
    if (it == failures.end())
        return false;
    failures.erase(it);
    return true;
}
