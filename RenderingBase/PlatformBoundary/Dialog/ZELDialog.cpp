#include "ZELDialog.h"
#include "ZELDlgLayout.h"
#include "ZELDlgLog.h"
#include "ZELDlgUserActionScope.h"
#include "ZELMsgCatalog.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {
std::vector<ZELDialog*>& PendingDestructions()
{
    static std::vector<ZELDialog*> pending;
    return pending;
}

// The texts from the catalogs are the same for every control of a kind: their widgets
// share one copy of each (QString is implicitly shared) instead of holding one apiece.
// Texts that programs make pass through too; the store is emptied when it holds many.
QString ToQString(const ZELUnicodeString& s)
{
    const std::string& utf8 = s.ConvertToUtf8();
    if (utf8.empty())
        return QString();
    static std::unordered_map<std::string, QString> shared;
    if (const auto it = shared.find(utf8); it != shared.end())
        return it->second;
    constexpr std::size_t MaxShared = 512;
    if (shared.size() >= MaxShared)
        shared.clear();
    QString text = QString::fromUtf8(utf8.c_str());
    shared.emplace(utf8, text);
    return text;
}
} // namespace

ZELDialog::ZELDialog(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELCommand(name, parent), _parent(parent), _style(style)
{
    if (_parent)
        _parent->_children.push_back(this);
}

ZELDialog::~ZELDialog()
{
    delete _signalContext;
    _signalContext = nullptr;
    {
        const ZELDlgUserActionScope::ChildrenFirst childrenFirst(_children.empty() ? nullptr : _view);
        // Last made first, as the toolkit always did.
        while (!_children.empty())
            delete _children.back();
    }
    if (_destructionRequested)
        std::erase(PendingDestructions(), this);
    // The widget goes with this part: the composite that showed it has none left, nor has
    // any composite above it that showed the same widget in turn.
    for (ZELDialog* part = this; ZELDialog* holder = part->_viewHolder; part = holder) {
        holder->_view = nullptr;
        holder->_viewPart = nullptr;
        part->_viewHolder = nullptr;
    }
    if (_parent) {
        _parent->ChildRemoved(this);
        std::vector<ZELDialog*>& siblings = _parent->_children;
        // Last made first is the usual order: no search for it.
        if (!siblings.empty() && siblings.back() == this)
            siblings.pop_back();
        else
            std::erase(siblings, this);
    }
    // Inside a user action the view may be the very widget whose event is being handled.
    ZELDlgUserActionScope::DeleteView(_view);
    _view = nullptr;
}

ZELDialog* ZELDialog::FindChild(const ZELString& name) const
{
    for (ZELDialog* child : _children) {
        if (child->GetName() == name)
            return child;
        if (ZELDialog* found = child->FindChild(name))
            return found;
    }
    return nullptr;
}

HRESULT ZELDialog::SetSensitivity(unsigned long state)
{
    if (state != ZELDlgEnable && state != ZELDlgDisable) {
        qCWarning(ZELDlgLog, "%s: sensitivity %lu refused (8 or 16 expected)", GetName().c_str(), state);
        return E_INVALIDARG;
    }
    const bool changed = state != _sensitivity;
    _sensitivity = state;
    // A control that ends a gesture when it is disabled reports it, and the listener may
    // destroy this object.
    const std::shared_ptr<bool> alive = GetAliveToken();
    if (_view)
        _view->setEnabled(ViewEnabled());
    if (changed && *alive)
        AnnounceUserInputChange();
    return S_OK;
}

bool ZELDialog::IsEffectivelySensitive() const
{
    // A window is sensitive on its own, as Qt treats it: its owner's state stays outside.
    for (const ZELDialog* d = this; d; d = d->_parent) {
        if (d->_sensitivity == ZELDlgDisable)
            return false;
        if (d->_isWindow)
            break;
    }
    return true;
}

HRESULT ZELDialog::SetVisibility(unsigned long state)
{
    if (state != ZELDlgHide && state != ZELDlgShow && state != ZELDlgShowRaised && state != ZELDlgHidden) {
        qCWarning(ZELDlgLog, "%s: visibility %lu refused (0, 1, 2 or 4 expected)", GetName().c_str(), state);
        return E_INVALIDARG;
    }
    const bool changed = IsShownState(state) != IsShownState(_visibility);
    _visibility = state;
    if (_isWindow && IsShownState(state) && !_ownTextsLoaded) {
        // A window's own texts come from its own catalogs, which only the finished
        // object can name: looked up when it is first shown.
        _ownTextsLoaded = true;
        LoadTextsFromCatalogs(this);
        TitleChanged();
    }
    // As for the sensitivity: hiding may end a gesture whose listener destroys this object.
    const std::shared_ptr<bool> alive = GetAliveToken();
    if (_view) {
        // Whatever is shown is shown with its children in their cells.
        if (IsShownState(state))
            ZELDlgLayout::UpdateAll();
        // Every new widget waits for its polish request. Showing a window tells each of
        // its widgets once more, and Qt then looks for an earlier request of that widget
        // through all the events still waiting: for a window of many new controls, a
        // search per widget through the requests of all the others. Polished here in one
        // pass instead, as the show would polish them anyway.
        if (_isWindow && IsShownState(state) && !_view->isVisible())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        // A parentless object's widget is a window of its own: it is shown only on
        // request, and a child widget only follows the state once it is placed in its parent.
        _view->setVisible(ViewShown());
        if (!*alive)
            return S_OK;
        if (state == ZELDlgShowRaised && _view->isWindow()) {
            _view->raise();
            _view->activateWindow();
        }
    }
    if (changed && *alive)
        AnnounceUserInputChange();
    return S_OK;
}

void ZELDialog::AnnounceUserInputChange()
{
    // Taken first, with a token each: what one object does when it hears the change (a
    // control ends its gesture and reports it) may destroy others.
    std::vector<std::pair<ZELDialog*, std::shared_ptr<bool>>> subtree;
    std::vector<ZELDialog*> pending{this};
    while (!pending.empty()) {
        ZELDialog* d = pending.back();
        pending.pop_back();
        subtree.emplace_back(d, d->GetAliveToken());
        pending.insert(pending.end(), d->_children.rbegin(), d->_children.rend());
    }
    for (auto& [d, alive] : subtree)
        if (*alive)
            d->UserInputChanged();
}

bool ZELDialog::IsEffectivelyVisible() const
{
    for (const ZELDialog* d = this; d; d = d->_parent) {
        if (!d->IsShown())
            return false;
        if (d->_isWindow)
            break;
    }
    return true;
}

void ZELDialog::SetTitle(const ZELUnicodeString& title)
{
    _title = title;
    TitleChanged();
}

void ZELDialog::SetHelp(const ZELUnicodeString& help)
{
    _help = help;
    if (_view)
        _view->setStatusTip(ToQString(ViewText(&ZELDialog::_help)));
}

void ZELDialog::SetShortHelp(const ZELUnicodeString& help)
{
    _shortHelp = help;
    if (_view)
        _view->setToolTip(ToQString(ViewText(&ZELDialog::_shortHelp)));
}

void ZELDialog::SetLongHelp(const ZELUnicodeString& help)
{
    _longHelp = help;
    if (_view)
        _view->setWhatsThis(ToQString(ViewText(&ZELDialog::_longHelp)));
}

void ZELDialog::SetAccessibleName(const ZELUnicodeString& name)
{
    _accessibleName = name;
    if (_view)
        _view->setAccessibleName(ToQString(ViewText(&ZELDialog::_accessibleName)));
}

void ZELDialog::TitleChanged()
{
    if (_view && _view->isWindow())
        _view->setWindowTitle(ToQString(_title));
}

HRESULT ZELDialog::SetGridConstraints(int row, int column, int width, int height, unsigned long justification)
{
    return SetGridConstraints(ZELDlgGridConstraints{row, column, height, width, justification, true});
}

HRESULT ZELDialog::SetGridConstraints(const ZELDlgGridConstraints& constraints)
{
    if (constraints.row < 0 || constraints.column < 0 || constraints.rowSpan < 1 || constraints.columnSpan < 1) {
        qCWarning(ZELDlgLog, "%s: grid constraints (%d, %d, %d, %d) refused", GetName().c_str(), constraints.row,
                  constraints.column, constraints.columnSpan, constraints.rowSpan);
        return E_INVALIDARG;
    }
    _grid = constraints;
    _grid.set = true;
    if (_parent)
        _parent->ChildLayoutChanged(this);
    return S_OK;
}

void ZELDialog::RequestDelayedDestruction()
{
    if (_destructionRequested)
        return;
    _destructionRequested = true;
    PendingDestructions().push_back(this);
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { FlushDelayedDestructions(); });
}

