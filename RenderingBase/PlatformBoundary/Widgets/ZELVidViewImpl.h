#pragma once
// Out-of-line members of ZELVidView, for the sources that make views.
#include "ZELVidView.h"
#include "ZELVidWidget.h"

template <class QtBase>
QSize ZELVidView<QtBase>::sizeHint() const
{
    QSize hint = QtBase::sizeHint();
    return Host() ? Host()->AdjustSizeHint(hint) : hint;
}

template <class QtBase>
QSize ZELVidView<QtBase>::minimumSizeHint() const
{
    QSize hint = QtBase::minimumSizeHint();
    return Host() ? Host()->AdjustMinimumSizeHint(hint) : hint;
}
