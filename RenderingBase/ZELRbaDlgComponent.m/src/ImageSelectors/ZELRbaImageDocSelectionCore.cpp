#include "ZELRbaImageDocSelectionCore.h"

#include "PLMPSISessionHelpers.h"
#include "ZELApplicationFrame.h"
#include "ZELCkeGlobalFunctions.h"
#include "ZELCommand.h"
#include "ZELDlgDialog.h"
#include "ZELFrmNotify.h"
#include "ZELIAdpEnvironment.h"
#include "ZELICkeParm.h"
#include "ZELICkeVolatileFactory.h"
#include "ZELIPLMChooser.h"
#include "ZELIPLMChooserFactory.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELMsgCatalog.h"
#include "ZELPLMDocumentTypes.h"
#include "ZELPLMNavigationOpenParameters.h"
#include "ZELPLMUIBasicServices.h"
#include "ZELRbaImageServices.h"
#include "ZELRbaLightProfile.h"

#include <algorithm>

namespace {

constexpr const char* kErrorCatalog = "ZELRshError";
constexpr const char* kSelectorCatalog = "ZELRbaImageDocSelector";
// The state filter's choices: resolved documents, every document, unresolved ones.
const std::vector<int> kStateChoices = {0, -1, 1};
// What the widget's navigation open parameters ask of the chooser (the platform's word).
constexpr unsigned int kNavigationValue = 0x2CC;
// Style of the notify windows: error sign and an OK button.
constexpr ZELUInt64 kNotifyStyle = 0x10000200;

ZELUnicodeString Message(const char* catalog, const char* key, const ZELUnicodeString& fallback)
{
    ZELUnicodeString text = ZELMsgCatalog::BuildMessage(catalog, key, nullptr, 0, ZELUnicodeString(), nullptr);
    return text.IsEmpty() ? fallback : text;
}

} // namespace

ZELRbaImageDocSelectionCore::ZELRbaImageDocSelectionCore(Kind kind, int mode) : _kind(kind), _mode(mode) {}

ZELRbaImageDocSelectionCore::~ZELRbaImageDocSelectionCore()
{
    ReleaseDocument();
    DropLightProfile();
    for (ZELICkeParm* p : _extensions)
        p->Release();
    _extensions.clear();
    ReleaseChooser();
}

const char* ZELRbaImageDocSelectionCore::GetExtensionCatalog() const
{
    switch (_mode) {
    case ShaderImage: return "ZELRshShaderImageDocList";
    case Shader: return "ZELRshShaderDocList";
    case LightProfile: return "ZELRshLightProfileDocList";
    case TextureImage:
    case EnvironmentImage: return "ZELRbaImageDocList";
    default: return _kind == Kind::Widget ? "ZELRbaSimpleImageDocList" : "ZELRbaImageDocList";
    }
}

ZELUnicodeString ZELRbaImageDocSelectionCore::GetChooserTitle() const
{
    switch (_mode) {
    case ShaderImage: return Message(kSelectorCatalog, "ShaderImageChooserTitle", "Shader Texture Chooser");
    case Shader: return Message(kSelectorCatalog, "ShaderChooserTitle", "Shader Chooser");
    case LightProfile: return Message(kSelectorCatalog, "LightProfileChooserTitle", "Light Profile Chooser");
    case EnvironmentImage:
        return Message(kSelectorCatalog, "EnvironmentImageChooserTitle", "Environment Image Chooser");
    default: return Message(kSelectorCatalog, "ImageChooserTitle", "Texture Image Chooser");
    }
}

ZELRbaImageDocSelectionCore::Candidate ZELRbaImageDocSelectionCore::Examine(ZELIPLMDmtDocument* document,
                                                                            bool refuseCompressedDDS) const
{
    Candidate c;
    c.result = ZELRbaImageServices::GetProjectionPath(document, c.path);
    if (c.path.IsEmpty())
        return c;
    ZELRbaImageServices::SplitPath(c.path, c.name, c.extension);
    c.accepted = IsAcceptedExtension(c.extension);
    if (c.accepted && refuseCompressedDDS && c.extension == "dds" &&
        ZELRbaImageServices::CheckDDSFormat(c.path) >= ZELRbaDDSBC2BC3)
        c.accepted = false;
    return c;
}

