/*
 * Shows a text in a QLabel, cropping it to the width at hand when asked. The label object keeps
 * the full text and the look settings; its setters store a value and then call the Show method
 * that pushes it to the view. The view reads the full text back from its host each time it
 * refreshes, after a change or a resize, so a cropped string is never the source of the next crop.
 */
#include "ZELVidGPLabel.h"
#include "QRNSysTrace.h"
#include "ZELVidViewImpl.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>

// The QLabel that shows a ZELVidGPLabel; it crops the text to its width when asked.
class ZELVidLabelView : public ZELVidView<QLabel>
{
public:
    explicit ZELVidLabelView(ZELVidGPLabel* host) : ZELVidView<QLabel>(host) {}

    ZELVidGPLabel* Label() const { return static_cast<ZELVidGPLabel*>(Host()); }

    void Refresh()
    {
        ZELVidGPLabel* label = Label();
        if (!label)
            return;
        const QString full = QString::fromUtf8(label->_text.c_str());
        // Word wrap wins over cropping: a label with both set shows its full text over several
        // lines.
        if (label->_crop == 0 || (label->_flags & ZELVidLabelWordWrap)) {
            setText(full);
            return;
        }
        static const Qt::TextElideMode modes[] = {Qt::ElideNone, Qt::ElideRight, Qt::ElideMiddle, Qt::ElideLeft};
        // SetCropProperty refuses values above 3, which keeps this index inside the table. The
        // text is measured in the view's current font and width, so a change of either needs
        // another Refresh.
        setText(fontMetrics().elidedText(full, modes[label->_crop], contentsRect().width()));
    }

    QSize minimumSizeHint() const override
    {
        ZELVidGPLabel* label = Label();
        if (!label || label->_crop == 0)
            return ZELVidView<QLabel>::minimumSizeHint();
        // A cropping label may be made as narrow as a few characters.
        QSize hint = ZELVidView<QLabel>::minimumSizeHint();
        // The smaller of the two widths is taken, so a text already narrower than the few
        // characters does not make the label ask for more.
        hint.setWidth(std::min(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("M…"))));
        return label->AdjustMinimumSizeHint(hint);
    }
    QSize sizeHint() const override
    {
        ZELVidGPLabel* label = Label();
        if (!label || label->_crop == 0)
            return ZELVidView<QLabel>::sizeHint();
        // Ask for the whole text's width, not the cropped one's.
        QSize hint = ZELVidView<QLabel>::sizeHint();
        // The QLabel holds the cropped string, and a hint built from it would keep a narrowed
        // label narrow even when there is room again.
        hint.setWidth(fontMetrics().horizontalAdvance(QString::fromUtf8(label->_text.c_str()))
                      + contentsMargins().left() + contentsMargins().right());
        return label->AdjustSizeHint(hint);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // The crop depends on the width, so the full text is fitted again after each resize:
        // widening brings back characters that were cut.
        Refresh();
    }
};

ZELVidGPLabel::ZELVidGPLabel(ZELCommand* parent, const ZELString& name, int flags)
    : ZELVidWidget(parent, name, ZELVidNoView{}), _flags(flags)
{
    auto* view = new ZELVidLabelView(this);
    view->setWordWrap((_flags & ZELVidLabelWordWrap) != 0);
    SetView(view);
    // Runs after SetView because the Show methods reach the view through GetView and do nothing
    // without one.
    ShowAll();
}

ZELVidGPLabel::~ZELVidGPLabel() = default;

ZELVidLabelView* ZELVidGPLabel::View() const
{
    return static_cast<ZELVidLabelView*>(GetView());
}

// The font is set before the text, since cropping measures the text with the view's font.
void ZELVidGPLabel::ShowAll()
{
    ShowFont();
    ShowAlignment();
    ShowText();
}

void ZELVidGPLabel::ShowFont()
{
    ZELVidLabelView* view = View();
    if (!view)
        return;
    QFont font = view->font();
    if (_textHeight > 0)
        font.setPixelSize(static_cast<int>(_textHeight));
    else
        font = QFont();
    // A height above 0 changes only the size of the current font; at 0 a default QFont, which sets
    // no attribute of its own, lets the inherited font apply again.
    view->setFont(font);
}

void ZELVidGPLabel::ShowAlignment()
{
    ZELVidLabelView* view = View();
    if (!view)
        return;
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    view->setAlignment(vertical[_vertical] | horizontal[_horizontal]);
}

void ZELVidGPLabel::ShowText()
{
    ZELVidLabelView* view = View();
    if (!view)
        return;
    view->Refresh();
    // The size hint follows the full text, which can change while the cropped string stays the
    // same, so the layout is told explicitly.
    view->updateGeometry();
}

void ZELVidGPLabel::SetText(const ZELUnicodeString& text)
{
    // Only the text: setting the font again would make Qt polish and lay the label out
    // anew, which is most of the cost of a styled value change.
    _text = text;
    ShowText();
}

void ZELVidGPLabel::SetTooltip(const ZELUnicodeString& text)
{
    _tooltip = text;
    if (ZELVidLabelView* view = View())
        view->setToolTip(QString::fromUtf8(_tooltip.c_str()));
}

ZELUnicodeString ZELVidGPLabel::GetDisplayedText() const
{
    ZELVidLabelView* view = View();
    return view ? ZELUnicodeString(view->text().toStdString()) : _text;
}

void ZELVidGPLabel::SetTextHeight(unsigned int pixels)
{
    // Beyond this no screen shows a line of it.
    if (pixels > 10000) {
        ZELHostTrace().Error("%s.SetTextHeight: %u pixels is not a text height", GetName().c_str(), pixels);
        return;
    }
    if (pixels == _textHeight)
        return;
    _textHeight = pixels;
    ShowFont();
    // The same text has another width in the new font, so the crop and the requested size are
    // worked out again.
    ShowText();
}

void ZELVidGPLabel::SetCropProperty(unsigned int crop)
{
    // The limit matches the four entries of the elide table in Refresh; a new mode needs both
    // changed.
    if (crop > 3) {
        ZELHostTrace().Error("%s.SetCropProperty: unknown crop %u", GetName().c_str(), crop);
        return;
    }
    _crop = crop;
    ShowText();
}

void ZELVidGPLabel::SetVerticalAlignment(const unsigned int& alignment)
{
    // The value indexes a three-entry table in ShowAlignment, so anything above 2 must stop here.
    if (alignment > 2) {
        ZELHostTrace().Error("%s.SetVerticalAlignment: unknown alignment %u", GetName().c_str(), alignment);
        return;
    }
    if (alignment == _vertical)
        return;
    _vertical = alignment;
    ShowAlignment();
}

void ZELVidGPLabel::SetHorizontalAlignment(const unsigned int& alignment)
{
    if (alignment > 2) {
        ZELHostTrace().Error("%s.SetHorizontalAlignment: unknown alignment %u", GetName().c_str(), alignment);
        return;
    }
    if (alignment == _horizontal)
        return;
    _horizontal = alignment;
    ShowAlignment();
}

const char* ZELVidGPLabel::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidGPLabel" : ZELVidWidget::GetResourceFilename(level - 1);
}
