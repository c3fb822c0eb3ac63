#pragma once
// The Qt view of a spin box: a QAbstractSpinBox whose text, arrows and validation all
// come from the host, so that the host keeps the exact value and Qt only edits text.
#include "ZELWidgets_export.h"
#include "ZELVidView.h"

#include <QAbstractSpinBox>
#include <QPalette>

class ZELVidCtlAbstractSpinBox;

class ZELWIDGETS_EXPORT ZELVidSpinBoxView : public ZELVidView<QAbstractSpinBox>
{
public:
    explicit ZELVidSpinBoxView(ZELVidCtlAbstractSpinBox* host);

    // Shows `text` without any signal.
    void ShowText(const QString& text);
    QString GetShownText() const;
    // The palette the view had before any colour was set.
    const QPalette& GetStylePalette() const { return _stylePalette; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    StepEnabled stepEnabled() const override;
    void initStyleOption(QStyleOptionSpinBox* option) const override;

private:
    ZELVidCtlAbstractSpinBox* SpinBox() const;
    QPalette _stylePalette;
};