int ZELDialog::FlushDelayedDestructions()
{
    int destroyed = 0;
    while (!PendingDestructions().empty()) {
        ZELDialog* d = PendingDestructions().back();
        PendingDestructions().pop_back();
        d->_destructionRequested = false;
        delete d; // also removes its requested children from the list
        ++destroyed;
    }
    return destroyed;
}

int ZELDialog::GetPendingDestructionCount()
{
    return static_cast<int>(PendingDestructions().size());
}

int ZELDialog::GetTextWidth(const ZELUnicodeString& text) const
{
    if (!_view)
        return 0;
    return QFontMetrics(_view->font()).horizontalAdvance(QString::fromStdString(text.ConvertToUtf8()));
}

const char* ZELDialog::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDialog" : nullptr;
}

void ZELDialog::SetView(QWidget* view, bool window)
{
    _view = view;
    _isWindow = window;
    // A window looks its texts up when it is first shown (see SetVisibility).
    if (!window)
        LoadTextsFromCatalogs(_parent);
    if (!_view)
        return;
    QWidget* container = _parent ? _parent->GetChildContainer() : nullptr;
    if (window) {
        // Over the parent's window, so that it stays in front of it and goes with it.
        QWidget* owner = container ? container->window() : nullptr;
        _view->setParent(owner, _view->windowFlags() | Qt::Window);
    } else if (container && _view->parentWidget() != container) {
        _view->setParent(container);
    }
    _view->setObjectName(QString::fromUtf8(GetName().c_str()));
    // A top-level widget shown by other means than SetVisibility still shows its children
    // in their cells.
    if (window || !_parent)
        if (QObject* watcher = ZELDlgLayout::GetShowWatcher())
            _view->installEventFilter(watcher);
    _view->setEnabled(_sensitivity == ZELDlgEnable);
    if (!_help.IsEmpty())
        _view->setStatusTip(ToQString(_help));
    if (!_shortHelp.IsEmpty())
        _view->setToolTip(ToQString(_shortHelp));
    if (!_longHelp.IsEmpty())
        _view->setWhatsThis(ToQString(_longHelp));
    if (!_accessibleName.IsEmpty())
        _view->setAccessibleName(ToQString(_accessibleName));
    TitleChanged();
    if (window) {
        _view->setVisible(IsShownState(_visibility));
        return;
    }
    if (_parent) {
        // A widget put in a container that is not shown yet already follows it (Qt clears
        // its hidden state then); showing it now would also lay it out now, and once more
        // when the container shows.
        if (!IsShownState(_visibility) || (container && container->isVisible()))
            _view->setVisible(IsShownState(_visibility));
        _parent->ChildLayoutChanged(this);
    }
}

