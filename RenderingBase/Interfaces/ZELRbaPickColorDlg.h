#pragma once
// A dialog that picks a colour from a picture, for instance the colour that a sticker's
// texture is to treat as transparent. It picks from its own copy of the picture, so it
// works wherever that picture is shown (a screen picker would need the pixels on screen).
//
// The picture is shown scaled to fit 250 x 250 pixels (at least 1 pixel on each side,
// however long and thin it is) in a navigable viewer, "vwrImage", whose model units are
// pixels of the caller's picture: x to the right, y upwards, row 0 at the bottom, as the
// pixel images keep them. Pressing or dragging over the picture reads the caller's pixel
// under the pointer at full resolution (the pixel whose square holds the point: model
// point (10.7, 20.2) reads pixel (10, 20)); points beside the picture are ignored. Each
// new colour is shown in the flat swatch "butColor" and reported to the father with the
// dialog's one ZELColorEditorNotification (the same object every time; the father tells
// it by its class name, GetColMODIFYNotification()). Dragging across one colour reports
// it once. The reframe button shows the whole picture again after the user has panned
// (middle button) or zoomed (wheel).
//
// OK and Cancel are passed on to the father as the dialog's own notifications; the
// dialog neither hides nor destroys itself, and after OK the father reads
// GetGrabbedColor().
//
// Life: construct, optionally SetFirstColor, Build (once: later calls build nothing),
// show. Without a picture, or when it cannot be scaled, the dialog opens with its swatch
// and buttons and no viewer. The dialog holds a reference on the caller's picture for as
// long as it lives. Texts come from the catalog "ZELRbaPickColorDlg". Dialogs are not
// copyable.
#include "ZELRbaDlgComponent_export.h"

#include "ZELDlgDialog.h"
#include "ZELTypes.h"

class ZEL2DImagePixelRep;
class ZELColorEditorNotification;
class ZELCommand;
class ZELIndicator;
class ZELNavigation2DViewer;
class ZELNotification;
class ZELPixelImage;
class ZELRbaButton;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaPickColorDlg : public ZELDlgDialog
{
public:
    // The largest side of the displayed copy, in pixels.
    static constexpr int ViewSide = 250;

    // Parent dialog, picture (may be null; the dialog keeps a reference), style word (not
    // used: the dialog has OK and Cancel buttons).
    ZELRbaPickColorDlg(ZELDialog* parent, const ZELPixelImage* image, ZELUInt64 style);
    ~ZELRbaPickColorDlg() override;

    ZELRbaPickColorDlg(const ZELRbaPickColorDlg&) = delete;
    ZELRbaPickColorDlg& operator=(const ZELRbaPickColorDlg&) = delete;

    // The starting colour, 0 ... 255 each; shown in the swatch, at once when the dialog is
    // built already. Sends nothing.
    void SetFirstColor(int red, int green, int blue);
    void Build();
    void GetGrabbedColor(int& red, int& green, int& blue) const;
    // The class name of the notification sent when the grabbed colour changes.
    const char* GetColMODIFYNotification() const;
    // That notification object itself.
    ZELNotification* GetColorNotification() const;

    const char* GetResourceFilename(int level) const override;

    ZELNavigation2DViewer* GetViewer() const { return _viewer; }
    ZELRbaButton* GetColorButton() const { return _colorButton; }
    // The displayed copy (null before Build or without a picture).
    const ZELPixelImage* GetZoomedImage() const { return _zoomedImage; }

    virtual void OnPickColorDlgDiaCANCELNotification(ZELCommand* command, ZELNotification* notification, void* data);
    virtual void OnPickColorDlgDiaOKNotification(ZELCommand* command, ZELNotification* notification, void* data);
    virtual void OnMoveCursorNotification(ZELCommand* command, ZELNotification* notification, void* data);

private:
    void ReframeCB(ZELCommand* command, ZELNotification* notification, void* data);
    void ShowColor();

    int _red = 0, _green = 0, _blue = 0;
    const ZELPixelImage* _image = nullptr;
    ZELPixelImage* _zoomedImage = nullptr;
    ZEL2DImagePixelRep* _imageRep = nullptr;
    ZELNavigation2DViewer* _viewer = nullptr;
    // The last handled pointer position, in pixels of the picture; none before the first
    // press, so that a first press anywhere (also at 0, 0) counts.
    float _lastX = 0.0f, _lastY = 0.0f;
    bool _hasLast = false;
    ZELIndicator* _indicator = nullptr;
    ZELRbaButton* _colorButton = nullptr;
    ZELColorEditorNotification* _colorNotification = nullptr;
    bool _built = false;
};
