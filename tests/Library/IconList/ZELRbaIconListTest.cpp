// The icon list: layout and scrolling (every row reachable, bar and view in agreement),
// lines and their results, the selection following its line, the mouse, the viewer's
// death, and the thumbnails: sizes, placement, the cache's keys and rules, pictures made
// only for the rows shown.
#include "../Buttons/ButtonTestSupport.h"

#include "ZELRbaIconList.h"
#include "ZELRbaThumbnailCache.h"

#include "ZEL2DAnnotationTextGP.h"
#include "ZEL2DBagRep.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DCustomRep.h"
#include "ZEL2DImagePixelRep.h"
#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELDlgScrollBar.h"
#include "ZELPixelImage.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

ZELMathVector2Df Origin(const ZEL2DBagRep* bag)
{
    return bag ? bag->GetMatrix().GetTranslation() : ZELMathVector2Df(-1e9f, -1e9f);
}

// The picture of a cell: its first child when that is an image.
const ZEL2DImagePixelRep* PictureOf(const ZEL2DBagRep* cell)
{
    return cell && cell->GetChildCount() > 0 ? dynamic_cast<const ZEL2DImagePixelRep*>(cell->GetChild(0)) : nullptr;
}

// Makes a picture file of w x h, one colour (alpha as given).
std::string MakePicture(const QString& path, int w, int h, int r = 200, int g = 120, int b = 40, int a = -1)
{
    auto* image = new ZELPixelImage(w, h, a < 0 ? ZELPixelImageRGB : ZELPixelImageRGBA);
    unsigned char* p = image->GetPixelsToModify();
    const int n = image->GetbytesPerPixel();
    for (int i = 0; i < w * h; ++i, p += n) {
        p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g), p[2] = static_cast<unsigned char>(b);
        if (n == 4)
            p[3] = static_cast<unsigned char>(a);
    }
    const std::string file = path.toStdString();
    const std::string format = file.substr(file.rfind('.') + 1);
    EXPECT_EQ(image->WriteToFile(format.c_str(), file.c_str()), S_OK);
    image->Release();
    return file;
}

class IconList : public ButtonTest
{
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        ASSERT_TRUE(_dir.isValid());
        _cacheDir = _dir.filePath("cache").toStdString();
        setenv("ZELTemp", _cacheDir.c_str(), 1);
        ZELRbaThumbnailCache::Get().Reset();
    }
    void TearDown() override
    {
        ButtonTest::TearDown();
        unsetenv("ZELTemp");
    }

    ZELRbaIconList* Make(int w, int h)
    {
        return new ZELRbaIconList(_root, "icons", w, h, ZELDlgFraNoFrame | ZELDlgFraNoTitle);
    }
    // `count` lines "L0", "L1" ... without pictures (or all with `picture`).
    static void Fill(ZELRbaIconList* list, int count, const std::string& picture = "")
    {
        std::vector<ZELUnicodeString> labels;
        std::vector<ZELString> paths(count, ZELString(picture));
        for (int i = 0; i < count; ++i)
            labels.emplace_back("L" + std::to_string(i));
        ASSERT_EQ(list->SetLine(labels.data(), paths.data(), count, -1, 0), count);
    }
    double ViewTop(ZELRbaIconList* list) const
    {
        double x0, x1, y0, y1;
        list->GetViewer()->GetViewport(x0, x1, y0, y1);
        return y1;
    }
    double ViewBottom(ZELRbaIconList* list) const
    {
        double x0, x1, y0, y1;
        list->GetViewer()->GetViewport(x0, x1, y0, y1);
        return y0;
    }

    QTemporaryDir _dir;
    std::string _cacheDir;
};

} // namespace

