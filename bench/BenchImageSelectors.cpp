// The image document selectors in numbers: a panel of N frame selectors or N widget
// selectors made and destroyed (N = 10, 100, 1000), beside a Qt panel of the same rows
// (a line edit and two tool buttons each); and one SetImage of a picture, which reads the
// file, reduces it to the 20 x 20 preview and (widget) writes the information tooltip.
#include "PLMPSISessionHelpers.h"
#include "ZELDlgDialog.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELPLMDocumentStore.h"
#include "ZELPixelImage.h"
#include "ZELRbaImageDocImmSelector.h"
#include "ZELRbaImageDocSelector.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void FrameSelectorPanel(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* panel = new ZELDlgDialog(nullptr, "panel");
        for (int i = 0; i < n; ++i)
            new ZELRbaImageDocSelector(panel, "selector" + std::to_string(i), i % 5, 0);
        delete panel;
        ZELDialog::FlushDelayedDestructions();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void WidgetSelectorPanel(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* panel = new ZELDlgDialog(nullptr, "panel");
        for (int i = 0; i < n; ++i)
            new ZELRbaImageDocImmSelector(panel, "row" + std::to_string(i), i % 5, 0);
        delete panel;
        ZELDialog::FlushDelayedDestructions();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void QtRowsPanel(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* panel = new QWidget;
        auto* grid = new QGridLayout(panel);
        for (int i = 0; i < n; ++i) {
            grid->addWidget(new QLineEdit, i, 0);
            grid->addWidget(new QToolButton, i, 1);
            grid->addWidget(new QToolButton, i, 2);
        }
        delete panel;
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A store with one 512 x 512 picture, for SetImage.
struct PictureStore
{
    PictureStore()
    {
        dir = fs::temp_directory_path() / ("zel-bench-selectors-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto* image = new ZELPixelImage(512, 512, ZELPixelImageRGB);
        unsigned char* p = image->GetPixelsToModify();
        for (int i = 0; i < 512 * 512 * 3; ++i)
            p[i] = static_cast<unsigned char>(i * 7);
        image->WriteToFile("PNG", (dir / "wood.png").string().c_str());
        image->Release();
        ZELPLMDocumentStore* store = nullptr;
        std::string error;
        ZELPLMDocumentStore::Create((dir / "store").string(), &store, error);
        ZELPLMDocumentStore::ImportResult result;
        store->Import({{(dir / "wood.png").string(), std::nullopt, ""}}, "bench", result, nullptr, error);
        store->CreateDocument(result.ids.at(0), &document, error);
        store->Release();
    }
    ~PictureStore()
    {
        document->Release();
        fs::remove_all(dir);
    }
    fs::path dir;
    ZELIPLMDmtDocument* document = nullptr;
};

void FrameSelectorSetImage(benchmark::State& state)
{
    PictureStore store;
    auto* panel = new ZELDlgDialog(nullptr, "panel");
    auto* s = new ZELRbaImageDocSelector(panel, "selector", 0, 0);
    int i = 0;
    for (auto _ : state)
        s->SetImage((++i & 1) ? store.document : nullptr, 0);
    delete panel;
}

void WidgetSelectorSetImage(benchmark::State& state)
{
    PictureStore store;
    auto* panel = new ZELDlgDialog(nullptr, "panel");
    auto* w = new ZELRbaImageDocImmSelector(panel, "row", 0, 0);
    int i = 0;
    for (auto _ : state)
        w->SetImage((++i & 1) ? store.document : nullptr, 0);
    w->Release();
    delete panel;
}

} // namespace

BENCHMARK(FrameSelectorPanel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(WidgetSelectorPanel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtRowsPanel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameSelectorSetImage)->Unit(benchmark::kMillisecond);
BENCHMARK(WidgetSelectorSetImage)->Unit(benchmark::kMillisecond);
