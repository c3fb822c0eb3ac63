/*
 * Runs a top-level window with a grid for the children above an optional row of OK, Apply and
 * Cancel buttons chosen by style bits. Button clicks and window events lead to UserButton or
 * UserClose, Escape being turned into one of the two; these drop what the dialog does not take,
 * count the rest in _actions and send the notification last, because a listener may destroy the
 * dialog. The SimulateUser methods send events down the same path and learn from _actions, or from
 * the dialog being gone, whether one was taken.
 */
#include "ZELDlgDialog.h"
#include "ZELDlgDiaAPPLYNotification.h"
#include "ZELDlgDiaCANCELNotification.h"
#include "ZELDlgDiaOKNotification.h"
#include "ZELDlgLog.h"
#include "ZELDlgUserActionScope.h"
#include "ZELDlgUserInput.h"
#include "ZELDlgWindCloseNotification.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The window: its close request and Escape go to the dialog.
class ZELDlgDialogView : public QWidget
{
public:
    explicit ZELDlgDialogView(ZELDlgDialog* host) : QWidget(nullptr, Qt::Dialog), _host(host) {}
    void Detach() { _host = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The dialog hides itself (its state first), so the window's own closing is
        // not needed; without a host the window just closes.
        if (!_host) {
            event->accept();
            return;
        }
        ZELDlgUserActionScope scope;
        _host->UserClose();
        // UserClose may have led to the dialog's destruction, so neither _host nor a member of
        // this window is used from here on.
        event->ignore();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only Escape without modifiers is taken; Shift+Escape, for one, goes on to QWidget.
        if (_host && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            ZELDlgUserActionScope scope;
            _host->UserEscape();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    ZELDlgDialog* _host;
};

ZELDlgDialog::ZELDlgDialog(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDialog(parent, name, style),
      _okNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgDiaOKNotification)),
      _applyNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgDiaAPPLYNotification)),
      _cancelNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgDiaCANCELNotification)),
      _closeNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgWindCloseNotification))
{
    auto* window = new ZELDlgDialogView(this);
    auto* column = new QVBoxLayout(window);
    _content = new QWidget(window);
    _grid = new QGridLayout(_content);
    _grid->setContentsMargins(0, 0, 0, 0);
    _layout = std::make_unique<ZELDlgLayout>(this, _grid);
    // The stretch of 1 gives spare height to the content, while the button row, added without
    // stretch, keeps its own.
    column->addWidget(_content, 1);

    if (style & (ZELDlgWndBtnOK | ZELDlgWndBtnCancel | ZELDlgWndBtnApply)) {
        auto* buttons = new QDialogButtonBox(window);
        QObject* context = GetSignalContext();
        if (style & ZELDlgWndBtnOK) {
            _ok = buttons->addButton(QDialogButtonBox::Ok);
            QObject::connect(_ok, &QPushButton::clicked, context, [this] {
                ZELDlgUserActionScope scope;
                UserButton(_okNotification.get());
            });
        }
        if (style & ZELDlgWndBtnApply) {
            _apply = buttons->addButton(QDialogButtonBox::Apply);
            QObject::connect(_apply, &QPushButton::clicked, context, [this] {
                ZELDlgUserActionScope scope;
                UserButton(_applyNotification.get());
            });
        }
        if (style & ZELDlgWndBtnCancel) {
            _cancel = buttons->addButton(QDialogButtonBox::Cancel);
            QObject::connect(_cancel, &QPushButton::clicked, context, [this] {
                ZELDlgUserActionScope scope;
                UserButton(_cancelNotification.get());
            });
        }
        // Qt lets Enter press a focused push button whose autoDefault is on, so it is cleared on
        // each button of the row.
        for (QAbstractButton* b : buttons->buttons())
            if (auto* p = qobject_cast<QPushButton*>(b))
                p->setAutoDefault(false);
        column->addWidget(buttons);
    }
    // Hidden until the owner shows it.
    SetVisibility(ZELDlgHidden);
    // Comes after SetVisibility because SetView applies the current state: in the other order the
    // window would be installed as shown.
    SetView(window, true);
}

