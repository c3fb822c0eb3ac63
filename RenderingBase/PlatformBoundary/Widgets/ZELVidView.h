#pragma once
// The Qt side of a widget: every view class is a Qt widget class wrapped by ZELVidView,
// which links it to its host widget for the size hints and lets the host cut the link
// before it goes, so that nothing the view does while it is being deleted (a focus
// change ending an edit, say) reaches a host that is half destroyed.
#include "ZELDlgUserActionScope.h"
#include "ZELWidgets_export.h"

#include <QSize>
#include <QWidget>

#include <utility>

class ZELVidWidget;

class ZELWIDGETS_EXPORT ZELVidViewLink
{
public:
    virtual ~ZELVidViewLink() = default;
    ZELVidWidget* Host() const { return _host; }
    void DetachHost() { _host = nullptr; }

protected:
    explicit ZELVidViewLink(ZELVidWidget* host) : _host(host) {}

private:
    ZELVidWidget* _host;
};

// The host link of a view, or null for a view that is not one of ours.
inline ZELVidViewLink* ZELVidViewLinkOf(QWidget* view)
{
    return dynamic_cast<ZELVidViewLink*>(view);
}

template <class QtBase>
class ZELVidView : public QtBase, public ZELVidViewLink
{
public:
    template <class... Args>
    explicit ZELVidView(ZELVidWidget* host, Args&&... args)
        : QtBase(std::forward<Args>(args)...), ZELVidViewLink(host)
    {
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Marks a call that comes from a view's own event handling: the toolkit's scope, one for
// dialog objects and widgets alike (see ZELDlgUserActionScope.h).
using ZELVidUserActionScope = ZELDlgUserActionScope;
