#pragma once
// What the document-store benchmarks share: the run's scratch folder, pictures to import
// (files of 200 bytes, never decoded) and records of pictures, a store made fresh for a
// measurement, and the chooser's first paint over the session's store.
#include "ZELDialog.h"
#include "ZELPLMChooser.h"
#include "ZELPLMChooserView.h"
#include "ZELPLMDocumentStore.h"

#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace ZELBenchStores {

namespace fs = std::filesystem;

// One folder per run in the temporary folder, removed when the run ends.
inline const fs::path& Scratch()
{
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("zel-bench-stores-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("zel-bench-stores-" + std::to_string(::getpid()))); });
        return d;
    }();
    return dir;
}

// `n` pictures picture-<i>.png in `dir` (written when missing), as import items.
inline std::vector<ZELPLMDocumentStore::ImportItem> PictureItems(const fs::path& dir, int n)
{
    fs::create_directories(dir);
    std::vector<ZELPLMDocumentStore::ImportItem> items;
    items.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const fs::path p = dir / ("picture-" + std::to_string(i) + ".png");
        if (!fs::exists(p))
            std::ofstream(p, std::ios::binary) << std::string(200, 'p');
        items.push_back({p.string(), std::nullopt, ""});
    }
    return items;
}

// `n` records of pictures whose files are recorded but not on disk (a listing or a
// first paint must not look at them).
inline std::vector<ZELPLMDocumentRecord> PictureRecords(int n)
{
    std::vector<ZELPLMDocumentRecord> records(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        ZELPLMDocumentRecord& r = records[static_cast<std::size_t>(i)];
        r.name = "picture-" + std::to_string(i);
        r.file = "files/picture-" + std::to_string(i) + ".png";
        r.extension = "png";
    }
    return records;
}

// A new store in `root` on `database` ("" for the embedded file, whose old files are
// removed first; the folder's other files stay). Null when it cannot be made.
inline ZELPLMDocumentStore* FreshStore(const fs::path& root, const std::string& database = std::string())
{
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(root / (std::string(ZELPLMDocumentStore::DatabaseFileName) + suffix));
    ZELPLMDocumentStore* store = nullptr;
    std::string error;
    ZELPLMDocumentStore::Create(root.string(), database, &store, error);
    return store;
}

// The measured step of an import: `items` into a store that `fresh` makes before each
// run (outside the timing; null skips the benchmark), released after it.
template <typename Fresh>
void MeasureImport(benchmark::State& state, const std::vector<ZELPLMDocumentStore::ImportItem>& items, Fresh fresh)
{
    for (auto _ : state) {
        state.PauseTiming();
        ZELPLMDocumentStore* store = fresh();
        if (!store) {
            state.SkipWithError("the store could not be made");
            break;
        }
        state.ResumeTiming();
        ZELPLMDocumentStore::ImportResult result;
        std::string error;
        if (FAILED(store->Import(items, "bench", result, nullptr, error)))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(result.ids.size());
        state.PauseTiming();
        store->Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
}

// The measured step of a chooser's first paint: made, opened over the session's store,
// painted once at 480 x 360; what is left over is cleared outside the timing.
inline void ChooserFirstPaint(benchmark::State& state, bool grid)
{
    for (auto _ : state) {
        auto* chooser = new ZELPLMChooser(nullptr, "chooser");
        if (grid)
            chooser->SetViewMode(ZELPLMChooser::ViewMode::Grid);
        chooser->Display(2);
        chooser->GetView()->resize(480, 360);
        QPixmap painted = chooser->GetView()->grab();
        benchmark::DoNotOptimize(painted);
        state.PauseTiming();
        chooser->Release();
        ZELDialog::FlushDelayedDestructions();
        state.ResumeTiming();
    }
}

} // namespace ZELBenchStores
