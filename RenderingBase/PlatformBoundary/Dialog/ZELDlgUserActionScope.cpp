#include "ZELDlgUserActionScope.h"

#include <QWidget>

int& ZELDlgUserActionScope::Depth()
{
    static int depth = 0;
    return depth;
}

void ZELDlgUserActionScope::DeleteView(QWidget* view)
{
    if (!view)
        return;
    if (!IsActive()) {
        delete view;
        return;
    }
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}
