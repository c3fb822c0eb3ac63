/*
 * Drives a dialog row that shows the chosen image document: a read-only text field, an optional
 * reset button and a "..." button carrying a small preview. A document arrives through SetImage,
 * from a caller or from the chooser that the "..." button opens, and the core examines it before
 * the held document, the text or the preview is touched. The core holds the document, the light
 * profile and the chooser, while this class keeps the widgets in step with them. Changes are
 * reported to the father through one notification object that is reused for the selector's whole
 * life.
 */
#include "ZELRbaImageDocSelector.h"

#include "ZEL2DImagePixelRep.h"
#include "ZELAfrTransaction.h"
#include "ZELDlgEditModifyNotification.h"
#include "ZELDlgEditor.h"
#include "ZELDlgLabel.h"
#include "ZELDlgLayout.h"
#include "ZELDlgPushButton.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELOmyOnlineOfflineSwitch.h"
#include "ZELRbaImageDocSelectionCore.h"
#include "ZELRbaImagePreview.h"
#include "ZELRbaPushButton.h"

namespace {
constexpr int kFileButtonSide = 24;
// Grid justifications of the row: the label and text field fill their cells, the
// buttons keep their size.
constexpr unsigned long kFill = 0x5e;
constexpr unsigned long kReset = 0x5c;
constexpr unsigned long kFile = 0x44;

// The preview as the file button's background, at (1, 1) inside its bevel. An unreadable
// picture, or a reduction that failed, leaves the background as it was; a missing
// "Format_not_supported.jpg" removes it.
void LayPreview(ZELRbaPushButton& button, const ZELRbaImagePreview::Result& preview)
{
    if (preview.status == ZELRbaImagePreview::Status::Unreadable)
        return;
    if (preview.picture) {
        auto* rep = new ZEL2DImagePixelRep(ZELMathPoint2Df(1.0f, 1.0f), preview.picture.get(), 0, 0, 0, 0);
        rep->SetControllerId(nullptr);
        button.SetBackgroundRep(rep, 1);
    } else if (preview.status == ZELRbaImagePreview::Status::FormatNotSupported) {
        button.SetBackgroundRep(nullptr, 1);
    }
}
} // namespace

ZELRbaImageDocSelector::ZELRbaImageDocSelector(ZELDialog* parent, const ZELString& name, int mode, ZELUInt64 style)
    : ZELDlgFrame(parent, name, style | ZELDlgFraGrid), _style(style & ZELRbaImageDocSelectorNoReset), _mode(mode),
      _core(std::make_unique<ZELRbaImageDocSelectionCore>(ZELRbaImageDocSelectionCore::Kind::Frame, mode))
{
    auto* label = new ZELDlgLabel(this, "tabLabel", 0x100000);
    label->SetTitle(" ");
    _editor = new ZELDlgEditor(this, "editor", ZELDlgEdtReadOnly);
    _editor->SetAccessibleName(GetTitle());
    // The reset button is made only without the NoReset style bit, so the grid layout and
    // SetSensitivity test its pointer before using it.
    if (!(_style & ZELRbaImageDocSelectorNoReset)) {
        _resetButton = new ZELDlgPushButton(this, "resetBtn", 0);
        AddAnalyseNotificationCB(_resetButton, _resetButton->GetPushBActivateNotification(),
                                 &ZELRbaImageDocSelector::ResetCB, nullptr);
    }
    _fileButton = new ZELRbaPushButton(this, "filePushButton", kFileButtonSide, kFileButtonSide, 0);
    _fileButton->SetLabel("...");
    AddAnalyseNotificationCB(_fileButton, _fileButton->GetPushBActivateNotification(),
                             &ZELRbaImageDocSelector::FilenameBrowseCB, nullptr);

    // A light profile's name gets two columns; the buttons follow it.
    const bool profile = mode == ZELRbaImageDocSelectionCore::LightProfile;
    SetGridColumnResizable(1, 1);
    if (profile)
        SetGridColumnResizable(2, 1);
    label->SetGridConstraints(0, 0, 1, 1, kFill);
    _editor->SetGridConstraints(0, 1, profile ? 2 : 1, 1, kFill);
    // With a light profile the text takes columns 1 and 2, reset 3 and browse 4; otherwise the
    // text takes 1, reset 2 and browse 3. Without a reset button the column is not advanced, and
    // the browse button moves into the free place.
    int column = profile ? 3 : 2;
    if (_resetButton)
        _resetButton->SetGridConstraints(0, column++, 1, 1, kReset);
    _fileButton->SetGridConstraints(0, column, 1, 1, kFile);

    _editModifyNotification = new ZELDlgEditModifyNotification;
}

