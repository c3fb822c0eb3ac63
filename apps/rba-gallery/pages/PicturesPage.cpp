// Pictures: an icon list over a folder of 200 real picture files of every format the host
// reads, from 40 to 640 pixels on a side, made when the page is built (gradients, noise
// and numbered cards, some transparent), with the thumbnail cache in a temporary folder.
// Thumbnails are made as their rows come into view. The demo selects a picture, scrolls
// one screen down and double-clicks another, so the event log shows the list's select
// and activate notifications.
#include "GalleryPage.h"
#include "GalleryPictures.h"
#include "GalleryRows.h"

#include "ZELRbaIconList.h"

#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELDlgFrame.h"
#include "ZELDlgScrollBar.h"

#include <QDir>
#include <QFileInfo>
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

        GalleryRows rows(root, "pictureLists", "Icon list", 0, ZELGRID_LEFT | ZELGRID_TOP);
        _list = new ZELRbaIconList(rows.Frame(), "pictureList", kListWidth, kListHeight, ZELDlgFraNoTitle);
        std::vector<ZELUnicodeString> labels;
        std::vector<ZELString> files;
        for (const std::string& path : paths) {
            labels.emplace_back(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
            files.emplace_back(path);
        }
        _list->SetLine(labels.data(), files.data(), static_cast<int>(files.size()), -1, 0);
        rows.Add("200 pictures,\n7 formats", _list);
    }

    void Demo() override
    {
        ZEL2DInputInjector mouse(_list->GetViewer());
        // A click on the picture of line 2, one screen down, a double click on line 17.
        mouse.Click(5 + 124 * 2 + 47, -5 - 47);
        _list->GetScrollBar()->SimulateUserDrag({kListHeight / 2, kListHeight - 134});
        const int row = 17 / _list->GetIconColumns(), column = 17 % _list->GetIconColumns();
        mouse.DoubleClick(5 + 124 * column + 47, -5 - 134 * row - 47);
    }

private:
    QTemporaryDir _folder;
    ZELRbaIconList* _list = nullptr;
};

} // namespace

ZEL_GALLERY_PAGE(PicturesPage);
