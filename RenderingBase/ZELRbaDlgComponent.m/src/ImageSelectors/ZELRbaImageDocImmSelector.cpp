#include "ZELRbaImageDocImmSelector.h"

#include "ZELAfrTransaction.h"
#include "ZELApplicationFrame.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELMsgCatalog.h"
#include "ZELRbaImageDocSelectionCore.h"
#include "ZELRbaImagePreview.h"
#include "ZELRbaTextureModifyNotification.h"
#include "ZELRecord.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlLineEditor.h"
#include "ZELVidLayGridConstraints.h"

ZEL_IMPLEMENT_META_CLASS(ZELRbaImageDocImmSelector, ZELVidLayGrid)

namespace {
constexpr const char* kCatalog = "ZELRbaImageDocSelector";
constexpr const char* kOpenIcon = "ZELRbaOpenFromDB.png";
// The widget's information picture of an SVG file when the caller gives no size.
constexpr int kDefaultSize = 72;
constexpr float kInitialDelay = 0.1f;
constexpr float kShortToLongDelay = 0.4f;

ZELUnicodeString Text(const char* key)
{
    return ZELMsgCatalog::BuildMessage(kCatalog, key, nullptr, 0, ZELUnicodeString(), nullptr);
}
} // namespace

ZELRbaImageDocImmSelector::ZELRbaImageDocImmSelector(ZELCommand* parent, const ZELString& name, int mode, int flags)
    : ZELVidLayGrid(parent, name), _notifyTarget(parent), _mode(mode), _flags(flags),
      _core(std::make_unique<ZELRbaImageDocSelectionCore>(ZELRbaImageDocSelectionCore::Kind::Widget, mode))
{
    if (parent)
        _notifyTargetAlive = parent->GetAliveToken();

    _editor = ZELVidCtlLineEditor::CreateEditor(this, "TextureEditor");
    if (_editor) {
        _editor->SetMinimumDimension(ZELMathPoint2Df(10.0f, 20.0f));
        // Read-only rather than disabled: the name can be selected and copied, and
        // enabling the row never lets the user type into it.
        _editor->SetReadOnlyFlag(1);
        _editor->SetVisibleFlag(1);
    }

    _resetButton = ZELVidCtlButton::CreateThumbnail(this, "TextureReset");
    if (_resetButton) {
        _resetButton->SetIconDimension(ZELMathPoint2Df(15.0f, 15.0f));
        _resetButton->SetIcon("I_RmaDisconnect.png");
        _resetButton->SetTooltip(Text("resetBtn.LongHelp"));
        _resetButton->SetLayoutWhenUnvisibleFlag(0);
        // Callables rather than member pointers: the command part of a widget is not its
        // first base.
        AddAnalyseNotificationCB(
            _resetButton, _resetButton->GetClickNotification(),
            [this](ZELCommand* sender, ZELNotification* notification, void* data) { ResetCB(sender, notification, data); },
            nullptr);
        if (_flags & ZELRbaImageDocImmSelectorNoReset)
            _resetButton->SetVisibleFlag(0);
    }

    _openButton = ZELVidCtlButton::CreateThumbnail(this, "TextureImage");
    if (_openButton) {
        _openButton->SetIconDimension(ZELMathPoint2Df(20.0f, 20.0f));
        _openButton->SetIcon(kOpenIcon);
        _openButton->SetTooltip(Text("openBtn.LongHelp"));
        AddAnalyseNotificationCB(
            _openButton, _openButton->GetClickNotification(),
            [this](ZELCommand* sender, ZELNotification* notification, void* data) {
                FilenameBrowseCB(sender, notification, data);
            },
            nullptr);
    }

    SetColumnWeight(1, 1.0f);
    SetColumnWeight(2, 0.0f);
    SetColumnWeight(3, 0.0f);
    if (_editor)
        SetConstraints(_editor, ZELVidLayGridConstraints(1, 0, 1, 1, 1, 1, 0, 0));
    if (_openButton)
        SetConstraints(_openButton, ZELVidLayGridConstraints(2, 0, 1, 1, 1, 1, 0, 0));
    if (_resetButton)
        SetConstraints(_resetButton, ZELVidLayGridConstraints(3, 0, 1, 1, 1, 1, 0, 0));

    _editModifyNotification = new ZELRbaTextureModifyNotification;
}