ZELRbaImageDocSelector::~ZELRbaImageDocSelector()
{
    // Gives up the reference the constructor got from new. The widget pointers below are only
    // cleared, not deleted here.
    _editModifyNotification->Release();
    _editModifyNotification = nullptr;
    _editor = nullptr;
    _fileButton = nullptr;
    _resetButton = nullptr;
    // The chooser's registrations on this frame go while it is still whole.
    _core->ReleaseChooser();
    _core.reset();
}

// Level 0 names this class; higher levels are passed on one lower, so level 1 asks ZELDlgFrame for
// its own level 0.
const char* ZELRbaImageDocSelector::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELRbaImageDocSelector" : ZELDlgFrame::GetResourceFilename(level - 1);
}

ZELIPLMChooser* ZELRbaImageDocSelector::GetChooser() const
{
    return _core->GetChooser();
}

ZELRbaLightProfile* ZELRbaImageDocSelector::GetLightProfile() const
{
    return _core->GetLightProfile();
}

void ZELRbaImageDocSelector::Notify()
{
    // Last in every call: the receiver may destroy this selector.
    SendNotification(GetFather(), _editModifyNotification);
}

// Callers release the document first. The profile is dropped before UpdatePreview runs, since a
// profile still held would be drawn in place of the broken link picture. When that picture is not
// found, the button keeps its background.
void ZELRbaImageDocSelector::ShowUnresolved()
{
    _core->DropLightProfile();
    _editor->SetText(ZELRbaImageDocSelectionCore::UnresolvedText(), 0);
    const ZELUnicodeString found = ZELRbaImageDocSelectionCore::BrokenLinkPicture();
    if (!found.IsEmpty())
        UpdatePreview(found, 0.0f);
}

void ZELRbaImageDocSelector::TitleChanged()
{
    ZELDlgFrame::TitleChanged();
    // The accessible name was copied from the title in the constructor, so it has to be copied
    // again whenever the title changes.
    if (_editor)
        _editor->SetAccessibleName(GetTitle());
}

// A null document clears the selection. Otherwise the paths that show an error message return with
// the old selection untouched and send nothing, even when notify is set; the paths that change the
// selection notify as their last step.
void ZELRbaImageDocSelector::SetImage(ZELIPLMDmtDocument* document, int notify)
{
    if (!document) {
        _core->ReleaseDocument();
        _core->DropLightProfile();
        _editor->SetText(ZELUnicodeString(), 0);
        UpdatePreview(ZELUnicodeString(), 0.0f);
        if (notify)
            Notify();
        return;
    }
    // Held for the whole call: the caller may pass the document this selector holds.
    ZELRef<ZELIPLMDmtDocument> keep(document);
    const ZELRbaImageDocSelectionCore::Candidate c =
        _core->Examine(document, _mode == ZELRbaImageDocSelectionCore::TextureImage);

    if (c.path.IsEmpty()) {
        // An empty path has two outcomes: result -1 reports an image error and keeps the
        // selection, while any other result replaces the selection with the unresolved state.
        if (c.result == -1) {
            ZELRbaImageDocSelectionCore::ShowImageError();
            return;
        }
        _core->ReleaseDocument();
        ShowUnresolved();
        if (notify)
            Notify();
        return;
    }
    if (!c.accepted) {
        ZELRbaImageDocSelectionCore::ShowFormatError();
        return;
    }

    if (_core->IsLightProfileMode()) {
        // A profile that cannot be read keeps the document and its name, without preview.
        _core->Hold(document);
        _editor->SetText(c.name, 0);
        // ReadLightProfile runs before UpdatePreview, which then takes the new profile from the
        // core. When reading fails, the empty path makes UpdatePreview remove the background.
        UpdatePreview(_core->ReadLightProfile(c.path) ? c.path : ZELUnicodeString(), 0.0f);
        if (notify)
            Notify();
        return;
    }

    // The preview is made before anything changes, so a picture that cannot be read
    // leaves the selection as it was.
    ZELRbaImagePreview::Request request;
    request.path = c.path;
    const ZELRbaImagePreview::Result preview = ZELRbaImagePreview::Build(request);
    // Shader mode accepts a document without a readable picture: it is held and named, and
    // LayPreview does nothing.
    if (preview.status == ZELRbaImagePreview::Status::Unreadable && _mode != ZELRbaImageDocSelectionCore::Shader) {
        ZELRbaImageDocSelectionCore::ShowFormatError();
        return;
    }
    _core->DropLightProfile();
    _core->Hold(document);
    _editor->SetText(c.name, 0);
    LayPreview(*_fileButton, preview);
    if (notify)
        Notify();
}