TEST_F(IconList, ColumnsFollowTheWidthAndNeverDropBelowOne)
{
    ZELRbaIconList* list = Make(600, 300);
    struct Row
    {
        int width, columns;
    };
    for (const Row row : {Row{600, 5}, {595, 5}, {594, 4}, {250, 2}, {99, 1}, {98, 1}, {20, 1}}) {
        SCOPED_TRACE(row.width);
        list->GetViewer()->SetGraphicSize(row.width, 300);
        Fill(list, 1);
        EXPECT_EQ(list->GetIconColumns(), row.columns);
    }
    list->GetViewer()->SetGraphicSize(250, 300);
    EXPECT_EQ(Origin(list->GetIcon(0)), ZELMathVector2Df(5, -5));
    EXPECT_STREQ(list->IsA(), "ZELRbaIconList");
    EXPECT_TRUE(list->IsAKindOf("ZELDlgFrame"));
    EXPECT_EQ(list->GetMetaObject(), ZELRbaIconList::MetaObject());
    EXPECT_EQ(Origin(list->GetIcon(1)), ZELMathVector2Df(129, -5));
    EXPECT_EQ(Origin(list->GetIcon(2)), ZELMathVector2Df(5, -139));
}

TEST_F(IconList, TheScrollBarCoversTheContentSoEveryRowCanBeReached)
{
    // 40 lines in 2 columns: 20 rows, 2685 pixels of content in a 1000-pixel viewer.
    ZELRbaIconList* list = Make(260, 1000);
    EXPECT_EQ(list->GetIconRows(), 0);
    Fill(list, 40);
    ZELDlgScrollBar* bar = list->GetScrollBar();
    int lo = 0, hi = 0;
    bar->GetScrollRange(lo, hi);
    EXPECT_EQ(hi - lo, 5 + 134 * 20);
    EXPECT_EQ(bar->GetScrollBoxSize(), 1000);
    EXPECT_NE(bar->GetVisibility(), ZELDlgHidden);

    // Dragged to the end, the last row's labels are in view.
    ASSERT_TRUE(bar->SimulateUserDrag({400, 1200, 5000}));
    EXPECT_EQ(bar->GetScrollPos(), 2685 - 1000);
    EXPECT_LE(ViewBottom(list), -5 - 134 * 19 - 113);
    EXPECT_NEAR(ViewTop(list), -1685, 1.0);

    // Asking for the last row clamps to the last position; the first row is row 0.
    EXPECT_EQ(list->SetFirstLine(19), 1);
    EXPECT_EQ(bar->GetScrollPos(), 1685);
    EXPECT_EQ(list->SetFirstLine(3), 1);
    EXPECT_EQ(bar->GetScrollPos(), 3 * 134);
    EXPECT_EQ(list->SetFirstLine(20), 0);
    EXPECT_EQ(list->SetFirstLine(-1), 0);
    EXPECT_EQ(list->SetFirstLine(0), 1);
    EXPECT_EQ(bar->GetScrollPos(), 0);

    // A layout that keeps the columns keeps the position, and view and bar agree.
    ASSERT_TRUE(bar->SimulateUserDrag({500}));
    ZELString none;
    list->SetLine("more", none, -1, 0);
    EXPECT_EQ(bar->GetScrollPos(), 500);
    EXPECT_NEAR(ViewTop(list), -500, 1.0);
    // One that changes them goes back to the top.
    list->GetViewer()->SetGraphicSize(400, 1000);
    EXPECT_EQ(list->GetIconColumns(), 3);
    EXPECT_EQ(bar->GetScrollPos(), 0);
    EXPECT_NEAR(ViewTop(list), 0, 1.0);

    // Content that fits hides the bar.
    list->GetViewer()->SetGraphicSize(400, 3000);
    EXPECT_EQ(bar->GetVisibility(), ZELDlgHidden);
}

