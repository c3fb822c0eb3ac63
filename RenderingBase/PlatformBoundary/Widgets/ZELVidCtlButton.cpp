#include "ZELVidCtlButton.h"
#include "QRNSysTrace.h"
#include "ZELPixelImage.h"
#include "ZELPixelImageToQImage.h"
#include "ZELResourceLocator.h"
#include "ZELVidClickNotification.h"
#include "ZELVidUserInput.h"
#include "ZELVidViewImpl.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <vector>

// The QToolButton that shows a ZELVidCtlButton. It also times its own tooltip when the
// button asks for a delay of its own.
class ZELVidButtonView : public ZELVidView<QToolButton>
{
public:
    explicit ZELVidButtonView(ZELVidCtlButton* host) : ZELVidView<QToolButton>(host)
    {
        setAutoRaise(true);
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        _tipTimer.setSingleShot(true);
        _longTimer.setSingleShot(true);
        QObject::connect(&_tipTimer, &QTimer::timeout, this, [this] { ShowTip(false); });
        QObject::connect(&_longTimer, &QTimer::timeout, this, [this] { ShowTip(true); });
        QObject::connect(this, &QToolButton::clicked, this, [this] {
            ZELVidUserActionScope scope;
            if (ZELVidCtlButton* button = Button())
                button->UserClicked();
        });
    }

    ZELVidCtlButton* Button() const { return static_cast<ZELVidCtlButton*>(Host()); }

protected:
    bool event(QEvent* e) override
    {
        ZELVidCtlButton* button = Button();
        if (e->type() == QEvent::ToolTip && button && !toolTip().isEmpty()) {
            // The button times the first stage itself when it has a delay of its own, and
            // always the second one.
            if (button->GetTooltipShowDelay() > 0)
                _tipTimer.start(button->GetTooltipShowDelay());
            else
                ShowTip(false);
            return true;
        }
        if (e->type() == QEvent::Leave) {
            _tipTimer.stop();
            _longTimer.stop();
        }
        return QToolButton::event(e);
    }

private:
    void ShowTip(bool expanded)
    {
        ZELVidCtlButton* button = Button();
        if (!button || !underMouse())
            return;
        const QString text = button->GetTooltipText(expanded);
        if (text.isEmpty())
            return;
        QToolTip::showText(QCursor::pos(), text, this, QRect(), button->GetTooltipHideDelay() > 0 ? button->GetTooltipHideDelay() : -1);
        if (!expanded && button->GetTooltipText(true) != text)
            _longTimer.start(button->GetTooltipShortToLongDelay());
    }

    QTimer _tipTimer;
    QTimer _longTimer;
};

namespace {
QPixmap MissingPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(160, 160, 160));
    QPainter p(&pixmap);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return pixmap;
}

// The picture files that buttons show, read once while the file stays as it was: a panel
// of many rows gives every row's button the same picture, and decoding the file for each
// cost more than the rest of the row. Null for a file that is not a picture. A file is as
// it was while its size and both its times are: a copy that keeps the modification time
// (cp -p, tar, rsync -t) still has a change time of its own, which nothing can set.
const QIcon* PictureFile(const QString& path)
{
    struct File
    {
        QString path;
        QDateTime modified;
        QDateTime changed;
        qint64 size;
        QIcon icon; // null: not a picture
    };
    static std::vector<File> files;
    static bool watching = false;
    if (!watching && QCoreApplication::instance()) {
        // The pictures go with the application, not after it.
        watching = true;
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            files.clear();
            watching = false;
        });
    }
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const QDateTime changed = info.metadataChangeTime();
    const qint64 size = info.size();
    for (const File& f : files)
        if (f.path == path && f.modified == modified && f.changed == changed && f.size == size)
            return f.icon.isNull() ? nullptr : &f.icon;
    constexpr std::size_t MaxFiles = 64;
    if (files.size() == MaxFiles)
        files.clear();
    const bool picture = !QPixmap(path).isNull();
    files.push_back({path, modified, changed, size, picture ? QIcon(path) : QIcon()});
    return files.back().icon.isNull() ? nullptr : &files.back().icon;
}

QString Utf8(const ZELUnicodeString& s)
{
    return QString::fromUtf8(s.c_str());
}

} // namespace

ZELVidCtlButton* ZELVidCtlButton::CreateThumbnail(ZELCommand* parent, const ZELString& name)
{
    if (ConsumeCreationFailure(name))
        return nullptr;
    return new ZELVidCtlButton(parent, name);
}

