// Thumbnails and the icon list.
//
// Thumbnail of a 1600 x 1200 JPEG (the icon list's 92-pixel cell picture), single-threaded:
// - Cold: ours, with nothing cached: decode (scaled in the DCT domain), reduce to 92 x 68,
//   write the cache file as JPEG.
// - Warm: ours, the cache file present: read the small JPEG.
// - Cold, camera: the same picture stored as cameras store theirs (4:2:0 colours).
// - Cold, progressive: the same picture stored as the web stores it (4:2:0, progressive):
//   decoded from its first scans, which carry what a 1/8 decode reads.
// - Peer: a plain OpenImageIO read of the whole picture and ImageBufAlgo::resize to the
//   same size, one thread. (vipsthumbnail is timed by scripts/bench.sh on the same files,
//   which this benchmark leaves at ${TMPDIR:-/tmp}/zel-bench-thumbnail-source.jpg and
//   zel-bench-thumbnail-progressive.jpg.)
//
// Icon list of N lines (N = 10 ... 10,000; pictures cycling over 50 files, their
// thumbnails already cached in the folder): SetLine's list form and one call per line,
// the first show (layout, thumbnails of the rows on screen, a synchronous rendering), a scroll by one screen (thumbnails of
// the rows coming into view, a rendering); selecting a line far from the last one (the
// highlight moved, the line scrolled into view, a rendering), side by side with a
// QListWidget in icon mode whose current row is set and which is painted.
#include "ZELRbaIconList.h"
#include "ZELRbaThumbnailCache.h"

#include "ZEL2DViewer.h"
#include "ZELDlgFrame.h"
#include "ZELDlgScrollBar.h"
#include "ZELPixelImage.h"

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imagebufalgo.h>
#include <OpenImageIO/imageio.h>

#include <QDir>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A camera-like picture: smooth colour fields with fine grain, which JPEG cannot
// compress away, so decoding costs what a photograph's does.
ZELPixelImage* MakePhoto(int w, int h, unsigned seed)
{
    auto* image = new ZELPixelImage(w, h, ZELPixelImageRGB);
    unsigned char* p = image->GetPixelsToModify();
    unsigned s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 3) {
            s = s * 1664525u + 1013904223u;
            const int grain = int((s >> 24) & 31) - 16;
            p[0] = static_cast<unsigned char>(std::clamp(x * 255 / w + grain, 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(y * 255 / h + grain, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(128 + int(seed % 100) + grain, 0, 255));
        }
    return image;
}

// The picture as our writer stores it: quality 90, colours at full resolution (4:4:4).
void WritePhoto(const std::string& path, int w, int h, unsigned seed)
{
    ZELPixelImage* image = MakePhoto(w, h, seed);
    image->WriteToFile("JPEG", path.c_str());
    image->Release();
}

// The same picture as cameras store theirs: quality 90, colours at half resolution across
// and down (4:2:0), so half the blocks of the file above; or as the web stores it, the
// same and progressive.
void WriteCameraPhoto(const std::string& path, int w, int h, unsigned seed, bool progressive)
{
    ZELPixelImage* image = MakePhoto(w, h, seed);
    OIIO::ImageSpec header(w, h, 3, OIIO::TypeDesc::UINT8);
    header.attribute("Compression", "jpeg:90");
    header.attribute("jpeg:subsampling", "4:2:0");
    header.attribute("jpeg:progressive", progressive ? 1 : 0);
    auto out = OIIO::ImageOutput::create(path);
    const OIIO::stride_t row = OIIO::stride_t(w) * 3;
    // Our rows run upwards: the last one is the file's first.
    if (out && out->open(path, header))
        out->write_image(OIIO::TypeDesc::UINT8, image->GetPixels() + (h - 1) * row, OIIO::AutoStride, -row);
    if (out)
        out->close();
    image->Release();
}

struct Folder
{
    QTemporaryDir dir;
    std::string source;
    std::string camera;      // the same picture, 4:2:0
    std::string progressive; // the same picture, 4:2:0, progressive
    std::vector<std::string> pictures; // 50 pictures of 640 x 480 for the lists

    Folder()
    {
        setenv("ZELTemp", dir.filePath("cache").toUtf8().constData(), 1);
        source = (std::filesystem::temp_directory_path() / "zel-bench-thumbnail-source.jpg").string();
        WritePhoto(source, 1600, 1200, 7);
        camera = dir.filePath("camera.jpg").toStdString();
        WriteCameraPhoto(camera, 1600, 1200, 7, false);
        progressive = (std::filesystem::temp_directory_path() / "zel-bench-thumbnail-progressive.jpg").string();
        WriteCameraPhoto(progressive, 1600, 1200, 7, true);
        QDir().mkpath(dir.filePath("lists"));
        for (int i = 0; i < 50; ++i) {
            pictures.push_back(dir.filePath("lists/picture" + QString::number(i) + ".jpg").toStdString());
            WritePhoto(pictures.back(), 640, 480, unsigned(i));
        }
    }
    static Folder& Get()
    {
        static Folder folder;
        return folder;
    }
};

void Cold(benchmark::State& state, const std::string& source)
{
    ZELRbaThumbnailCache& cache = ZELRbaThumbnailCache::Get();
    const std::string cached = ZELRbaThumbnailCache::GetDirectory() + "/" + ZELRbaThumbnailCache::CacheFileName(source);
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(cached.c_str());
        cache.ReleaseMemory();
        state.ResumeTiming();
        ZELPixelImage* t = cache.GetThumbnail(source);
        benchmark::DoNotOptimize(t);
        t->Release();
    }
}