TEST_F(IconList, SetLineResultsAndOrder)
{
    ZELRbaIconList* list = Make(600, 300);
    ZELString none;
    struct Row
    {
        const char* what;
        const char* label;
        int index;
        unsigned long mode;
        int result;
        const char* lines; // the labels afterwards
    };
    const Row rows[] = {
        {"append to empty", "A", -1, 0, 1, "A"},
        {"append at n", "B", 1, 0x80, 2, "AB"},
        {"insert at 0", "C", 0, 0, 1, "CAB"},
        {"replace 2", "D", 2, ZELRbaIconListReplace, 3, "CAD"},
        {"insert at 1", "E", 1, 0x40, 2, "CEAD"},
        {"index above n", "F", 5, 0, -1, "CEAD"},
        {"index below -1", "G", -2, 0, -1, "CEAD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const unsigned long draws = list->GetViewer()->GetDrawCount();
        EXPECT_EQ(list->SetLine(row.label, none, row.index, row.mode), row.result);
        EXPECT_GT(list->GetViewer()->GetDrawCount(), draws); // laid out and drawn, failures too
        std::string lines;
        for (int i = 0; i < list->GetLineCount(); ++i) {
            const auto* label = dynamic_cast<const ZEL2DCustomRep*>(list->GetIcon(i)->GetChild(1));
            lines += static_cast<const ZEL2DAnnotationTextGP*>(label->GetGP(0))->GetText().toStdString();
            EXPECT_EQ(Origin(list->GetIcon(i)), ZELMathVector2Df(5 + 124 * (i % 4), -5 - 134 * (i / 4)));
        }
        EXPECT_EQ(lines, row.lines);
    }

    // The list form at index 0 puts each element before the one set just before it.
    const ZELUnicodeString labels[] = {"X", "Y", "Z"};
    ZELString paths[3];
    EXPECT_EQ(list->SetLine(labels, paths, 3, 0, 0), 3);
    EXPECT_EQ(list->GetLineCount(), 7);
    EXPECT_EQ(list->SetLine(labels, nullptr, 3, 0, 0), -1);
    EXPECT_EQ(list->SetLine(labels, paths, 0, 0, 0), -1);
    EXPECT_EQ(list->SetLine(labels, paths, 3, 99, 0), 0); // nothing set, nothing counted
}

TEST_F(IconList, TheSelectionFollowsItsLine)
{
    ZELRbaIconList* list = Make(600, 300);
    Fill(list, 4);
    EXPECT_EQ(list->SetSelect(1, 1), 1);
    EXPECT_EQ(_log.Count(list, list->GetListSelectNotification()), 1);
    ZELString none;
    list->SetLine("new", none, 0, 0);
    int selected = -1;
    ASSERT_EQ(list->GetSelect(selected), 1);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(Origin(list->GetHighlight()), Origin(list->GetIcon(2)));

    // Replacing the selected line gives the highlight the new label.
    list->SetLine("0123456789", none, 2, ZELRbaIconListReplace);
    ASSERT_EQ(list->GetSelect(selected), 1);
    EXPECT_EQ(selected, 2);
    const auto* label = dynamic_cast<const ZEL2DCustomRep*>(list->GetHighlight()->GetChild(1));
    const auto* text = dynamic_cast<const ZEL2DAnnotationTextGP*>(label->GetGP(0));
    EXPECT_EQ(text->GetText(), "0123456789");

    // Out of range: highlight removed, selection kept, notification sent when asked.
    EXPECT_EQ(list->SetSelect(9, 1), 0);
    EXPECT_EQ(list->GetHighlight(), nullptr);
    EXPECT_EQ(list->GetSelect(selected), 1);
    EXPECT_EQ(_log.Count(list, list->GetListSelectNotification()), 2);
    list->ClearSelect(0);
    EXPECT_EQ(list->GetSelect(selected), 0);
}

// The label drawn (its box measured with the font it is drawn with) lies inside the
// highlight's band, and both inside the picture square and 5 pixels either side; a label
// too long for that is shortened in its middle, and the line keeps it whole.
TEST_F(IconList, LabelsStayInsideTheirCellUnderTheirBand)
{
    ZELRbaIconList* list = Make(600, 300);
    const std::string longName = "a very long name for a picture file 0042.jpeg";
    ZELUnicodeString labels[] = {"L0", "0123456789", "WWWWWWWWWWW", longName.c_str(), ""};
    ZELString paths[5];
    ASSERT_EQ(list->SetLine(labels, paths, 5, -1, 0), 5);
    const auto textOf = [](const ZEL2DBagRep* bag, int child) {
        const auto* rep = dynamic_cast<const ZEL2DCustomRep*>(bag->GetChild(child));
        return dynamic_cast<const ZEL2DAnnotationTextGP*>(rep->GetGP(0));
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(list->SetSelect(i, 0), 1);
        const auto* ring = dynamic_cast<const ZEL2DCustomRep*>(list->GetHighlight()->GetChild(0));
        const ZEL2DAnnotationTextGP* text = textOf(list->GetHighlight(), 1);
        ZEL2DBoundingBox band, drawn;
        ASSERT_TRUE(ring->GetGP(4)->GetBounds(band));
        ASSERT_TRUE(text->GetBounds(drawn));
        EXPECT_LE(band.GetXMin(), drawn.GetXMin());
        EXPECT_GE(band.GetXMax(), drawn.GetXMax());
        EXPECT_FLOAT_EQ(band.GetXMin() + band.GetXMax(), 94.0f); // centred under the picture
        EXPECT_GE(band.GetXMin(), -5.0f);
        EXPECT_LE(band.GetXMax(), 99.0f);
        // The cell writes the same text as the highlight.
        const ZEL2DBagRep* cell = list->GetIcon(i);
        EXPECT_EQ(textOf(cell, cell->GetChildCount() - 1)->GetDrawnText(), text->GetDrawnText());
    }
    EXPECT_EQ(textOf(list->GetHighlight(), 1)->GetDrawnText(), "");

    ASSERT_EQ(list->SetSelect(3, 0), 1);
    const QString shown = textOf(list->GetHighlight(), 1)->GetDrawnText();
    EXPECT_TRUE(shown.startsWith("a ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".jpeg")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list->GetViewer()->GetView());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Value).toStdString(), longName);
}

TEST_F(IconList, ClicksSelectAndDoubleClicksActivate)
{
    ZELRbaIconList* list = Make(600, 300);
    Fill(list, 8);
    ZEL2DInputInjector mouse(list->GetViewer());
    ZELNotification* select = list->GetListSelectNotification();
    ZELNotification* activate = list->GetListActivateNotification();
    int selected = -1;

    mouse.Click(5 + 124 * 3 + 47, -5 - 47); // in the picture square of line 3
    EXPECT_EQ(list->GetSelect(selected), 1);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(_log.Count(list, select), 1);

    mouse.Click(5 + 124 * 3 + 47, -5 - 105); // on the highlight's band, over line 3's label
    EXPECT_EQ(list->GetSelect(selected), 1);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(_log.Count(list, select), 2);

    mouse.Click(590, -290); // beside every cell
    EXPECT_EQ(list->GetSelect(selected), 0);
    EXPECT_EQ(list->GetHighlight(), nullptr);
    EXPECT_EQ(_log.Count(list, select), 3);

    mouse.DoubleClick(5 + 124 + 47, -5 - 134 - 47); // line 6
    EXPECT_EQ(list->GetSelect(selected), 1);
    EXPECT_EQ(selected, 6);
    EXPECT_EQ(_log.Count(list, activate), 1);
}

TEST_F(IconList, OutlivesItsViewer)
{
    ZELRbaIconList* list = Make(600, 300);
    Fill(list, 3);
    list->SetSelect(1, 0);
    delete list->GetViewer();
    EXPECT_EQ(list->GetViewer(), nullptr);
    ZELString none;
    EXPECT_EQ(list->SetLine("late", none, -1, 0), -1);
    EXPECT_EQ(list->SetFirstLine(0), 0);
    list->ClearSelect(1);
    EXPECT_EQ(_log.Count(list, list->GetListSelectNotification()), 1);
    // The root frame's end destroys the list, then nothing is left to call back.
}

TEST_F(IconList, ThumbnailsFitTheCellAndAreCentred)
{
    ZELRbaIconList* list = Make(600, 300);
    struct Row
    {
        const char* file;
        int w, h;         // source
        int tw, th;       // thumbnail
        float x, y;       // its lower-left corner in the cell
    };
    const Row rows[] = {
        {"wide.png", 400, 300, 92, 68, 1, -81},
        {"tall.jpg", 300, 400, 68, 92, 13, -93},
        {"small.bmp", 50, 50, 92, 92, 1, -93},
        {"strip.tif", 1000, 10, 92, 0 + 1, 1, -47.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        ZELString path = MakePicture(_dir.filePath(row.file), row.w, row.h);
        ASSERT_GT(list->SetLine(row.file, path, -1, 0), 0);
        const ZEL2DImagePixelRep* picture = PictureOf(list->GetIcon(list->GetLineCount() - 1));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetImage()->GetWidth(), row.tw);
        EXPECT_EQ(picture->GetImage()->GetHeight(), row.th);
        EXPECT_EQ(picture->GetOrigin(), ZELMathPoint2Df(row.x, row.y));
    }
    // A file that is no picture, and no path at all: frame and label only.
    ZELString bad = _dir.filePath("bad.png").toStdString();
    QFile f(_dir.filePath("bad.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    ZELString none;
    list->SetLine("bad", bad, -1, 0);
    list->SetLine("none", none, -1, 0);
    EXPECT_EQ(PictureOf(list->GetIcon(4)), nullptr);
    EXPECT_EQ(list->GetIcon(4)->GetChildCount(), 2);
    EXPECT_EQ(PictureOf(list->GetIcon(5)), nullptr);

    // The bad source is remembered: another list does not try it again.
    ZELRbaIconList* other = Make(600, 300);
    other->SetLine("bad", bad, -1, 0);
    EXPECT_EQ(ZELRbaThumbnailCache::Get().GetCounts().failures, 1);
    EXPECT_EQ(ZELRbaThumbnailCache::Get().GetCounts().sourceReads, 4);
}

TEST_F(IconList, TheCacheKeepsOneThumbnailPerSourceAndVersion)
{
    ZELRbaThumbnailCache& cache = ZELRbaThumbnailCache::Get();
    QDir(_dir.path()).mkpath("a");
    QDir(_dir.path()).mkpath("b");
    ZELString woodA = MakePicture(_dir.filePath("a/wood.jpg"), 200, 100, 255, 0, 0);
    ZELString woodB = MakePicture(_dir.filePath("b/wood.jpg"), 200, 100, 0, 0, 255);
    const std::string nameA = ZELRbaThumbnailCache::CacheFileName(woodA);
    const std::string nameB = ZELRbaThumbnailCache::CacheFileName(woodB);
    EXPECT_NE(nameA, nameB);
    EXPECT_EQ(nameA.rfind("wood-", 0), 0u);
    EXPECT_EQ(nameA.substr(nameA.size() - 4), ".jpg");

    auto colourOf = [&](ZELString path) {
        ZELPixelImage* t = cache.GetThumbnail(path);
        int r = -1, g, b;
        t->GetColorAtPixel(46, 25, &r, &g, &b, nullptr);
        t->Release();
        return r > 128 ? 'R' : b > 128 ? 'B' : '?';
    };
    EXPECT_EQ(colourOf(woodA), 'R');
    EXPECT_EQ(colourOf(woodB), 'B');
    EXPECT_EQ(cache.GetCounts().cacheWrites, 2);
    EXPECT_EQ(colourOf(woodA), 'R');
    EXPECT_EQ(cache.GetCounts().memoryHits, 1);
    cache.ReleaseMemory();
    EXPECT_EQ(colourOf(woodA), 'R');
    EXPECT_EQ(cache.GetCounts().cacheHits, 1);
    EXPECT_EQ(cache.GetCounts().sourceReads, 2);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(_cacheDir + "/.icons/" + nameA)));

    // Edited: a new version, a new thumbnail.
    std::filesystem::last_write_time(woodA.c_str(), std::filesystem::last_write_time(woodA.c_str()) -
                                                        std::chrono::seconds(10));
    MakePicture(_dir.filePath("a/wood.jpg"), 200, 100, 0, 0, 255);
    EXPECT_NE(ZELRbaThumbnailCache::CacheFileName(woodA), nameA);
    EXPECT_EQ(colourOf(woodA), 'B');

    // A cached picture larger than the cell is made again; one that fits is used as it is.
    ZELString grey = MakePicture(_dir.filePath("grey.png"), 300, 300, 90, 90, 90);
    const std::string greyCache = _cacheDir + "/.icons/" + ZELRbaThumbnailCache::CacheFileName(grey);
    MakePicture(QString::fromStdString(greyCache), 200, 200);
    ZELPixelImage* rebuilt = cache.GetThumbnail(grey);
    EXPECT_EQ(rebuilt->GetWidth(), 92);
    rebuilt->Release();
    MakePicture(QString::fromStdString(greyCache), 30, 30);
    cache.ReleaseMemory();
    ZELRbaIconList* list = Make(600, 300);
    list->SetLine("grey", grey, -1, 0);
    const ZEL2DImagePixelRep* shown = PictureOf(list->GetIcon(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetImage()->GetWidth(), 30);
    EXPECT_EQ(shown->GetOrigin(), ZELMathPoint2Df(32, -62));

    // Alpha is laid over the white background before the thumbnail is kept.
    ZELString clear = MakePicture(_dir.filePath("clear.png"), 40, 40, 0, 0, 0, 0);
    ZELPixelImage* flat = cache.GetThumbnail(clear);
    EXPECT_EQ(flat->GetFormat(), ZELPixelImageRGB);
    int r = 0, g = 0, b = 0;
    flat->GetColorAtPixel(10, 10, &r, &g, &b, nullptr);
    EXPECT_EQ(r + g + b, 3 * 255);
    flat->Release();
    // No temporary file is left in the folder.
    for (const QString& name : QDir(QString::fromStdString(_cacheDir + "/.icons")).entryList(QDir::Files))
        EXPECT_TRUE(name.endsWith(".jpg") && !name.contains(".part-")) << name.toStdString();
}

TEST_F(IconList, WithoutZELTempTheCacheIsTheUsersCacheFolder)
{
    unsetenv("ZELTemp");
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_CACHE_HOME", _dir.filePath("xdg").toUtf8().constData(), 1);
    EXPECT_EQ(ZELRbaThumbnailCache::GetDirectory(), _dir.filePath("xdg").toStdString() + "/ZELRbaDlgComponent/icons");
    ZELString picture = MakePicture(_dir.filePath("p.png"), 20, 20);
    ZELPixelImage* t = ZELRbaThumbnailCache::Get().GetThumbnail(picture);
    ASSERT_NE(t, nullptr);
    t->Release();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(ZELRbaThumbnailCache::GetDirectory() + "/" +
                                                     ZELRbaThumbnailCache::CacheFileName(picture))));
    setenv("ZELTemp", "", 1); // empty counts as unset
    EXPECT_EQ(ZELRbaThumbnailCache::GetDirectory(), _dir.filePath("xdg").toStdString() + "/ZELRbaDlgComponent/icons");
    if (oldXdg)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

TEST_F(IconList, PicturesAreMadeOnlyForTheRowsShown)
{
    ZELString picture = MakePicture(_dir.filePath("p.jpg"), 160, 120);
    ZELRbaIconList* list = Make(600, 300); // 5 columns, 2 rows and a bit on screen
    Fill(list, 1000, picture.str());
    int loaded = 0;
    for (int i = 0; i < 1000; ++i)
        loaded += list->IsPictureLoaded(i);
    EXPECT_EQ(loaded, 15); // rows 0, 1 and the top of row 2 (its square shows)
    EXPECT_TRUE(list->IsPictureLoaded(14));
    EXPECT_FALSE(list->IsPictureLoaded(15));

    ZELRbaThumbnailCache& cache = ZELRbaThumbnailCache::Get();
    auto lookups = [&cache] {
        return cache.GetCounts().sourceReads + cache.GetCounts().cacheHits + cache.GetCounts().memoryHits;
    };
    const long reads = lookups();
    EXPECT_EQ(cache.GetCounts().sourceReads, 1); // one file for all the lines
    ASSERT_TRUE(list->GetScrollBar()->SimulateUserDrag({300}));
    EXPECT_TRUE(list->IsPictureLoaded(20));
    const long afterScroll = lookups();
    EXPECT_GT(afterScroll, reads);
    // Back and forth again: nothing is read twice.
    ASSERT_TRUE(list->GetScrollBar()->SimulateUserDrag({0, 300, 0}));
    EXPECT_EQ(lookups(), afterScroll);
}

TEST_F(IconList, ArrowKeysMoveTheSelectionIntoViewAndEnterActivates)
{
    // 2 columns (width 260), 2 rows in view (height 270), 9 lines: 5 rows.
    ZELRbaIconList* list = Make(260, 270);
    Fill(list, 9);
    ASSERT_EQ(list->GetIconColumns(), 2);
    ZEL2DInputInjector keys(list->GetViewer());
    using Key = ZEL2DKeyEvent::Key;
    const ZELNotification* select = list->GetListSelectNotification();
    int index = -1;
    EXPECT_FALSE(keys.Key(Key::Enter)); // nothing selected: nothing to activate
    struct Step
    {
        Key key;
        int expected;
    };
    const Step steps[] = {{Key::Right, 0}, {Key::Right, 1}, {Key::Down, 3}, {Key::Left, 2},
                          {Key::PageDown, 6}, {Key::End, 8}, {Key::Down, 8}, {Key::Up, 6}, {Key::Home, 0}};
    int selects = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.key));
        const int before = list->GetSelect(index) ? index : -1;
        EXPECT_TRUE(keys.Key(s.key));
        ASSERT_EQ(list->GetSelect(index), 1);
        EXPECT_EQ(index, s.expected);
        selects += before != s.expected;
        EXPECT_EQ(_log.Count(list, select), selects);
        // The selected row is in view.
        const double rowTop = -5.0 - 134.0 * (index / 2);
        EXPECT_LE(rowTop, ViewTop(list) + 5.0);
        EXPECT_GE(rowTop - 94.0, ViewBottom(list));
    }
    EXPECT_TRUE(keys.Key(Key::Enter));
    EXPECT_EQ(_log.Count(list, list->GetListActivateNotification()), 1);
}

