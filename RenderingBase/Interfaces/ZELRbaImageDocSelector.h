#pragma once
// The row with which a rendering editor lets the user choose an image document (a
// texture, a shader image, a shader, a light profile or an environment image) in the
// product data: a label, a read-only text field with the name of the chosen file, an
// optional reset button and a 24 x 24 "..." push button that opens the product-data
// chooser and shows a 20 x 20 preview of the chosen picture (a light profile is drawn
// as a top view of its light).
//
// Modes (the constructor's integer):
//   0 texture image       "ImageChooserTitle"             catalog "ZELRbaImageDocList"
//   1 shader image        "ShaderImageChooserTitle"       "ZELRshShaderImageDocList"
//   2 shader              "ShaderChooserTitle"            "ZELRshShaderDocList"
//   3 light profile       "LightProfileChooserTitle"      "ZELRshLightProfileDocList"
//   4 environment image   "EnvironmentImageChooserTitle"  "ZELRbaImageDocList"
//   any other: as mode 0. The titles come from the catalog "ZELRbaImageDocSelector".
// A document is accepted when its file's extension equals (exactly, case counts) one of
// the messages of the mode's extension catalog; mode 0 also refuses DDS files whose
// format code is 2 or more (BC2/BC3 and above). Mode 3 reads the file as an IES light
// profile; mode 2 leaves the preview alone for a file that is no picture.
//
// The text field shows the file's name (image), "LinkUnset" of "ZELRshError" (undefined:
// SetUndefinedImage, the reset button), "LinkUnresolved" (unresolved: a document whose
// file cannot be found) or nothing (none).
//
// SetImage judges the new document before it lets the old one go: a document without a
// file ("File Not Supported"), a refused extension or a picture that cannot be read
// ("File Format Not Supported") shows its message and leaves the selection, the text
// field and the preview exactly as they were, and sends nothing. The document already
// held may be given again. A light profile is held only while the document is an
// accepted light profile.
//
// Messages are blocking notify windows over the application's main window, with texts of
// "ZELRshError" (defaults in English); without an application frame none is shown.
//
// The chooser: the "..." button makes it (the platform's factory, this selector as its
// parent) unless one is open, which a second click brings to the front. Its OK takes the
// first selected document (in a new transaction "ZELRbaImageDocSelector") and sets it
// with a notification; only the chooser held is listened to, each answer once.
//
// Every reported change sends GetEditModifyNotification() to the father; a receiver may
// destroy the selector from it (the notification is the last thing a call does).
//
// Selectors are not copyable.
#include "ZELRbaDlgComponent_export.h"
#include "ZELDlgFrame.h"
#include "ZELString.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <memory>

class ZELDlgEditor;
class ZELDlgPushButton;
class ZELIPLMChooser;
class ZELIPLMDmtDocument;
class ZELNotification;
class ZELRbaImageDocSelectionCore;
class ZELRbaLightProfile;
class ZELRbaPushButton;

// Style bit of the caller's style word: no reset button.
constexpr ZELUInt64 ZELRbaImageDocSelectorNoReset = 0x800000;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaImageDocSelector : public ZELDlgFrame
{
public:
    ZELRbaImageDocSelector(ZELDialog* parent, const ZELString& name, int mode, ZELUInt64 style);
    ~ZELRbaImageDocSelector() override;
    ZELRbaImageDocSelector(const ZELRbaImageDocSelector&) = delete;
    ZELRbaImageDocSelector& operator=(const ZELRbaImageDocSelector&) = delete;

    // The document (null: none) and the notify flag.
    virtual void SetImage(ZELIPLMDmtDocument* document, int notify);
    // The document held, with a reference for the caller; null when none.
    virtual void GetImage(ZELIPLMDmtDocument*& document);
    virtual void SetUnresolvedImage(int notify);
    virtual void SetUndefinedImage(int notify);
    // The text field's text, whatever state it shows.
    virtual void GetImageName(ZELUnicodeString& name);
    virtual void SetVisibleTextWidth(int characters);
    virtual int GetVisibleTextWidth();
    // The text field, the reset button and the file button (with its grey veil).
    virtual void SetSensitivity(unsigned long state);
    virtual short IsSetSensitivity();

    ZELNotification* GetEditModifyNotification() const { return _editModifyNotification; }
    const char* GetResourceFilename(int level) const override;

    // The parts and the state, for panels and tests.
    ZELDlgEditor* GetEditor() const { return _editor; }
    ZELRbaPushButton* GetFileButton() const { return _fileButton; }
    ZELDlgPushButton* GetResetButton() const { return _resetButton; }
    int GetMode() const { return _mode; }
    ZELRbaLightProfile* GetLightProfile() const;
    // The chooser opened last (null before the first), still held by the selector.
    ZELIPLMChooser* GetChooser() const;

protected:
    // The field shows a file's name, not what it is for: assistive technology reads it
    // under the selector's title.
    void TitleChanged() override;

private:
    void FilenameBrowseCB(ZELCommand* sender, ZELNotification* notification, void* data);
    void ResetCB(ZELCommand* sender, ZELNotification* notification, void* data);
    void OnPLMChooserOK(ZELCommand* sender, ZELNotification* notification, void* data);
    void OnPLMChooserCancel(ZELCommand* sender, ZELNotification* notification, void* data);
    void InitExtensionList();
    // Path of the picture (empty: clear); returns 1 when the picture cannot be read and
    // no replacement is shown, 0 otherwise.
    int UpdatePreview(const ZELUnicodeString& path, float angle);
    unsigned char IsTextureCreationEnvSet();
    void ShowUnresolved();
    void Notify();

    ZELNotification* _editModifyNotification = nullptr;
    ZELUInt64 _style;
    ZELDlgEditor* _editor = nullptr;
    ZELRbaPushButton* _fileButton = nullptr;
    ZELDlgPushButton* _resetButton = nullptr;
    int _mode;
    // The document, the chooser, the filter and the light profile.
    std::unique_ptr<ZELRbaImageDocSelectionCore> _core;
};
