#pragma once
// The gallery's look: Qt's Fusion style with the title of a group box set into its
// frame's top line, as desktop dialogs show group titles, and the gallery's one font, so
// that the pages look the same on every machine and in a real window as headless.
#include <QProxyStyle>

class GalleryStyle : public QProxyStyle
{
public:
    GalleryStyle();

    // Makes the style and the font the application's (once a QApplication exists).
    static void Install();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
};