ZELVidCtlButton::ZELVidCtlButton(ZELCommand* parent, const ZELString& name)
    : ZELVidCtl(parent, name, ZELVidNoView{}), _click(new ZELVidClickNotification)
{
    SetView(new ZELVidButtonView(this));
    ShowIcon();
    ShowHelp();
}

ZELVidCtlButton::~ZELVidCtlButton()
{
    _click->Release();
}

ZELVidButtonView* ZELVidCtlButton::View() const
{
    return static_cast<ZELVidButtonView*>(GetView());
}

HRESULT ZELVidCtlButton::SetIcon(const ZELPixelImage* image)
{
    _iconName = ZELUnicodeString();
    _iconPath = ZELString();
    _iconImage = QImage();
    _iconLoaded = false;
    _iconSource = image ? IconSource::Pixels : IconSource::None;
    if (!image) {
        ShowIcon();
        return S_OK;
    }
    if (!image->IsValid()) {
        ZELHostTrace().Error("%s.SetIcon: the pixel image is empty", GetName().c_str());
        ShowIcon();
        return E_FAIL;
    }
    _iconImage = ZELPixelImageToQImage(image);
    _iconLoaded = true;
    ShowIcon();
    return S_OK;
}

HRESULT ZELVidCtlButton::SetIcon(const ZELUnicodeString& fileName)
{
    _iconName = fileName;
    _iconPath = ZELString();
    _iconImage = QImage();
    _iconLoaded = false;
    _iconSource = fileName.IsEmpty() ? IconSource::None : IconSource::File;
    if (fileName.IsEmpty()) {
        ShowIcon();
        return S_OK;
    }
    const QString given = Utf8(fileName);
    const QFileInfo direct(given);
    if (direct.isAbsolute() && direct.isFile())
        _iconPath = ZELString(fileName.ConvertToUtf8());
    else
        _iconPath = ZELResourceLocator::FindResource(fileName.ConvertToChar());
    if (_iconPath.IsEmpty()) {
        ZELHostTrace().Error("%s.SetIcon: no picture \"%s\" on the resource path", GetName().c_str(), fileName.c_str());
        ShowIcon();
        return E_FAIL;
    }
    _iconLoaded = PictureFile(QString::fromUtf8(_iconPath.c_str())) != nullptr;
    if (!_iconLoaded)
        ZELHostTrace().Error("%s.SetIcon: \"%s\" is not a picture", GetName().c_str(), _iconPath.c_str());
    ShowIcon();
    return _iconLoaded ? S_OK : E_FAIL;
}

void ZELVidCtlButton::SetIconDimension(const ZELMathPoint2Df& size)
{
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        ZELHostTrace().Error("%s.SetIconDimension: %g x %g is not a size", GetName().c_str(),
                             static_cast<double>(size.x), static_cast<double>(size.y));
        return;
    }
    // Qt sizes are ints: a picture of more than a million pixels a side is no icon.
    _iconSize[0] = std::min(size.x, 1000000.0f);
    _iconSize[1] = std::min(size.y, 1000000.0f);
    ShowIcon();
}

ZELMathPoint2Df ZELVidCtlButton::GetIconDimension() const
{
    return ZELMathPoint2Df(_iconSize[0], _iconSize[1]);
}

void ZELVidCtlButton::ShowIcon()
{
    ZELVidButtonView* view = View();
    if (!view)
        return;
    const QSize size(static_cast<int>(std::ceil(_iconSize[0])), static_cast<int>(std::ceil(_iconSize[1])));
    view->setIconSize(size);
    if (_iconSource == IconSource::None)
        view->setIcon(QIcon());
    else if (!_iconLoaded)
        view->setIcon(QIcon(MissingPicture(size)));
    else if (_iconSource == IconSource::Pixels)
        view->setIcon(QIcon(QPixmap::fromImage(_iconImage)));
    else if (const QIcon* icon = PictureFile(QString::fromUtf8(_iconPath.c_str())))
        view->setIcon(*icon);
    else
        view->setIcon(QIcon(MissingPicture(size))); // the file went since it was read
}

void ZELVidCtlButton::SetTooltip(const ZELUnicodeString& text)
{
    _tooltip = text;
    ShowHelp();
}

void ZELVidCtlButton::SetTooltipTitle(const ZELUnicodeString& title)
{
    _title = title;
    ShowHelp();
}

