// The document store on its two databases side by side, in one run: the embedded SQLite
// file and a PostgreSQL server (a private one started for the run from Debian's
// postgresql package, or the one named by ZELBenchPostgres, a connection URI):
// - an import of N = 10, 100, 1000 and 10,000 documents (files already in the store's
//   folder: the records and the path checks are what is measured, the same on both);
// - the listing of 10,000 documents that the chooser reads when it opens;
// - the chooser's first paint over 10,000 documents.
#include "PLMPSISessionHelpers.h"
#include "support/BenchDocumentStores.h"

#include <libpq-fe.h>

using namespace ZELBenchStores;

namespace {

constexpr int Documents = 10000;
enum Backend { Sqlite = 0, Postgres = 1 };

std::string Run(const std::string& uri, const std::string& sql)
{
    PGconn* c = PQconnectdb(uri.c_str());
    std::string problem;
    if (PQstatus(c) != CONNECTION_OK) {
        problem = PQerrorMessage(c);
    } else {
        PGresult* r = PQexec(c, sql.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            problem = PQerrorMessage(c);
        PQclear(r);
    }
    PQfinish(c);
    return problem;
}

// The server of this run, stopped when the run ends.
class Server
{
public:
    Server()
    {
        if (const char* given = std::getenv("ZELBenchPostgres")) {
            _admin = given;
        } else {
            _info = (Scratch() / "server.info").string();
            const std::string start = "bash " ZEL_PG_SERVER_SCRIPT " start " + _info + " >&2";
            std::ifstream in;
            if (std::system(start.c_str()) == 0)
                in.open(_info);
            std::string folder, port;
            if (!std::getline(in, folder) || !std::getline(in, port)) {
                _problem = "PostgreSQL is not installed or did not start (tests/support/postgres-test-server.sh)";
                return;
            }
            _admin = "postgresql://zeltest@/postgres?host=" + folder + "&port=" + port;
            _base = "postgresql://zeltest@/%s?host=" + folder + "&port=" + port;
        }
    }
    ~Server()
    {
        if (!_info.empty())
            std::system(("bash " ZEL_PG_SERVER_SCRIPT " stop " + _info).c_str());
    }
    const std::string& Problem() const { return _problem; }
    // A fresh, empty database; its URI.
    std::string FreshDatabase(const std::string& name)
    {
        Run(_admin, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        if (const std::string p = Run(_admin, "CREATE DATABASE " + name + " TEMPLATE template0"); !p.empty())
            _problem = p;
        if (_base.empty()) {
            // ZELBenchPostgres names the server: the database replaces its path.
            const std::size_t q = _admin.find('?');
            const std::size_t slash = _admin.rfind('/', q);
            return _admin.substr(0, slash + 1) + name + (q == std::string::npos ? "" : _admin.substr(q));
        }
        std::string uri = _base;
        uri.replace(uri.find("%s"), 2, name);
        return uri;
    }

private:
    std::string _info, _admin, _base, _problem;
};

Server& PgServer()
{
    static Server server;
    return server;
}

// A new store folder (and database) for `backend`; its database ("" for the file).
std::string FreshStore(Backend backend, const std::string& name, ZELPLMDocumentStore** store)
{
    const fs::path root = Scratch() / (name + (backend == Sqlite ? "-sqlite" : "-pg"));
    const std::string database = backend == Sqlite ? std::string() : PgServer().FreshDatabase("zel_bench_" + name);
    *store = ZELBenchStores::FreshStore(root, database);
    return database;
}

bool Skip(benchmark::State& state, Backend backend)
{
    if (backend == Postgres && !PgServer().Problem().empty()) {
        state.SkipWithError(PgServer().Problem().c_str());
        return true;
    }
    return false;
}

void StoreImport(benchmark::State& state)
{
    const auto backend = static_cast<Backend>(state.range(0));
    if (Skip(state, backend))
        return;
    const fs::path library = Scratch() / (std::string("import") + (backend == Sqlite ? "-sqlite" : "-pg")) / "library";
    MeasureImport(state, PictureItems(library, static_cast<int>(state.range(1))), [&] {
        ZELPLMDocumentStore* store = nullptr;
        FreshStore(backend, "import", &store);
        return store;
    });
}

// A store of 10,000 records (files recorded, not on disk: the listing must not look).
struct Filled
{
    std::string root, database;
};
const Filled& FilledStore(Backend backend)
{
    static Filled filled[2];
    Filled& f = filled[backend];
    if (!f.root.empty())
        return f;
    ZELPLMDocumentStore* store = nullptr;
    f.database = FreshStore(backend, "listing", &store);
    if (!store)
        return f;
    std::vector<std::int64_t> ids;
    std::string error;
    store->GetBackend().ImportDocuments(PictureRecords(Documents), "bench", ids, nullptr, error);
    f.root = store->GetRoot();
    store->Release();
    return f;
}

void StoreList(benchmark::State& state)
{
    const auto backend = static_cast<Backend>(state.range(0));
    if (Skip(state, backend))
        return;
    const Filled& f = FilledStore(backend);
    ZELPLMDocumentStore* store = nullptr;
    std::string error;
    if (FAILED(ZELPLMDocumentStore::Open(f.root, f.database, &store, error))) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<ZELPLMDocumentRecord> records;
    for (auto _ : state) {
        store->ListDocuments({}, records, error);
        benchmark::DoNotOptimize(records.size());
    }
    store->Release();
    state.SetItemsProcessed(state.iterations() * Documents);
}

void ChooserFirstPaint(benchmark::State& state)
{
    const auto backend = static_cast<Backend>(state.range(0));
    if (Skip(state, backend))
        return;
    const Filled& f = FilledStore(backend);
    if (f.database.empty())
        ::unsetenv("ZELPLMDatabase");
    else
        ::setenv("ZELPLMDatabase", f.database.c_str(), 1);
    GetSessionHelpers()->SetStoreRoot(f.root);
    ZELBenchStores::ChooserFirstPaint(state, false);
    GetSessionHelpers()->SetStoreRoot("");
    ::unsetenv("ZELPLMDatabase");
    state.SetItemsProcessed(state.iterations() * Documents);
}

void Backends(benchmark::internal::Benchmark* b)
{
    b->ArgName("postgres")->Arg(Sqlite)->Arg(Postgres)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(StoreImport)
    ->ArgNames({"postgres", "n"})
    ->ArgsProduct({{Sqlite, Postgres}, {10, 100, 1000, Documents}})
    ->Unit(benchmark::kMillisecond)
    // Each run makes its database afresh (outside the timing): a few runs are enough.
    ->Iterations(10);
BENCHMARK(StoreList)->Apply(Backends);
BENCHMARK(ChooserFirstPaint)->Apply(Backends);