// Changes only the button's background, not the document or the text. Returns 1 when the file
// gives no picture outside Shader mode and 0 in the other cases, including an empty path, which
// removes the background. The angle matters only while a light profile is held.
int ZELRbaImageDocSelector::UpdatePreview(const ZELUnicodeString& path, float angle)
{
    if (path.IsEmpty()) {
        _fileButton->SetBackgroundRep(nullptr, 1);
        return 0;
    }
    ZELRbaImagePreview::Request request;
    request.path = path;
    request.angle = angle;
    request.lightProfile = _core->IsLightProfileMode() ? _core->GetLightProfile() : nullptr;
    const ZELRbaImagePreview::Result preview = ZELRbaImagePreview::Build(request);
    if (preview.status == ZELRbaImagePreview::Status::Unreadable)
        return _mode == ZELRbaImageDocSelectionCore::Shader ? 0 : 1;
    LayPreview(*_fileButton, preview);
    return 0;
}

void ZELRbaImageDocSelector::GetImage(ZELIPLMDmtDocument*& document)
{
    _core->GetImage(document);
}

void ZELRbaImageDocSelector::SetUnresolvedImage(int notify)
{
    _core->ReleaseDocument();
    ShowUnresolved();
    if (notify)
        Notify();
}

// The preview is not touched here; ResetCB removes it in a separate step.
void ZELRbaImageDocSelector::SetUndefinedImage(int notify)
{
    _core->ReleaseDocument();
    _core->DropLightProfile();
    _editor->SetText(ZELRbaImageDocSelectionCore::UndefinedText(), 0);
    if (notify)
        Notify();
}

// Gives whatever the field shows, which can be the unresolved or undefined wording instead of a
// document's name.
void ZELRbaImageDocSelector::GetImageName(ZELUnicodeString& name)
{
    name = _editor->GetText();
}

void ZELRbaImageDocSelector::SetVisibleTextWidth(int characters)
{
    _editor->SetVisibleTextWidth(characters);
}

int ZELRbaImageDocSelector::GetVisibleTextWidth()
{
    return _editor->GetVisibleTextWidth();
}

void ZELRbaImageDocSelector::SetSensitivity(unsigned long state)
{
    _editor->SetSensitivity(state);
    if (_resetButton)
        _resetButton->SetSensitivity(state);
    _fileButton->SetSensitivity(state);
}

// The editor answers for the row, because SetSensitivity gives the buttons the same state.
short ZELRbaImageDocSelector::IsSetSensitivity()
{
    return _editor->IsSetSensitivity();
}

void ZELRbaImageDocSelector::ResetCB(ZELCommand*, ZELNotification*, void*)
{
    if (ZELOmyOnlineOfflineSwitch::IsOffline()) {
        ZELRbaImageDocSelectionCore::ShowOffline();
        return;
    }
    // Passes 0 to hold back the notification until the preview is cleared as well, so the receiver
    // sees the finished state and Notify stays the last call.
    SetUndefinedImage(0);
    UpdatePreview(ZELUnicodeString(), 0.0f);
    Notify();
}

unsigned char ZELRbaImageDocSelector::IsTextureCreationEnvSet()
{
    return ZELRbaImageDocSelectionCore::IsTextureCreationEnvSet() ? 1 : 0;
}

void ZELRbaImageDocSelector::InitExtensionList()
{
    _core->InitExtensionList();
}

void ZELRbaImageDocSelector::FilenameBrowseCB(ZELCommand*, ZELNotification*, void*)
{
    if (!IsTextureCreationEnvSet()) {
        _core->ShowEnvironmentMissing();
        return;
    }
    if (ZELOmyOnlineOfflineSwitch::IsOffline()) {
        ZELRbaImageDocSelectionCore::ShowOffline();
        return;
    }
    ZELRbaImageDocSelectionCore::ChooserSetup setup;
    setup.parent = this;
    setup.chosenState = -1;
    // Both callbacks capture this, so they must not outlive the selector; the destructor releases
    // the chooser for that reason.
    _core->OpenChooser(
        this, setup, [this](ZELCommand* sender) { OnPLMChooserOK(sender, nullptr, nullptr); },
        [this](ZELCommand* sender) { OnPLMChooserCancel(sender, nullptr, nullptr); });
}

void ZELRbaImageDocSelector::OnPLMChooserOK(ZELCommand* sender, ZELNotification*, void*)
{
    // An OK from a chooser that is not the core's current one is ignored. Without a chosen
    // document the selection also stays as it is.
    if (!_core->IsCurrentChooser(sender))
        return;
    ZELIPLMDmtDocument* document = _core->TakeChosenDocument();
    if (!document)
        return;
    int identifier = 0;
    ZELAfrNewTransaction("ZELRbaImageDocSelector", identifier);
    // The document is released after SetImage, which may end with a receiver destroying
    // this selector: nothing of it is used after the call.
    ZELRef<ZELIPLMDmtDocument> chosen = ZELRef<ZELIPLMDmtDocument>::Adopt(document);
    SetImage(chosen.get(), 1);
}

// Nothing to undo: opening the chooser leaves the selection alone, and only OnPLMChooserOK changes
// it.
void ZELRbaImageDocSelector::OnPLMChooserCancel(ZELCommand*, ZELNotification*, void*) {}