void ThumbnailCold(benchmark::State& state)
{
    Cold(state, Folder::Get().source);
    state.SetLabel("decode 1/8 + reduce to 92 x 68 + JPEG write");
}
BENCHMARK(ThumbnailCold)->Unit(benchmark::kMillisecond);

void ThumbnailColdCamera420(benchmark::State& state)
{
    Cold(state, Folder::Get().camera);
    state.SetLabel("the same picture stored 4:2:0, as cameras do");
}
BENCHMARK(ThumbnailColdCamera420)->Unit(benchmark::kMillisecond);

void ThumbnailColdProgressive(benchmark::State& state)
{
    Cold(state, Folder::Get().progressive);
    state.SetLabel("the same picture stored 4:2:0 and progressive, as the web does");
}
BENCHMARK(ThumbnailColdProgressive)->Unit(benchmark::kMillisecond);

void ThumbnailWarm(benchmark::State& state)
{
    Folder& folder = Folder::Get();
    ZELRbaThumbnailCache& cache = ZELRbaThumbnailCache::Get();
    cache.GetThumbnail(folder.source)->Release();
    const long reads = cache.GetCounts().sourceReads;
    for (auto _ : state) {
        state.PauseTiming();
        cache.ReleaseMemory(); // from the folder, not from memory
        state.ResumeTiming();
        ZELPixelImage* t = cache.GetThumbnail(folder.source);
        benchmark::DoNotOptimize(t);
        t->Release();
    }
    if (cache.GetCounts().sourceReads != reads)
        state.SkipWithError("the source was decoded again");
    state.SetLabel("cache hit: the cached JPEG read");
}
BENCHMARK(ThumbnailWarm)->Unit(benchmark::kMillisecond);

void OIIOReadAndResize(benchmark::State& state)
{
    Folder& folder = Folder::Get();
    // One thread for the whole process's reads as well: a whole-picture read spreads a
    // TIFF's strips over OpenImageIO's thread pool, whose inflating crashes on damaged
    // files (a read in bands, as ours, never goes there), and the per-reader setting does
    // not reach that pool.
    OIIO::attribute("threads", 1);
    for (auto _ : state) {
        OIIO::ImageBuf source(folder.source);
        source.read(0, 0, true, OIIO::TypeDesc::UINT8);
        OIIO::ImageBuf small(OIIO::ImageSpec(92, 68, 3, OIIO::TypeDesc::UINT8));
        OIIO::ImageBufAlgo::resize(small, source, "", 0.0f, OIIO::ROI(), 1);
        benchmark::DoNotOptimize(small.localpixels());
    }
    state.SetLabel("peer: OpenImageIO read + resize, 1 thread");
}
BENCHMARK(OIIOReadAndResize)->Unit(benchmark::kMillisecond);

// ---- Icon list ----

struct ListRig
{
    ZELDlgFrame* root = new ZELDlgFrame(nullptr, "root", 0);
    ZELRbaIconList* list = new ZELRbaIconList(root, "icons", 640, 480, ZELDlgFraNoFrame | ZELDlgFraNoTitle);
    ~ListRig() { delete root; }
};

struct Lines
{
    std::vector<ZELUnicodeString> labels;
    std::vector<ZELString> paths;
    explicit Lines(int n)
    {
        const Folder& folder = Folder::Get();
        for (int i = 0; i < n; ++i) {
            labels.emplace_back("picture" + std::to_string(i) + ".jpg");
            paths.emplace_back(folder.pictures[i % folder.pictures.size()]);
        }
        // Every thumbnail in the cache folder already.
        for (const std::string& p : folder.pictures)
            ZELRbaThumbnailCache::Get().GetThumbnail(p)->Release();
    }
};