TEST_F(IconList, AReceiverMayDestroyTheListOrChangeItFromEveryNotification)
{
    using Key = ZEL2DKeyEvent::Key;
    // How each gesture reaches the list: its select or its activate notification.
    struct Gesture
    {
        const char* name;
        bool activate;
        std::function<void(ZELRbaIconList*)> act;
    };
    const Gesture gestures[] = {
        {"click", false, [](ZELRbaIconList* l) { ZEL2DInputInjector(l->GetViewer()).Click(5 + 47, -5 - 47); }},
        {"double click", true,
         [](ZELRbaIconList* l) { ZEL2DInputInjector(l->GetViewer()).DoubleClick(5 + 124 + 47, -5 - 47); }},
        {"arrow", false, [](ZELRbaIconList* l) { ZEL2DInputInjector(l->GetViewer()).Key(Key::Right); }},
        {"enter", true,
         [](ZELRbaIconList* l) {
             l->SetSelect(2, 0);
             ZEL2DInputInjector(l->GetViewer()).Key(Key::Enter);
         }},
        {"SetSelect", false, [](ZELRbaIconList* l) { l->SetSelect(3, 1); }},
        {"ClearSelect", false,
         [](ZELRbaIconList* l) {
             l->SetSelect(3, 0);
             l->ClearSelect(1);
         }},
    };
    // What the receiver does with the list.
    enum class Reaction
    {
        Destroy,
        Refill,
        Reselect,
        Clear
    };
    for (const Gesture& g : gestures) {
        for (Reaction r : {Reaction::Destroy, Reaction::Refill, Reaction::Reselect, Reaction::Clear}) {
            SCOPED_TRACE(std::string(g.name) + " " + std::to_string(int(r)));
            ZELRbaIconList* list = Make(600, 300);
            Fill(list, 8);
            ZELCommand father("father");
            list->SetFather(&father);
            int heard = 0;
            father.AddAnalyseNotificationCB(
                list, g.activate ? list->GetListActivateNotification() : list->GetListSelectNotification(),
                [&](ZELCommand*, ZELNotification*, void*) {
                    if (heard++ > 0)
                        return;
                    switch (r) {
                    case Reaction::Destroy:
                        delete list;
                        list = nullptr;
                        break;
                    case Reaction::Refill: {
                        std::vector<ZELUnicodeString> labels(2, ZELUnicodeString("N"));
                        std::vector<ZELString> paths(2);
                        list->SetLine(labels.data(), paths.data(), 2, 0, 0);
                        break;
                    }
                    case Reaction::Reselect:
                        list->SetSelect(7, 1);
                        break;
                    case Reaction::Clear:
                        list->ClearSelect(1);
                        break;
                    }
                });
            g.act(list);
            EXPECT_GE(heard, 1);
            if (r == Reaction::Destroy) {
                EXPECT_EQ(list, nullptr);
            } else {
                ASSERT_NE(list, nullptr);
                list->GetViewer()->RenderToImage();
                delete list;
            }
            ZELDialog::FlushDelayedDestructions();
        }
    }
}