void ZELDialog::BorrowView()
{
    if (!_parent || _view || _borrowsView)
        return;
    _borrowsView = true;
    // The texts come as they would with a widget of its own (SetView).
    LoadTextsFromCatalogs(_parent);
}

void ZELDialog::ShowPartInPlace(ZELDialog* part)
{
    if (!_borrowsView || _view || !part || part->_parent != this || !part->_view || part->_viewHolder ||
        part->_isWindow) {
        qCWarning(ZELDlgLog, "%s: no part's widget shown in its place", GetName().c_str());
        return;
    }
    _viewPart = part;
    part->_viewHolder = this;
    _view = part->_view;
    _view->setEnabled(ViewEnabled());
    if (!_help.IsEmpty())
        _view->setStatusTip(ToQString(ViewText(&ZELDialog::_help)));
    if (!_shortHelp.IsEmpty())
        _view->setToolTip(ToQString(ViewText(&ZELDialog::_shortHelp)));
    if (!_longHelp.IsEmpty())
        _view->setWhatsThis(ToQString(ViewText(&ZELDialog::_longHelp)));
    if (!_accessibleName.IsEmpty())
        _view->setAccessibleName(ToQString(ViewText(&ZELDialog::_accessibleName)));
    // As SetView: a widget in a container that is not shown yet follows it when it shows.
    QWidget* container = GetViewParent();
    if (!ViewShown() || (container && container->isVisible()))
        _view->setVisible(ViewShown());
    if (_parent)
        _parent->ChildLayoutChanged(this);
}

const ZELDialog* ZELDialog::ViewHolder() const
{
    const ZELDialog* d = this;
    while (d->_viewHolder)
        d = d->_viewHolder;
    return d;
}

bool ZELDialog::ViewShown() const
{
    for (const ZELDialog* d = ViewHolder(); d; d = d->_viewPart)
        if (!d->IsShown())
            return false;
    return true;
}

bool ZELDialog::ViewEnabled() const
{
    for (const ZELDialog* d = ViewHolder(); d; d = d->_viewPart)
        if (d->_sensitivity != ZELDlgEnable)
            return false;
    return true;
}

const ZELUnicodeString& ZELDialog::ViewText(ZELUnicodeString ZELDialog::*text) const
{
    // The innermost part's text first, then outwards.
    const ZELDialog* d = ViewHolder();
    while (d->_viewPart)
        d = d->_viewPart;
    for (; d->_viewHolder && (d->*text).IsEmpty(); d = d->_viewHolder) {
    }
    return d->*text;
}

QObject* ZELDialog::GetSignalContext()
{
    if (!_signalContext)
        _signalContext = new QObject;
    return _signalContext;
}

void ZELDialog::ChildLayoutChanged(ZELDialog*) {}

void ZELDialog::ChildRemoved(ZELDialog*) {}

void ZELDialog::LoadTextsFromCatalogs(const ZELDialog* first)
{
    if (GetName().IsEmpty())
        return;
    const char* const kinds[] = {"Title", "Help", "ShortHelp", "LongHelp"};
    ZELUnicodeString* const texts[] = {&_title, &_help, &_shortHelp, &_longHelp};
    constexpr int count = 4;
    int missing = 0;
    for (const ZELUnicodeString* text : texts)
        missing += text->IsEmpty() ? 1 : 0;
    // Catalog by catalog, each filling the texts still empty: every text comes from the
    // first catalog that holds it.
    for (const ZELDialog* owner = first; owner && missing > 0; owner = owner->_parent) {
        // A chain longer than this is a class answering forever: stop there.
        for (int level = 0; level < 32 && missing > 0; ++level) {
            const char* catalog = owner->GetResourceFilename(level);
            if (!catalog)
                break;
            missing -= ZELMsgCatalog::FillControlTexts(catalog, GetName(), kinds, texts, count);
        }
    }
}