std::vector<ZELUnicodeString> ZELRbaImageDocSelectionCore::ListedExtensions() const
{
    ZELMsgCatalog catalog;
    catalog.LoadMsgCatalog(GetExtensionCatalog());
    std::vector<ZELString> keys;
    catalog.GetCatalogKeys(keys);
    std::vector<ZELUnicodeString> extensions;
    for (const ZELString& key : keys) {
        ZELUnicodeString text = catalog.GetCatalogMsg(key).BuildMessage();
        if (!text.IsEmpty())
            extensions.push_back(std::move(text));
    }
    return extensions;
}

bool ZELRbaImageDocSelectionCore::IsAcceptedExtension(const ZELUnicodeString& extension) const
{
    const std::vector<ZELUnicodeString> listed = ListedExtensions();
    return std::find(listed.begin(), listed.end(), extension) != listed.end();
}

void ZELRbaImageDocSelectionCore::Hold(ZELIPLMDmtDocument* document)
{
    if (document)
        document->AddRef();
    ZELIPLMDmtDocument* old = _document;
    _document = document;
    if (old)
        old->Release();
}

void ZELRbaImageDocSelectionCore::GetImage(ZELIPLMDmtDocument*& document) const
{
    document = _document;
    if (document)
        document->AddRef();
}

bool ZELRbaImageDocSelectionCore::ReadLightProfile(const ZELUnicodeString& path)
{
    auto* profile = new ZELRbaLightProfile();
    if (FAILED(profile->ReadIESFile(path))) {
        profile->Release();
        DropLightProfile();
        return false;
    }
    DropLightProfile();
    _lightProfile = profile;
    return true;
}

void ZELRbaImageDocSelectionCore::DropLightProfile()
{
    if (ZELRbaLightProfile* p = _lightProfile) {
        _lightProfile = nullptr;
        p->Release();
    }
}

ZELUnicodeString ZELRbaImageDocSelectionCore::UndefinedText()
{
    return ZELMsgCatalog::BuildMessage(kErrorCatalog, "LinkUnset", nullptr, 0, ZELUnicodeString(), nullptr);
}

ZELUnicodeString ZELRbaImageDocSelectionCore::UnresolvedText()
{
    return ZELMsgCatalog::BuildMessage(kErrorCatalog, "LinkUnresolved", nullptr, 0, ZELUnicodeString(), nullptr);
}

void ZELRbaImageDocSelectionCore::ShowMessage(const char* key, const char* defaultMessage, const char* titleKey,
                                              const ZELUnicodeString& defaultTitle)
{
    ZELApplicationFrame* frame = ZELApplicationFrame::GetFrame();
    if (!frame || !frame->GetMainWindow())
        return;
    auto* notify = new ZELFrmNotify(frame->GetMainWindow(), "errNotify", kNotifyStyle);
    notify->DisplayBlocked(Message(kErrorCatalog, key, defaultMessage), Message(kErrorCatalog, titleKey, defaultTitle));
    notify->RequestDelayedDestruction();
}

void ZELRbaImageDocSelectionCore::ShowEnvironmentMissing() const
{
    ZELUnicodeString title;
    if (_mode == LightProfile)
        title = "Light Profile Error";
    else if (_mode <= EnvironmentImage)
        title = "Texture Error";
    ShowMessage("EnvNotDef", "No Creation Preference Set", "ErrorStr", title);
}

void ZELRbaImageDocSelectionCore::ShowOffline()
{
    ShowMessage("OfflineError", "Connection to Dovrane unavailable. Operation cannot be performed.", "WarningStr",
                "Warning");
}

void ZELRbaImageDocSelectionCore::ShowFormatError()
{
    ShowMessage("ImageFormatError", "File Format Not Supported", "ErrorStr", "Texture Error");
}

void ZELRbaImageDocSelectionCore::ShowImageError()
{
    ShowMessage("ImageError", "File Not Supported", "ErrorStr", "Texture Error");
}

ZELUnicodeString ZELRbaImageDocSelectionCore::BrokenLinkPicture()
{
    ZELUnicodeString found;
    if (ZELRbaImageServices::FindImageInPaths(1, "I_BrokenDocumentLink.bmp", found, nullptr) < 0)
        return ZELUnicodeString();
    return found;
}

bool ZELRbaImageDocSelectionCore::IsTextureCreationEnvSet()
{
    PLMPSISessionHelpers* session = GetSessionHelpers();
    if (!session)
        return false;
    ZELIAdpEnvironment* environment = nullptr;
    if (FAILED(session->GetCurrentEnvironment(&environment)) || !environment)
        return false;
    environment->Release();
    return true;
}

