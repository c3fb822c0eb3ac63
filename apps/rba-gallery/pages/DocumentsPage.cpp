// The product-data store of the session, as the image selectors will see it: the store
// that rba-pdm made (ZELPLMStore names its folder), its documents, and the chooser opened
// on it. The chosen document is read back through the image services: a light profile
// shows its lumens, a DDS texture its format code, a picture its size.
#include "GalleryPage.h"
#include "GalleryRows.h"

#include "PLMPSISessionHelpers.h"
#include "ZELDlgDialog.h"
#include "ZELDlgEditor.h"
#include "ZELDlgFrame.h"
#include "ZELDlgPushButton.h"
#include "ZELIAdpEnvironment.h"
#include "ZELIPLMChooserFactory.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELPLMChooser.h"
#include "ZELPLMDocumentStore.h"
#include "ZELPLMDocumentTypes.h"
#include "ZELPLMUIBasicServices.h"
#include "ZELPixelImage.h"
#include "ZELRbaImageServices.h"
#include "ZELRbaLightProfile.h"
#include "ZELRbaThumbnailCache.h"

#include <QLabel>
#include <QLayout>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr unsigned long kFill = ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP;
constexpr int PictureWidth = 400;
constexpr int PictureHeight = 330;

class DocumentsPage : public GalleryPage
{
public:
    ~DocumentsPage() override
    {
        if (_chooser)
            _chooser->Release();
    }

    std::string Title() const override { return "Documents"; }
    std::string FileName() const override { return "documents"; }
    int Order() const override { return 80; }

    void Build(ZELDialog* root) override
    {
        _root = root;
        // The chooser shares the icon list's thumbnail cache for picture files; light
        // profiles and SVG drawings are drawn by the chooser's own default.
        ZELPLMUIBasicServices::SetThumbnailProvider([](const std::string& path) -> ZELPixelImage* {
            ZELUnicodeString name, extension;
            ZELRbaImageServices::SplitPath(ZELUnicodeString(path), name, extension);
            std::string ext = extension.ConvertToUtf8();
            for (char& c : ext)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ext == "ies" || ext == "svg")
                return ZELPLMUIBasicServices::CreateDefaultThumbnail(path);
            return ZELRbaThumbnailCache::Get().GetThumbnail(ZELString(path));
        });
        GalleryRows rows(root, "documentStore", "Document store", 0, kFill);
        ZELDlgFrame* frame = rows.Frame();
        auto editor = [&](const char* name, const char* caption) {
            auto* e = new ZELDlgEditor(frame, name, ZELDlgEdtReadOnly);
            rows.Add(caption, e, ZELGRID_LEFT | ZELGRID_RIGHT);
            return e;
        };
        _storeText = editor("store", "Store");
        _countText = editor("documents", "Documents");
        _open = new ZELDlgPushButton(frame, "chooseButton", 0);
        _open->SetTitle("Choose a document...");
        rows.Add("Chooser", _open);
        _chosenText = editor("chosen", "Chosen");
        _detailText = editor("details", "Read back");
        ZELDlgFrame* holder = rows.AddHolder("Chooser as opened", ZELGRID_LEFT);
        _picture = new QLabel(holder->GetView());
        _picture->setObjectName("chooserPicture");
        // The room of the picture is kept from the start: the frame is laid out before
        // the demo opens the chooser.
        _picture->setFixedSize(PictureWidth, PictureHeight);
        if (QLayout* layout = holder->GetView()->layout())
            layout->addWidget(_picture);

        // The rows' frame hears the button and the chooser (the button's and the chooser
        // window's father); the rest goes on to the log.
        _frame = frame;
        frame->AddAnalyseNotificationCB(_open, _open->GetPushBActivateNotification(),
                                        [this](ZELCommand*, ZELNotification*, void*) { Choose(); });
        ShowStore();
    }

    void Demo() override
    {
        if (!_open->SimulateUserPress() || !_chooser)
            return;
        _chooser->SelectByName("luminaire-1");
        if (ZELDlgDialog* d = _chooser->GetDialog()) {
            // The first paint asks for the thumbnails of the rows it shows; read them, as
            // the event loop would, and paint again.
            (void)d->GetView()->grab();
            _chooser->LoadPendingThumbnails();
            _picture->setPixmap(d->GetView()->grab().scaled(PictureWidth, PictureHeight, Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation));
        }
        _chooser->PressOK();
    }