ZELRbaImageDocImmSelector::~ZELRbaImageDocImmSelector()
{
    _editModifyNotification->Release();
    _editModifyNotification = nullptr;
    _core->ReleaseChooser();
    _core.reset();
    _notifyTarget = nullptr;
    _editor = nullptr;
    _openButton = nullptr;
    _resetButton = nullptr;
}

ZELIPLMChooser* ZELRbaImageDocImmSelector::GetChooser() const
{
    return _core->GetChooser();
}

ZELRbaLightProfile* ZELRbaImageDocImmSelector::GetLightProfile() const
{
    return _core->GetLightProfile();
}

void ZELRbaImageDocImmSelector::Notify()
{
    const std::shared_ptr<bool> alive = _notifyTargetAlive.lock();
    if (_notifyTarget && alive && *alive)
        SendNotification(_notifyTarget, _editModifyNotification);
}

void ZELRbaImageDocImmSelector::SetText(const ZELUnicodeString& text)
{
    if (_editor)
        _editor->SetText(text);
}

void ZELRbaImageDocImmSelector::ShowOpenIcon()
{
    if (!_openButton)
        return;
    _openButton->SetIconPixelImage(nullptr);
    _openButton->SetIcon(kOpenIcon);
    _openButton->ResetTooltip();
    // The button's own help comes back with the open icon, as on a new selector.
    _openButton->SetTooltip(Text("openBtn.LongHelp"));
}

void ZELRbaImageDocImmSelector::ShowUnresolved()
{
    _core->DropLightProfile();
    SetText(ZELRbaImageDocSelectionCore::UnresolvedText());
    const ZELUnicodeString found = ZELRbaImageDocSelectionCore::BrokenLinkPicture();
    ZELListValZELUnicodeString none;
    if (!found.IsEmpty())
        UpdatePreviewButton(found, none, kDefaultSize, 0.0f);
}

void ZELRbaImageDocImmSelector::SetImage(ZELIPLMDmtDocument* document, int notify)
{
    ZELListValZELUnicodeString none;
    SetImage(document, none, kDefaultSize, notify);
}

void ZELRbaImageDocImmSelector::SetImage(ZELIPLMDmtDocument* document, ZELListValZELUnicodeString& list, int size,
                                         int notify)
{
    ZELListValZELUnicodeString none;
    if (!document) {
        _core->ReleaseDocument();
        _core->DropLightProfile();
        SetText(ZELUnicodeString());
        UpdatePreviewButton(ZELUnicodeString(), none, kDefaultSize, 0.0f);
        return;
    }
    // A receiver of the notification may destroy this selector; the caller may pass the
    // document it holds.
    ZELRef<ZELRbaImageDocImmSelector> self(this);
    ZELRef<ZELIPLMDmtDocument> keep(document);
    const ZELRbaImageDocSelectionCore::Candidate c = _core->Examine(document, false);
    if (c.path.IsEmpty() || c.result != 0) {
        _core->ReleaseDocument();
        ShowUnresolved();
        return;
    }
    if (c.accepted) {
        _core->Hold(document);
        SetText(c.name);
        if (_core->IsLightProfileMode()) {
            if (_core->ReadLightProfile(c.path))
                UpdatePreviewButton(c.path, none, kDefaultSize, 0.0f);
            else
                UpdatePreviewButton(ZELUnicodeString(), none, kDefaultSize, 0.0f);
        } else {
            _core->DropLightProfile();
            UpdatePreviewButton(c.path, list, size, 0.0f);
        }
    } else {
        ZELRbaImageDocSelectionCore::ShowFormatError();
        _core->ReleaseDocument();
        _core->DropLightProfile();
        SetText(ZELUnicodeString());
        UpdatePreviewButton(ZELUnicodeString(), none, kDefaultSize, 0.0f);
    }
    if (notify)
        Notify();
}