void ZELVidCtlButton::SetShortHelp(const ZELUnicodeString& text)
{
    _shortHelp = text;
    ShowHelp();
}

void ZELVidCtlButton::SetLongHelp(const ZELUnicodeString& text)
{
    _longHelp = text;
    ShowHelp();
}

void ZELVidCtlButton::SetTooltipDelays(int showDelayMs, int hideDelayMs)
{
    _showDelay = std::max(showDelayMs, 0);
    _hideDelay = std::max(hideDelayMs, 0);
    ShowHelp();
}

namespace {
// A delay in seconds as whole milliseconds, 0 for what is not a positive number.
int DelayMs(float seconds)
{
    if (!(seconds > 0.0f))
        return 0;
    return static_cast<int>(std::lround(std::min(seconds, 86400.0f) * 1000.0f));
}

QString RichLines(const ZELUnicodeString& text)
{
    return Utf8(text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}
} // namespace

void ZELVidCtlButton::SetTooltipShortHelp(const ZELUnicodeString& text)
{
    _tipShortHelp = text;
    ShowHelp();
}

void ZELVidCtlButton::SetTooltipLongHelp(const ZELUnicodeString& text)
{
    _tipLongHelp = text;
    ShowHelp();
}

void ZELVidCtlButton::SetTooltipInitialDelay(float seconds)
{
    _showDelay = DelayMs(seconds);
    ShowHelp();
}

void ZELVidCtlButton::SetTooltipShortToLongDelay(float seconds)
{
    _shortToLongDelay = DelayMs(seconds);
    ShowHelp();
}

void ZELVidCtlButton::ResetTooltip()
{
    _tooltip = _title = _tipShortHelp = _tipLongHelp = ZELUnicodeString();
    _showDelay = _hideDelay = _shortToLongDelay = 0;
    ShowHelp();
}

QString ZELVidCtlButton::GetTooltipText(bool expanded) const
{
    const bool information = !_title.IsEmpty() || !_tipShortHelp.IsEmpty() || !_tipLongHelp.IsEmpty();
    if (!information)
        return Utf8(_tooltip);
    // Rich text: the caller's texts are escaped into it.
    QStringList parts;
    if (!_title.IsEmpty())
        parts << QStringLiteral("<b>%1</b>").arg(Utf8(_title).toHtmlEscaped());
    if (!_tooltip.IsEmpty())
        parts << RichLines(_tooltip);
    if (!_tipShortHelp.IsEmpty())
        parts << RichLines(_tipShortHelp);
    if (expanded && !_tipLongHelp.IsEmpty())
        parts << RichLines(_tipLongHelp);
    return parts.join(QStringLiteral("<br>"));
}

void ZELVidCtlButton::ShowHelp()
{
    ZELVidButtonView* view = View();
    if (!view)
        return;
    // The view's own tooltip is the first stage (what Qt would show); the view times the
    // second one.
    QString tip = GetTooltipText(false);
    if (tip.isEmpty())
        tip = GetTooltipText(true);
    view->setToolTip(tip);
    view->setToolTipDuration(_hideDelay > 0 ? _hideDelay : -1);
    // A button that shows an icon only is read by its tip's first line ("Reset"), unless a
    // name was given to it.
    if (GetAccessibleName().IsEmpty()) {
        QString name;
        for (const ZELUnicodeString* text : {&_title, &_tooltip, &_tipShortHelp})
            if (name.isEmpty())
                name = Utf8(*text).section(QLatin1Char('\n'), 0, 0).trimmed();
        view->setAccessibleName(view->text().isEmpty() ? name : QString());
    }
    view->setStatusTip(Utf8(_shortHelp));
    view->setWhatsThis(Utf8(_longHelp));
}

void ZELVidCtlButton::UserClicked()
{
    // A receiver may destroy the panel this button sits in: keep the object until the
    // event has gone out too.
    ZELRef<ZELVidCtlButton> hold(this);
    SendNotification(GetFather(), _click);
    FireEvent(Click(), ZELVidChangeOrigin::User);
}

void ZELVidCtlButton::SimulateUserClick()
{
    if (!CanTakeUserInput())
        return;
    ZELVidButtonView* view = View();
    ZELVidUserInput::Click(view, view->rect().center());
}

const char* ZELVidCtlButton::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidCtlButton" : ZELVidCtl::GetResourceFilename(level - 1);
}
