#pragma once
// The image document selector of the widget framework, for property panels laid out as
// widget grids: one row with a read-only text field "TextureEditor" for the image's
// name, the open button "TextureImage" (a 20 x 20 preview of the chosen picture, with
// an information tooltip) and the small reset button "TextureReset".
//
// It chooses documents through the product-data chooser, with the modes, state texts and
// messages of ZELRbaImageDocSelector, except: modes 0 and 4 accept the extensions of
// "ZELRbaImageDocList", 1, 2 and 3 those of their own catalogs, every other mode those of
// "ZELRbaSimpleImageDocList"; there is no DDS format check; a refused extension shows
// "File Format Not Supported", empties the row and is reported when asked; a document
// whose file cannot be found shows the unresolved text and the broken-link picture and is
// not reported; SetImage with a null document clears the row and reports nothing.
//
// The open button's icon is the picture reduced with its proportions and centred on a
// transparent 20 x 20 canvas (a light profile: the top view of its light). Its tooltip:
// title "Image infos:", the file's name, then after the short-to-long delay its name,
// size in pixels, resolution and size in millimetres (when the picture knows its pixel
// size), format and colour depth; for a light profile its maker, luminaire, lamp and
// total lumens. A picture that cannot be read keeps the document and its name, and
// brings the open icon back without the information tooltip, so no earlier picture
// stays on the button.
//
// Flags: 0x2 hides the reset button (the row closes up); 0x4 opens the chooser with
// the navigation open parameters instead of the extension filter, unless a record of
// the user's actions is being captured or replayed.
//
// Each reported change sends GetEditModifyNotification() (a
// ZELRbaTextureModifyNotification) to the command given at construction, held weakly:
// once it is gone nothing is sent. A receiver may destroy the selector from the
// notification. The widget is counted like every widget: under a widget parent the tree
// owns it; otherwise its creator does. Not copyable.
#include "ZELRbaDlgComponent_export.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELMetaClass.h"
#include "ZELUnicodeString.h"
#include "ZELVidLayGrid.h"

#include <memory>

class ZELIPLMChooser;
class ZELIPLMDmtDocument;
class ZELNotification;
class ZELRbaImageDocSelectionCore;
class ZELRbaLightProfile;
class ZELVidCtlButton;
class ZELVidCtlLineEditor;

// Flags of the constructor.
constexpr int ZELRbaImageDocImmSelectorNoReset = 0x2;
constexpr int ZELRbaImageDocImmSelectorNavigation = 0x4;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaImageDocImmSelector : public ZELVidLayGrid
{
    ZEL_DECLARE_META_CLASS(ZELRbaImageDocImmSelector)
public:
    ZELRbaImageDocImmSelector(ZELCommand* parent, const ZELString& name, int mode, int flags);
    ZELRbaImageDocImmSelector(const ZELRbaImageDocImmSelector&) = delete;
    ZELRbaImageDocImmSelector& operator=(const ZELRbaImageDocImmSelector&) = delete;

    // Document (null: none), the list and size for the information picture of an SVG
    // file (the image services' arguments), notify flag.
    void SetImage(ZELIPLMDmtDocument* document, ZELListValZELUnicodeString& list, int size, int notify);
    // The same with an empty list; the integer is the notify flag, as in the frame
    // selector (0: silent).
    void SetImage(ZELIPLMDmtDocument* document, int notify);
    void GetImage(ZELIPLMDmtDocument*& document);
    void GetImageName(ZELUnicodeString& name);
    // Their argument is not used; neither notifies.
    void SetUndefinedImage(int notify);
    void SetUnresolvedImage(int notify);
    // The enable flag of the text field and both buttons. The text field stays
    // read-only either way.
    void SetSensitivity(unsigned char sensitive);
    unsigned char IsSetSensitivity();
    ZELNotification* GetEditModifyNotification() const { return _editModifyNotification; }

    // The parts and the state, for panels and tests; null when the framework could not
    // make a part.
    ZELVidCtlLineEditor* GetEditor() const { return _editor; }
    ZELVidCtlButton* GetOpenButton() const { return _openButton; }
    ZELVidCtlButton* GetResetButton() const { return _resetButton; }
    int GetMode() const { return _mode; }
    int GetFlags() const { return _flags; }
    ZELRbaLightProfile* GetLightProfile() const;
    // The chooser opened last (null before the first), still held by the selector.
    ZELIPLMChooser* GetChooser() const;

protected:
    ~ZELRbaImageDocImmSelector() override;

private:
    void FilenameBrowseCB(ZELCommand* sender, ZELNotification* notification, void* data);
    void ResetCB(ZELCommand* sender, ZELNotification* notification, void* data);
    void OnPLMChooserOK(ZELCommand* sender, ZELNotification* notification, void* data);
    void OnPLMChooserCancel(ZELCommand* sender, ZELNotification* notification, void* data);
    void InitExtensionList();
    // Path (empty: back to the open icon, no information tooltip); returns 1 when the
    // picture cannot be read (0 in mode 2), 0 otherwise.
    int UpdatePreviewButton(const ZELUnicodeString& path, ZELListValZELUnicodeString& list, int size, float angle);
    void ShowOpenIcon();
    void ShowUnresolved();
    void SetText(const ZELUnicodeString& text);
    void Notify();

    ZELVidCtlLineEditor* _editor = nullptr;
    ZELVidCtlButton* _openButton = nullptr;
    ZELVidCtlButton* _resetButton = nullptr;
    ZELNotification* _editModifyNotification = nullptr;
    ZELCommand* _notifyTarget = nullptr;
    std::weak_ptr<bool> _notifyTargetAlive; // _notifyTarget's: it is never used once gone
    int _mode;
    int _flags;
    // The document, the chooser, the filter and the light profile.
    std::unique_ptr<ZELRbaImageDocSelectionCore> _core;
};