int ZELRbaImageDocImmSelector::UpdatePreviewButton(const ZELUnicodeString& path, ZELListValZELUnicodeString& list,
                                                   int size, float angle)
{
    if (path.IsEmpty()) {
        ShowOpenIcon();
        return 0;
    }
    ZELRbaImagePreview::Request request;
    request.path = path;
    request.fit = ZELRbaImagePreview::Fit::KeepAspect;
    request.lightProfile = _core->IsLightProfileMode() ? _core->GetLightProfile() : nullptr;
    request.angle = angle;
    request.list = list;
    request.size = size;
    request.withInfo = true;
    const ZELRbaImagePreview::Result preview = ZELRbaImagePreview::Build(request);
    if (preview.status == ZELRbaImagePreview::Status::Unreadable) {
        // No earlier picture stays on the button for a document it does not show.
        ShowOpenIcon();
        return _mode == ZELRbaImageDocSelectionCore::Shader ? 0 : 1;
    }
    if (!_openButton)
        return 0;
    if (preview.info.valid) {
        _openButton->SetTooltip(ZELUnicodeString());
        _openButton->SetTooltipShortHelp(preview.info.shortHelp);
        _openButton->SetTooltipTitle(preview.info.title);
        _openButton->SetTooltipLongHelp(preview.info.longHelp);
        _openButton->SetTooltipInitialDelay(kInitialDelay);
        _openButton->SetTooltipShortToLongDelay(kShortToLongDelay);
    }
    if (preview.picture) {
        _openButton->SetIcon("");
        _openButton->SetIconPixelImage(preview.picture.get());
    }
    return 0;
}

void ZELRbaImageDocImmSelector::GetImage(ZELIPLMDmtDocument*& document)
{
    _core->GetImage(document);
}

void ZELRbaImageDocImmSelector::GetImageName(ZELUnicodeString& name)
{
    name = _editor ? _editor->GetText() : ZELUnicodeString();
}

void ZELRbaImageDocImmSelector::SetUndefinedImage(int)
{
    _core->ReleaseDocument();
    _core->DropLightProfile();
    SetText(ZELRbaImageDocSelectionCore::UndefinedText());
}

void ZELRbaImageDocImmSelector::SetUnresolvedImage(int)
{
    _core->ReleaseDocument();
    ShowUnresolved();
}

void ZELRbaImageDocImmSelector::SetSensitivity(unsigned char sensitive)
{
    if (_editor)
        _editor->SetEnableFlag(sensitive);
    if (_resetButton)
        _resetButton->SetEnableFlag(sensitive);
    if (_openButton)
        _openButton->SetEnableFlag(sensitive);
}

unsigned char ZELRbaImageDocImmSelector::IsSetSensitivity()
{
    return _editor ? _editor->GetEnableFlag() : 0;
}

void ZELRbaImageDocImmSelector::ResetCB(ZELCommand*, ZELNotification*, void*)
{
    ZELRef<ZELRbaImageDocImmSelector> self(this);
    SetText(ZELUnicodeString());
    _core->ReleaseDocument();
    _core->DropLightProfile();
    ZELListValZELUnicodeString none;
    UpdatePreviewButton(ZELUnicodeString(), none, kDefaultSize, 0.0f);
    Notify();
}

void ZELRbaImageDocImmSelector::InitExtensionList()
{
    _core->InitExtensionList();
}

void ZELRbaImageDocImmSelector::FilenameBrowseCB(ZELCommand*, ZELNotification*, void*)
{
    ZELApplicationFrame* frame = ZELApplicationFrame::GetFrame();
    if (!frame || !frame->GetMainWindow())
        return;
    ZELRbaImageDocSelectionCore::ChooserSetup setup;
    setup.parent = frame->GetMainWindow();
    setup.chosenState = 0;
    if (_flags & ZELRbaImageDocImmSelectorNavigation) {
        const ZELRecord* record = ZELRecord::GetMain();
        setup.navigation = !record || !(record->IsCapture() || record->IsReplay());
    }
    _core->OpenChooser(
        this, setup, [this](ZELCommand* sender) { OnPLMChooserOK(sender, nullptr, nullptr); },
        [this](ZELCommand* sender) { OnPLMChooserCancel(sender, nullptr, nullptr); });
}

void ZELRbaImageDocImmSelector::OnPLMChooserOK(ZELCommand* sender, ZELNotification*, void*)
{
    if (!_core->IsCurrentChooser(sender))
        return;
    ZELRef<ZELIPLMDmtDocument> chosen = ZELRef<ZELIPLMDmtDocument>::Adopt(_core->TakeChosenDocument());
    if (!chosen)
        return;
    int identifier = 0;
    ZELAfrNewTransaction("ZELRbaImageDocImmSelector", identifier);
    ZELListValZELUnicodeString none;
    SetImage(chosen.get(), none, kDefaultSize, 1);
}

void ZELRbaImageDocImmSelector::OnPLMChooserCancel(ZELCommand*, ZELNotification*, void*) {}
