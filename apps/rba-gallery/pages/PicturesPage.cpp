// Pictures: an icon list over a folder of 200 real picture files of every format the host
// reads, from 40 to 640 pixels on a side, made when the page is built (gradients, noise
// and numbered cards, some transparent), with the thumbnail cache in a temporary folder.
// Thumbnails are made as their rows come into view. The "Pick a colour" button opens the
// pick-colour dialog on the activated picture. The demo selects a picture, scrolls one
// screen down, double-clicks another, opens the dialog on it and drags across the
// picture, so the event log shows the list's select and activate notifications and each
// colour picked; the dialog is written as pictures-pick-colour.png.
#include "GalleryPage.h"
#include "GalleryPictures.h"
#include "GalleryRows.h"

#include "GalleryEventLog.h"

#include "ZELRbaIconList.h"
#include "ZELRbaPickColorDlg.h"
#include "ZELRbaPushButton.h"

#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELDlgFrame.h"
#include "ZELDlgScrollBar.h"
#include "ZELNavigation2DViewer.h"
#include "ZELPixelImage.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPictureCount = 200;
constexpr int kListWidth = 520, kListHeight = 420;

class PicturesPage : public GalleryPage
{
public:
    std::string Title() const override { return "Pictures"; }
    std::string FileName() const override { return "pictures"; }
    int Order() const override { return 70; }

    void Build(ZELDialog* root) override
    {
        // The thumbnails go to a cache of the page's own, gone with it.
        const std::string cache = _folder.filePath("cache").toStdString();
        setenv("ZELTemp", cache.c_str(), 1);
        const QString pictures = _folder.filePath("pictures");
        QDir().mkpath(pictures);
        const std::vector<std::string> paths = GalleryPictures::Make(pictures.toStdString(), kPictureCount);

        GalleryRows rows(root, "pictureLists", "Icon list", 0, ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP);
        _list = new ZELRbaIconList(rows.Frame(), "pictureList", kListWidth, kListHeight, ZELDlgFraNoTitle);
        GalleryPictures::Show(_list, paths);
        rows.Add("200 pictures,\n7 formats", _list);
        _paths = paths;

        _log = dynamic_cast<GalleryEventLog*>(root->GetFather());
        _pickButton = new ZELRbaPushButton(rows.Frame(), "pickColorButton", 110, 24, 0);
        _pickButton->SetLabel("Pick a colour");
        rows.Add("Opens the pick-colour dialog\non the selected picture", _pickButton);
        root->AddAnalyseNotificationCB(_pickButton, _pickButton->GetPushBActivateNotification(),
                                       [this, root](ZELCommand*, ZELNotification*, void*) { OpenPickDialog(root); });
    }

    void Demo() override
    {
        ZEL2DInputInjector mouse(_list->GetViewer());
        // A click on the picture of line 2, one screen down, a double click on line 17.
        mouse.Click(5 + 124 * 2 + 47, -5 - 47);
        _list->GetScrollBar()->SimulateUserDrag({kListHeight / 2, kListHeight - 134});
        const int row = 17 / _list->GetIconColumns(), column = 17 % _list->GetIconColumns();
        mouse.DoubleClick(5 + 124 * column + 47, -5 - 134 * row - 47);

        ZEL2DInputInjector(_pickButton->GetViewer()).Click(55, 12);
        if (_pick && _pick->GetViewer()) {
            // Across the picture from its lower left to its upper right.
            ZELPixelImage* picture = _picture;
            const double w = picture->GetWidth(), h = picture->GetHeight();
            ZEL2DInputInjector(_pick->GetViewer()).Drag(w * 0.05, h * 0.1, w * 0.9, h * 0.8, 6);
        }
    }

    std::vector<Window> OpenWindows() const override
    {
        if (!_pick)
            return {};
        return {{"pick-colour", _pick->GetView()}};
    }

    ~PicturesPage() override
    {
        if (_picture)
            _picture->Release();
    }

private:
    void OpenPickDialog(ZELDialog* root)
    {
        int line = 0;
        if (_pick || !_list->GetSelect(line) || line >= static_cast<int>(_paths.size()))
            return;
        if (_picture)
            _picture->Release();
        _picture = ZELPixelImage::CreateFromFile(_paths[line].c_str());
        _pick = new ZELRbaPickColorDlg(root, _picture, 0);
        _pick->SetFirstColor(255, 255, 255);
        _pick->Build();
        ZELRbaPickColorDlg* dlg = _pick;
        root->AddAnalyseNotificationCB(dlg, dlg->GetColMODIFYNotification(),
                                       [this, dlg](ZELCommand*, ZELNotification*, void*) {
                                           int r = 0, g = 0, b = 0;
                                           dlg->GetGrabbedColor(r, g, b);
                                           if (_log)
                                               _log->Add("pick-colour dialog  colour " + std::to_string(r) + ", " +
                                                         std::to_string(g) + ", " + std::to_string(b));
                                       });
        auto close = [this, dlg, root](ZELCommand*, ZELNotification*, void*) {
            root->RemoveAllAnalyseNotificationCB(dlg);
            dlg->RequestDelayedDestruction();
            _pick = nullptr;
        };
        root->AddAnalyseNotificationCB(dlg, dlg->GetDiaOKNotification(), close);
        root->AddAnalyseNotificationCB(dlg, dlg->GetDiaCANCELNotification(), close);
        dlg->SetVisibility(ZELDlgShowRaised);
    }

    QTemporaryDir _folder;
    ZELRbaIconList* _list = nullptr;
    std::vector<std::string> _paths;
    GalleryEventLog* _log = nullptr;
    ZELRbaPushButton* _pickButton = nullptr;
    ZELRbaPickColorDlg* _pick = nullptr;
    ZELPixelImage* _picture = nullptr;
};

} // namespace

ZEL_GALLERY_PAGE(PicturesPage);
