#include "ZELDialog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
std::vector<ZELDialog*>& PendingDestructions()
{
    static std::vector<ZELDialog*> pending;
    return pending;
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
    // Last made first, as the toolkit always did.
    while (!_children.empty())
        delete _children.back();
    if (_destructionRequested)
        std::erase(PendingDestructions(), this);
    if (_parent) {
        _parent->ChildRemoved(this);
        std::erase(_parent->_children, this);
    }
    delete _view;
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

void ZELDialog::SetSensitivity(unsigned long state)
{
    _sensitivity = state;
    if (_view)
        _view->setEnabled(state != ZELDlgDisable);
}

bool ZELDialog::IsEffectivelySensitive() const
{
    for (const ZELDialog* d = this; d; d = d->_parent)
        if (d->_sensitivity == ZELDlgDisable)
            return false;
    return true;
}

void ZELDialog::SetVisibility(unsigned long state)
{
    _visibility = state;
    if (_view)
        _view->setVisible(state != ZELDlgHide);
}

void ZELDialog::SetTitle(const ZELUnicodeString& title)
{
    _title = title;
    if (_view && !_parent)
        _view->setWindowTitle(QString::fromUtf8(title.c_str()));
}

void ZELDialog::SetShortHelp(const ZELUnicodeString& help)
{
    _shortHelp = help;
    if (_view)
        _view->setToolTip(QString::fromUtf8(help.c_str()));
}

void ZELDialog::SetGridConstraints(int row, int column, int rowSpan, int columnSpan, unsigned long justification)
{
    SetGridConstraints(ZELDlgGridConstraints{row, column, rowSpan, columnSpan, justification, true});
}

void ZELDialog::SetGridConstraints(const ZELDlgGridConstraints& constraints)
{
    _grid = constraints;
    _grid.set = true;
    if (_parent)
        _parent->ChildLayoutChanged(this);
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

const char* ZELDialog::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDialog" : nullptr;
}

void ZELDialog::SetView(QWidget* view)
{
    _view = view;
    if (!_view)
        return;
    if (_parent && _parent->GetChildContainer())
        _view->setParent(_parent->GetChildContainer());
    _view->setObjectName(QString::fromUtf8(GetName().c_str()));
    _view->setEnabled(_sensitivity != ZELDlgDisable);
    if (_parent) {
        _view->setVisible(_visibility != ZELDlgHide);
        _parent->ChildLayoutChanged(this);
    }
}

void ZELDialog::ChildLayoutChanged(ZELDialog*) {}

void ZELDialog::ChildRemoved(ZELDialog*) {}