TEST_F(IconList, HostilePicturesGiveCellsWithoutPictureOrAThumbnailInsideTheCell)
{
    QDir dir(_dir.path());
    ASSERT_TRUE(dir.mkpath("pics ü 図"));
    const QString folder = dir.filePath("pics ü 図");
    const std::string thin = MakePicture(folder + "/thin 1x20000.png", 1, 20000);
    const std::string wide = MakePicture(folder + "/wide.png", 20000, 1);
    const std::string named = MakePicture(folder + "/näme with spaces.png", 30, 20);
    const std::string gone = MakePicture(folder + "/gone.png", 30, 20);
    const std::string text = (folder + "/text.png").toStdString();
    {
        QFile f(QString::fromStdString(text));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a picture\n");
    }
    const std::string empty = (folder + "/empty.jpg").toStdString();
    QFile(QString::fromStdString(empty)).open(QIODevice::WriteOnly);
    const std::string folderAsPicture = (folder + "/dir.png").toStdString();
    ASSERT_TRUE(dir.mkpath("pics ü 図/dir.png"));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));

    struct Case
    {
        std::string path;
        bool picture;
    } cases[] = {{thin, true}, {wide, true}, {named, true}, {gone, false}, {text, false}, {empty, false},
                 {folderAsPicture, false}};
    ZELRbaIconList* list = Make(900, 700);
    std::vector<ZELUnicodeString> labels;
    std::vector<ZELString> paths;
    for (const Case& c : cases) {
        labels.emplace_back(c.path);
        paths.emplace_back(c.path);
    }
    const int n = int(std::size(cases));
    ASSERT_EQ(list->SetLine(labels.data(), paths.data(), n, -1, 0), n);
    list->GetViewer()->RenderToImage();
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].path);
        const ZEL2DImagePixelRep* picture = PictureOf(list->GetIcon(i));
        EXPECT_EQ(picture != nullptr, cases[i].picture);
        if (picture) {
            int w = 0, h = 0;
            picture->GetImage()->GetSize(w, h);
            EXPECT_GE(std::min(w, h), 1);
            EXPECT_LE(std::max(w, h), 92);
        }
    }
}