private:
    void ShowStore()
    {
        ZELIAdpEnvironment* env = nullptr;
        if (FAILED(GetSessionHelpers()->GetCurrentEnvironment(&env))) {
            _storeText->SetText("none: make one with rba-pdm init DIR and import, then set ZELPLMStore=DIR");
            return;
        }
        _storeText->SetText(env->GetStoreRoot());
        ZELPLMDocumentStore* store = nullptr;
        std::string error;
        if (FAILED(env->GetStore(&store, error))) {
            _countText->SetText("cannot be opened (working offline): " + error);
            env->Release();
            return;
        }
        std::vector<ZELPLMDocumentRecord> all;
        store->ListDocuments({}, all, error);
        std::map<std::string, int> byType;
        for (const auto& r : all)
            ++byType[ZELPLMDocumentTypeName(r.type)];
        std::string text = std::to_string(all.size()) + ":";
        for (const auto& [type, n] : byType)
            text += " " + std::to_string(n) + " " + type;
        _countText->SetText(text);
        store->Release();
        env->Release();
    }

    // As the image selectors do it: the platform's factory, the title, the types, the
    // integer list, the window's father, OK and Cancel, and the display.
    void Choose()
    {
        ZELIPLMChooserFactory* factory = nullptr;
        if (FAILED(ZELPLMUIBasicServices::GetPLMChooserFactory(factory)))
            return;
        if (_chooser) {
            // The last window's registration goes with it: a new window may come at its address.
            if (ZELDlgDialog* old = _chooser->GetDialog())
                _frame->RemoveAllAnalyseNotificationCB(old);
            _chooser->Release();
        }
        ZELIPLMChooser* made = nullptr;
        factory->CreateChooser(_root, "ImageChooserTitle", made);
        factory->Release();
        _chooser = static_cast<ZELPLMChooser*>(made);
        if (!_chooser)
            return;
        _chooser->SetTitle("Document Chooser");
        ZELPLMDocumentTypes::OfferOn(*_chooser);
        _chooser->SetIntegerList({0, -1, 1}, -1);
        _chooser->SetViewMode(ZELPLMChooser::ViewMode::Grid);
        ZELDlgDialog* dialog = _chooser->GetDialog();
        dialog->SetFather(_frame);
        _frame->AddAnalyseNotificationCB(dialog, _chooser->GetOKNotification(),
                                         [this](ZELCommand*, ZELNotification*, void*) { Chosen(); });
        _chooser->Display(2);
    }

    void Chosen()
    {
        std::vector<ZELBaseUnknown*> selected;
        _chooser->GetSelectedObjects(selected);
        auto* doc = selected.empty() ? nullptr : dynamic_cast<ZELIPLMDmtDocument*>(selected.front());
        if (doc) {
            ZELUnicodeString path;
            const int state = ZELRbaImageServices::GetProjectionPath(doc, path);
            _chosenText->SetText(doc->GetDocumentName().ConvertToUtf8() + " (" +
                                 ZELPLMDocumentTypeName(doc->GetDocumentType()) + ", " +
                                 (state == 0 ? "resolved" : state == 1 ? "unresolved" : "no file") + ")");
            _detailText->SetText(ReadBack(doc, path));
        }
        for (ZELBaseUnknown* o : selected)
            o->Release();
    }

    static std::string ReadBack(ZELIPLMDmtDocument* doc, const ZELUnicodeString& path)
    {
        if (path.IsEmpty())
            return "no file to read";
        ZELUnicodeString name, extension;
        ZELRbaImageServices::SplitPath(path, name, extension);
        if (doc->GetDocumentType() == ZELPLMDocumentType::LightProfile) {
            auto* profile = new ZELRbaLightProfile();
            std::string text = profile->GetLastError();
            if (SUCCEEDED(profile->ReadIESFile(path))) {
                char buf[128];
                std::snprintf(buf, sizeof buf, "%.1f lumens, %.3f x %.3f x %.3f m, ", profile->GetTotalLumens(),
                              std::fabs(profile->GetWidthInMeters()), std::fabs(profile->GetLengthInMeters()),
                              std::fabs(profile->GetHeightInMeters()));
                text = buf + profile->GetManufacturer();
            }
            profile->Release();
            return text;
        }
        if (extension == "dds")
            return "DDS format code " + std::to_string(ZELRbaImageServices::CheckDDSFormat(path));
        ZELPixelImage* picture = ZELRbaImageServices::CreatePixelImageFromFullPath(path, {}, 256);
        if (!picture)
            return "not readable as a picture";
        const std::string text = std::to_string(picture->GetWidth()) + " x " + std::to_string(picture->GetHeight()) + " pixels";
        picture->Release();
        return text;
    }

    ZELDialog* _root = nullptr;
    ZELDlgFrame* _frame = nullptr;
    ZELDlgEditor* _storeText = nullptr;
    ZELDlgEditor* _countText = nullptr;
    ZELDlgEditor* _chosenText = nullptr;
    ZELDlgEditor* _detailText = nullptr;
    ZELDlgPushButton* _open = nullptr;
    QLabel* _picture = nullptr;
    ZELPLMChooser* _chooser = nullptr; // a reference held
};

} // namespace

ZEL_GALLERY_PAGE(DocumentsPage);