void ZELRbaImageDocSelectionCore::InitExtensionList()
{
    if (!_extensions.empty())
        return;
    ZELCkeGlobalFunctions::InitializeLiteralsEnvironment();
    ZELICkeVolatileFactory* factory = ZELCkeGlobalFunctions::GetVolatileFactory();
    if (!factory)
        return;
    for (const ZELUnicodeString& text : ListedExtensions()) {
        ZELICkeParm* made = factory->CreateString("V_PrimaryMimetype", text);
        if (!made)
            continue;
        made->SetSetting(ZELCkeParmFilterValue);
        if (ZELICkeParm* parameter = ZELICkeParm::QueryFrom(made))
            _extensions.push_back(parameter); // the query's reference is the one held
        made->Release();
    }
}

bool ZELRbaImageDocSelectionCore::IsCurrentChooser(ZELCommand* sender) const
{
    return _chooser && sender && static_cast<ZELCommand*>(_chooser->GetDialog()) == sender;
}

void ZELRbaImageDocSelectionCore::ReleaseChooser()
{
    if (_listener && _registeredDialog)
        _listener->RemoveAllAnalyseNotificationCB(_registeredDialog);
    _registeredDialog = nullptr;
    if (ZELIPLMChooser* c = _chooser) {
        _chooser = nullptr;
        if (ZELDlgDialog* dialog = c->GetDialog(); dialog && dialog->GetFather() == _listener)
            dialog->SetFather(nullptr);
        c->Release();
    }
    _listener = nullptr;
}

bool ZELRbaImageDocSelectionCore::OpenChooser(ZELCommand* listener, const ChooserSetup& setup, Answer onOK,
                                              Answer onCancel)
{
    // A chooser still on screen is brought to the front rather than replaced: the user
    // clicked again while it was open.
    if (_chooser && _chooser->GetDialog() && _chooser->GetDialog()->IsShown()) {
        _chooser->Display(2);
        return true;
    }

    ZELIPLMChooserFactory* factory = nullptr;
    if (SUCCEEDED(ZELPLMUIBasicServices::GetPLMChooserFactory(factory)) && factory) {
        ReleaseChooser();
        ZELIPLMChooser* made = nullptr;
        factory->CreateChooser(setup.parent, "ImageChooserTitle", made);
        factory->Release();
        _chooser = made;
    }
    if (!_chooser || !_chooser->GetDialog())
        return false;

    _chooser->SetTitle(GetChooserTitle());
    ZELPLMDocumentTypes::OfferOn(*_chooser);

    if (setup.navigation) {
        ZELPLMNavigationOpenParameters* parameters = ZELPLMNavigationOpenParameters::CreateDefault();
        parameters->SetValue(kNavigationValue);
        _chooser->SetNavigationOpenParameters(parameters);
        parameters->Release();
    } else {
        InitExtensionList();
        if (!_extensions.empty())
            _chooser->SetAttributeFilter(_extensions);
        _chooser->SetIntegerList(kStateChoices, setup.chosenState);
    }

    ZELDlgDialog* dialog = _chooser->GetDialog();
    dialog->SetFather(listener);
    // Once per chooser window: a chooser shown again (no factory) keeps its registrations.
    if (_registeredDialog != dialog) {
        if (_listener && _registeredDialog)
            _listener->RemoveAllAnalyseNotificationCB(_registeredDialog);
        _listener = listener;
        _registeredDialog = dialog;
        if (ZELNotification* ok = _chooser->GetOKNotification())
            listener->AddAnalyseNotificationCB(
                dialog, ok, [onOK](ZELCommand* sender, ZELNotification*, void*) { onOK(sender); }, nullptr);
        if (ZELNotification* cancel = _chooser->GetCancelNotification())
            listener->AddAnalyseNotificationCB(
                dialog, cancel, [onCancel](ZELCommand* sender, ZELNotification*, void*) { onCancel(sender); }, nullptr);
    }
    _chooser->Display(2);
    return true;
}

ZELIPLMDmtDocument* ZELRbaImageDocSelectionCore::TakeChosenDocument() const
{
    if (!_chooser)
        return nullptr;
    std::vector<ZELBaseUnknown*> selected;
    _chooser->GetSelectedObjects(selected);
    ZELIPLMDmtDocument* document = nullptr;
    if (!selected.empty() && selected.front())
        if (auto* d = dynamic_cast<ZELIPLMDmtDocument*>(selected.front())) {
            d->AddRef();
            document = d;
        }
    for (ZELBaseUnknown* object : selected)
        if (object)
            object->Release();
    return document;
}