ZELDlgDialog::~ZELDlgDialog()
{
    // From here a close event or Escape no longer calls into a dialog that is being destroyed.
    static_cast<ZELDlgDialogView*>(GetView())->Detach();
    // The children go after the dialog's own part: without a grid, none of their widgets
    // is searched for in it.
    _layout.reset();
    // The layout was built on this grid and so goes before it. When the base destructor removes
    // the children, ChildRemoved no longer dispatches to this class, so the emptied _layout is not
    // reached.
    delete _grid;
    _grid = nullptr;
}

const char* ZELDlgDialog::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgDialog" : ZELDialog::GetResourceFilename(level - 1);
}

HRESULT ZELDlgDialog::SetGridRowResizable(int row, int resizable)
{
    return _layout->SetRowResizable(row, resizable != 0);
}

HRESULT ZELDlgDialog::SetGridColumnResizable(int column, int resizable)
{
    return _layout->SetColumnResizable(column, resizable != 0);
}

bool ZELDlgDialog::GetChildCell(const ZELDialog* child, ZELDlgCell& cell) const
{
    return _layout->GetCell(child, cell);
}

QGridLayout* ZELDlgDialog::GetGridLayout() const
{
    _layout->Update();
    return _grid;
}

void ZELDlgDialog::ChildLayoutChanged(ZELDialog* child)
{
    _layout->ChildChanged(child);
}

void ZELDlgDialog::ChildRemoved(ZELDialog* child)
{
    _layout->Forget(child);
}

void ZELDlgDialog::UserButton(ZELNotification* notification)
{
    if (!AcceptsUserInput())
        return;
    // Counted before sending, since the dialog may be gone when SendNotification returns.
    ++_actions;
    SendNotification(this, notification);
}

bool ZELDlgDialog::UserClose()
{
    // Tests the dialog's own visibility and not its sensitivity, so a disabled dialog can still be
    // closed. Closing one that is already hidden sends nothing.
    if (!IsShown())
        return false;
    ++_actions;
    // Hidden before the listeners run: one of them may destroy the dialog at once.
    SetVisibility(ZELDlgHidden);
    SendNotification(this, _closeNotification.get());
    return true;
}

bool ZELDlgDialog::UserEscape()
{
    if (!AcceptsUserInput())
        return false;
    // With a Cancel button, Escape acts as a click on it: listeners get the cancel notification
    // and the dialog stays up unless one of them hides it. Without one, the window's close event
    // leads to UserClose.
    if (_cancel)
        return PressButton(_cancel);
    // May destroy this dialog: nothing of it is used after.
    GetView()->close();
    return true;
}

bool ZELDlgDialog::PressButton(QPushButton* button)
{
    if (!button)
        return false;
    // The token outlives the dialog and is tested first, so _actions is not read from a destroyed
    // object. If _actions was 3, an accepted click makes it 4 and the result is true; an
    // insensitive dialog leaves it at 3 and the result is false.
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _actions;
    ZELDlgUserInput::Click(button);
    return !*alive || _actions != before;
}

bool ZELDlgDialog::SimulateUserPressOK()
{
    return PressButton(_ok);
}

bool ZELDlgDialog::SimulateUserPressApply()
{
    return PressButton(_apply);
}

bool ZELDlgDialog::SimulateUserPressCancel()
{
    return PressButton(_cancel);
}

bool ZELDlgDialog::SimulateUserEscape()
{
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _actions;
    // The key goes to the window, not to a button, and reaches UserEscape through keyPressEvent.
    // With a Cancel button the count then rises in the nested click.
    ZELDlgUserInput::Key(GetView(), Qt::Key_Escape);
    return !*alive || _actions != before;
}

bool ZELDlgDialog::SimulateUserClose()
{
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _actions;
    // The result of close() says nothing here: closeEvent ignores the event while the dialog is
    // attached, so Qt reports false even when the dialog has hidden itself. The count tells
    // instead.
    GetView()->close();
    // A listener may destroy the dialog on its close notification.
    return !*alive || _actions != before;
}
