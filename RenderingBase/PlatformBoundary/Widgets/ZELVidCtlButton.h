#pragma once
// A button of the framework. A thumbnail button shows a picture (an image file found on
// the resource path, or a given file path) at an icon size, with no frame until the
// pointer is over it.
//
// Click. Each click by the user sends the button's click notification (one object, made
// once, GetClickNotification) to its father with ZELCommand::SendNotification, then
// fires the event Click(). A disabled button (or one in a disabled parent) takes no
// click.
//
// Help texts. The tooltip shows the title, when there is one, in bold on a first line,
// then the tooltip text; the short help goes to the status bar (Qt's status tip) and the
// long help is the "What's this?" text. The delays are in milliseconds: how long the
// pointer rests before the tooltip shows (0: the style's own delay) and how long it
// stays (0: until the pointer leaves).
//
// Information tooltip. The tooltip also has a short help and a long help of its own
// (SetTooltipShortHelp, SetTooltipLongHelp): it first shows the title and the short help,
// then, once the pointer has rested for the short-to-long delay more, the title, the
// short help and the long help. GetTooltipText gives either stage as the rich text shown.
// ResetTooltip removes every tooltip text and delay, so the button shows no tooltip.
//
// Missing pictures. SetIcon with a name that no resource directory holds, or a file
// that is not a picture, returns E_FAIL with a host trace line; the button then shows a
// grey crossed square of the icon size, so that a person sees the picture is missing.
//
// Acting as the user (tests): SimulateUserClick presses and releases the left button at
// the centre of the view.
#include "ZELWidgets_export.h"
#include "ZELVidCtl.h"

#include <QImage>

class ZELNotification;
class ZELPixelImage;
class ZELVidButtonView;

class ZELWIDGETS_EXPORT ZELVidCtlButton : public ZELVidCtl
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtlButton, ZELVidCtl)

public:
    static const char* Click() { return "Click"; }
    static constexpr float DefaultIconSize = 16.0f;

    // A new thumbnail button under `parent`, or null when the framework cannot make it.
    static ZELVidCtlButton* CreateThumbnail(ZELCommand* parent, const ZELString& name);
    ZELVidCtlButton(ZELCommand* parent, const ZELString& name);

    // The picture from a resource name ("I_RmaReset.png") or a file path; an empty name
    // removes it. S_OK, or E_FAIL (see Missing pictures; the name is kept).
    HRESULT SetIcon(const ZELUnicodeString& fileName);
    // The picture from a pixel image, copied as it is now (later changes of the image
    // are not shown; set it again). The picture is scaled to the icon size. A null image
    // removes the picture; an empty (invalid) one gives E_FAIL and the missing picture.
    HRESULT SetIcon(const ZELPixelImage* image);
    // The same as SetIcon(image), under the name the selectors' callers know.
    HRESULT SetIconPixelImage(const ZELPixelImage* image) { return SetIcon(image); }
    // The name given to SetIcon; empty for a picture given as a pixel image.
    const ZELUnicodeString& GetIconName() const { return _iconName; }
    // The file the picture came from; empty when it was not found.
    const ZELString& GetIconPath() const { return _iconPath; }
    bool HasIconPicture() const { return _iconLoaded; }
    // Width and height in pixels; sizes not above 0 (or not a number) are refused.
    void SetIconDimension(const ZELMathPoint2Df& size);
    ZELMathPoint2Df GetIconDimension() const;

    void SetTooltip(const ZELUnicodeString& text);
    const ZELUnicodeString& GetTooltip() const { return _tooltip; }
    void SetTooltipTitle(const ZELUnicodeString& title);
    const ZELUnicodeString& GetTooltipTitle() const { return _title; }
    void SetShortHelp(const ZELUnicodeString& text);
    const ZELUnicodeString& GetShortHelp() const { return _shortHelp; }
    void SetLongHelp(const ZELUnicodeString& text);
    const ZELUnicodeString& GetLongHelp() const { return _longHelp; }
    // Negative delays count as 0.
    void SetTooltipDelays(int showDelayMs, int hideDelayMs);
    int GetTooltipShowDelay() const { return _showDelay; }
    int GetTooltipHideDelay() const { return _hideDelay; }

    // ---- Information tooltip (see above) ----
    void SetTooltipShortHelp(const ZELUnicodeString& text);
    const ZELUnicodeString& GetTooltipShortHelp() const { return _tipShortHelp; }
    void SetTooltipLongHelp(const ZELUnicodeString& text);
    const ZELUnicodeString& GetTooltipLongHelp() const { return _tipLongHelp; }
    // In seconds; negative or not-a-number delays count as 0. The initial delay is the
    // show delay above (in milliseconds there).
    void SetTooltipInitialDelay(float seconds);
    void SetTooltipShortToLongDelay(float seconds);
    int GetTooltipShortToLongDelay() const { return _shortToLongDelay; }
    // Removes the tooltip: its text, title, short and long help, and its delays.
    void ResetTooltip();
    // The tooltip as shown: the first stage, or with the long help (`expanded`). Empty
    // when the button has no tooltip.
    QString GetTooltipText(bool expanded) const;

    ZELNotification* GetClickNotification() const { return _click; }

    // ---- Acting as the user ----
    void SimulateUserClick();

    const char* GetResourceFilename(int level) const override;

protected:
    ~ZELVidCtlButton() override;

private:
    friend class ZELVidButtonView;
    ZELVidButtonView* View() const;
    void ShowIcon();
    void ShowHelp();
    void UserClicked();

    ZELUnicodeString _iconName;
    ZELString _iconPath;
    bool _iconLoaded = false;
    enum class IconSource
    {
        None,
        File,
        Pixels,
    };
    IconSource _iconSource = IconSource::None;
    // The copy of the pixel image given last.
    QImage _iconImage;
    float _iconSize[2] = {DefaultIconSize, DefaultIconSize};
    ZELUnicodeString _tooltip, _title, _shortHelp, _longHelp;
    ZELUnicodeString _tipShortHelp, _tipLongHelp;
    int _showDelay = 0;
    int _hideDelay = 0;
    int _shortToLongDelay = 0;
    ZELNotification* _click;
};