void IconListSetLine(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Lines lines(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto* rig = new ListRig;
        state.ResumeTiming();
        rig->list->SetLine(lines.labels.data(), lines.paths.data(), n, -1, 0);
        state.PauseTiming();
        delete rig;
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(IconListSetLine)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same lines given one call each, as a caller filling the list in a loop does.
void IconListSetLineOneByOne(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Lines lines(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto* rig = new ListRig;
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            rig->list->SetLine(lines.labels[i], lines.paths[i], -1, 0);
        state.PauseTiming();
        delete rig;
        state.ResumeTiming();
    }
}
BENCHMARK(IconListSetLineOneByOne)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void IconListFirstShow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Lines lines(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto* rig = new ListRig;
        // The lines set in a batch of their own, so that no picture is made yet.
        std::vector<ZELUnicodeString> labels(lines.labels.begin(), lines.labels.end());
        rig->list->SetLine(labels.data(), lines.paths.data(), n - 1, -1, 0);
        // As in a new process: the thumbnails are in the folder, not in memory.
        ZELRbaThumbnailCache::Get().ReleaseMemory();
        state.ResumeTiming();
        // The last line comes outside a batch: layout, thumbnails on screen, rendering.
        rig->list->SetLine(labels.back(), lines.paths.back(), -1, 0);
        benchmark::DoNotOptimize(rig->list->GetViewer()->RenderToImage());
        state.PauseTiming();
        delete rig;
        state.ResumeTiming();
    }
}
BENCHMARK(IconListFirstShow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void IconListScrollScreen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Lines lines(n);
    ListRig rig;
    rig.list->SetLine(lines.labels.data(), lines.paths.data(), n, -1, 0);
    ZELDlgScrollBar* bar = rig.list->GetScrollBar();
    int position = 0;
    for (auto _ : state) {
        // One screen further down each time, back to the top at the end.
        position += 480;
        if (position > 134 * rig.list->GetIconRows() - 480)
            position = 0;
        bar->SimulateUserDrag({position});
        benchmark::DoNotOptimize(rig.list->GetViewer()->RenderToImage());
    }
}
BENCHMARK(IconListScrollScreen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Line k of the walk: lines far apart, every one reached once in n steps (n and the step
// share no factor).
int FarLine(int k, int n)
{
    return static_cast<int>((static_cast<long long>(k) * 7919) % n);
}

void IconListSelectFar(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Lines lines(n);
    ListRig rig;
    rig.list->SetLine(lines.labels.data(), lines.paths.data(), n, -1, 0);
    int k = 0;
    for (auto _ : state) {
        rig.list->SetSelect(FarLine(++k, n), 1);
        benchmark::DoNotOptimize(rig.list->GetViewer()->RenderToImage());
    }
}
BENCHMARK(IconListSelectFar)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void QListWidgetSelectFar(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Folder& folder = Folder::Get();
    // The peer gets the cached thumbnails as its icons, so that both draw the same pictures.
    std::vector<QIcon> icons;
    for (const std::string& p : folder.pictures) {
        ZELPixelImage* thumbnail = ZELRbaThumbnailCache::Get().GetThumbnail(p);
        int w = 0, h = 0;
        thumbnail->GetSize(w, h);
        QImage image(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int r = 0, g = 0, b = 0, a = 0;
                thumbnail->GetColorAtPixel(x, y, &r, &g, &b, &a);
                image.setPixel(x, y, qRgb(r, g, b));
            }
        thumbnail->Release();
        icons.emplace_back(QPixmap::fromImage(image));
    }
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setIconSize(QSize(92, 92));
    list.setGridSize(QSize(124, 134));
    list.setUniformItemSizes(true);
    list.resize(640, 480);
    for (int i = 0; i < n; ++i)
        list.addItem(new QListWidgetItem(icons[i % icons.size()], QString("picture%1.jpg").arg(i)));
    benchmark::DoNotOptimize(list.grab());
    int k = 0;
    for (auto _ : state) {
        list.setCurrentRow(FarLine(++k, n));
        list.scrollToItem(list.currentItem());
        benchmark::DoNotOptimize(list.grab());
    }
    state.SetLabel("peer: QListWidget, icon mode");
}
BENCHMARK(QListWidgetSelectFar)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
