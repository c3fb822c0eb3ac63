// The product-data store and what the selectors read from it:
// - an import of 10,000 small pictures (copied into the store, and recorded in place)
//   against a bare SQLite loop that inserts the same rows in one transaction;
// - the chooser's first paint over 10 ... 10,000 documents against a plain QListView
//   over a string list of the same names;
// - typing into the chooser's search field, and choosing every document, at 10 ... 10,000
//   (search to 100,000) documents, against a filter proxy and a list view of Qt's;
// - an import of N files of one name, each copied under the next free name;
// - reading a 48 KB IES light profile against a bare parse of its numbers with strtod.
#include "PLMPSISessionHelpers.h"
#include "ZELPLMSqliteBackend.h"
#include "ZELRbaLightProfile.h"
#include "support/BenchDocumentStores.h"

#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <sqlite3.h>

#include <cstdio>
#include <map>

using namespace ZELBenchStores;

namespace {

// The names the Qt peers list, one per document of the store.
QStringList PictureNames(int n)
{
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << QString("picture-%1").arg(i);
    return names;
}

constexpr int Pictures = 10000;

void StoreImportCopying(benchmark::State& state)
{
    const fs::path root = Scratch() / "copying";
    MeasureImport(state, PictureItems(Scratch() / "pictures", Pictures), [&] {
        fs::remove_all(root);
        return FreshStore(root);
    });
}

void StoreImportInPlace(benchmark::State& state)
{
    // The pictures already lie inside the store's folder: only the records are written.
    const fs::path root = Scratch() / "in-place";
    MeasureImport(state, PictureItems(root / "library", Pictures), [&] { return FreshStore(root); });
}

// The peer: the same rows through one prepared statement in one transaction, same pragmas.
void BareSqliteInsertLoop(benchmark::State& state)
{
    const std::string db = (Scratch() / "bare.sqlite").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(db);
        fs::remove(db + "-wal");
        fs::remove(db + "-shm");
        std::string error;
        ZELPLMSqliteBackend::CreateAtVersion(db, ZELPLMSqliteBackend::CurrentSchemaVersion, error);
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        sqlite3_exec(h, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;", nullptr,
                     nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO documents(name, type, file, extension, created, modified) VALUES (?1, 1, ?2, 'png', 1, 1)",
                           -1, &s, nullptr);
        for (int i = 0; i < Pictures; ++i) {
            const std::string name = "picture-" + std::to_string(i);
            const std::string file = "files/" + name + ".png";
            sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, file.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(h);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Pictures);
}

// A store of N records.
const std::string& StoreOf(int n)
{
    static std::map<int, std::string> roots;
    auto it = roots.find(n);
    if (it != roots.end())
        return it->second;
    const fs::path root = Scratch() / ("chooser-" + std::to_string(n));
    ZELPLMDocumentStore* store = FreshStore(root);
    std::vector<std::int64_t> ids;
    std::string error;
    store->GetBackend().ImportDocuments(PictureRecords(n), "bench", ids, nullptr, error);
    store->Release();
    return roots.emplace(n, root.string()).first->second;
}

void ChooserFirstPaint(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    GetSessionHelpers()->SetStoreRoot(StoreOf(n));
    ZELBenchStores::ChooserFirstPaint(state, state.range(1) != 0);
    // The session keeps its environment (and the open store) between runs, as an
    // application does; the first run opens it.
    state.SetItemsProcessed(state.iterations() * n);
}

// What the chooser's first paint starts with: every record of the store read.
void StoreListDocuments(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ZELPLMDocumentStore* store = nullptr;
    std::string error;
    ZELPLMDocumentStore::Open(StoreOf(n), &store, error);
    std::vector<ZELPLMDocumentRecord> records;
    for (auto _ : state) {
        store->ListDocuments({}, records, error);
        benchmark::DoNotOptimize(records.size());
    }
    store->Release();
    state.SetItemsProcessed(state.iterations() * n);
}

void QtListViewFirstPaint(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QStringList names = PictureNames(n);
    for (auto _ : state) {
        auto* view = new QListView();
        auto* model = new QStringListModel(names, view);
        view->setUniformItemSizes(true);
        view->setModel(model);
        view->resize(480, 360);
        QPixmap painted = view->grab();
        benchmark::DoNotOptimize(painted);
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The user types into the search field of an open chooser: a text that holds a tenth of
// the names, then the field emptied again (two passes over every document).
void ChooserSearch(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    GetSessionHelpers()->SetStoreRoot(StoreOf(n));
    auto* chooser = new ZELPLMChooser(nullptr, "chooser");
    // With the state filter offered and "documents with their file" chosen: each pass asks
    // whether a document's file is there.
    if (state.range(1))
        chooser->SetIntegerList({-1, 0, 1}, 0);
    chooser->Display(2);
    for (auto _ : state) {
        chooser->SetSearchText("7");
        benchmark::DoNotOptimize(chooser->GetShownDocuments().size());
        chooser->SetSearchText("");
    }
    chooser->Release();
    ZELDialog::FlushDelayedDestructions();
    state.SetItemsProcessed(state.iterations() * n);
}

// The peer: a filter proxy over a string list of the same names, in a list view.
void QtFilterProxySearch(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QStringList names = PictureNames(n);
    QListView view;
    QStringListModel model(names);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    view.setUniformItemSizes(true);
    view.setModel(&proxy);
    for (auto _ : state) {
        proxy.setFilterFixedString("7");
        benchmark::DoNotOptimize(proxy.rowCount());
        proxy.setFilterFixedString("");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The user selects every document (Ctrl+A in the list) and the caller reads the choice.
void ChooserSelectAllAndChoose(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    GetSessionHelpers()->SetStoreRoot(StoreOf(n));
    auto* chooser = new ZELPLMChooser(nullptr, "chooser");
    chooser->Display(2);
    for (auto _ : state) {
        chooser->GetView()->GetList()->selectAll();
        std::vector<ZELBaseUnknown*> chosen;
        chooser->GetSelectedObjects(chosen);
        benchmark::DoNotOptimize(chosen.size());
        state.PauseTiming();
        for (ZELBaseUnknown* o : chosen)
            o->Release();
        chooser->ClearSelection();
        state.ResumeTiming();
    }
    chooser->Release();
    ZELDialog::FlushDelayedDestructions();
    state.SetItemsProcessed(state.iterations() * n);
}

// The peer: select all in a list view over a string list, and read the selected rows.
void QtListViewSelectAll(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QStringList names = PictureNames(n);
    QListView view;
    QStringListModel model(names);
    view.setUniformItemSizes(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&model);
    for (auto _ : state) {
        view.selectAll();
        const QModelIndexList rows = view.selectionModel()->selectedIndexes();
        std::vector<QString> chosen;
        for (const QModelIndex& i : rows)
            chosen.push_back(i.data().toString());
        benchmark::DoNotOptimize(chosen.size());
        state.PauseTiming();
        view.clearSelection();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// N files of one name (texture.png from N folders) imported together: each is copied
// under the next free name, texture-2.png ... texture-N.png.
void StoreImportSameNames(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const fs::path in = Scratch() / ("same-" + std::to_string(n));
    std::vector<ZELPLMDocumentStore::ImportItem> items;
    for (int i = 0; i < n; ++i) {
        const fs::path p = in / std::to_string(i) / "texture.png";
        fs::create_directories(p.parent_path());
        if (!fs::exists(p))
            std::ofstream(p, std::ios::binary) << std::string(200, 'p');
        items.push_back({p.string(), std::nullopt, ""});
    }
    const fs::path root = Scratch() / "same-names";
    MeasureImport(state, items, [&] {
        fs::remove_all(root);
        return FreshStore(root);
    });
}

// A profile of 181 vertical by 37 horizontal angles, written as the makers do: about 48 KB.
const std::string& LargeProfile()
{
    static const std::string path = [] {
        const fs::path p = Scratch() / "large.ies";
        std::ofstream out(p, std::ios::binary);
        out << "IESNA:LM-63-2002\r\n[TEST]BENCH\r\n[MANUFAC]Bench\r\n[LUMINAIRE]Large table\r\nTILT=NONE\r\n";
        out << "1 -1 1 181 37 1 2 0.5 0.5 0.1\r\n1 1 100\r\n";
        for (int v = 0; v <= 180; ++v)
            out << v << (v % 16 == 15 ? "\r\n" : " ");
        out << "\r\n";
        for (int h = 0; h <= 360; h += 10)
            out << h << " ";
        out << "\r\n";
        for (int h = 0; h < 37; ++h) {
            for (int v = 0; v <= 180; ++v)
                out << (1000.0 + 3.25 * v - 1.5 * h) << (v % 10 == 9 ? "\r\n" : " ");
            out << "\r\n";
        }
        return p.string();
    }();
    return path;
}

void ReadIESFile(benchmark::State& state)
{
    const std::string& path = LargeProfile();
    for (auto _ : state) {
        auto* profile = new ZELRbaLightProfile();
        profile->ReadIESFile(path);
        benchmark::DoNotOptimize(profile->GetTotalLumens());
        profile->Release();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

// The peer: the file read whole and every number after TILT= parsed with strtod.
void BareStrtodOfTheSameFile(benchmark::State& state)
{
    const std::string& path = LargeProfile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const char* p = text.c_str() + text.find("TILT=NONE") + 9;
        double sum = 0;
        char* end = nullptr;
        for (;;) {
            const double v = std::strtod(p, &end);
            if (end == p)
                break;
            sum += v;
            p = end;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

} // namespace

BENCHMARK(StoreImportCopying)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StoreImportInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareSqliteInsertLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ChooserFirstPaint)->ArgsProduct({{10, 100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(StoreListDocuments)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtListViewFirstPaint)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChooserSearch)->ArgsProduct({{10, 100, 1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(QtFilterProxySearch)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChooserSelectAllAndChoose)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtListViewSelectAll)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreImportSameNames)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadIESFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareStrtodOfTheSameFile)->Unit(benchmark::kMicrosecond);
