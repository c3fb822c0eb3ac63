// What only a shared server meets: connection strings and their passwords, databases that
// are not ours or are newer, a server that goes away in the middle of an import, and two
// editors at work on one store at once.
#include "ZELPLMDocumentStore.h"

#include "ProductDataTestSupport.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELOmyOnlineOfflineSwitch.h"
#include "ZELPLMPostgresBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using ZELPLMTest::PostgresTestDatabase;
using ZELPLMTest::ScratchDir;
using ZELPLMTest::StoreRef;

namespace {

#define ZEL_NEED_POSTGRES()                                                    \
    if (const std::string why = PostgresTestDatabase::Unavailable(); !why.empty()) \
        GTEST_SKIP() << why;                                                   \
    PostgresTestDatabase db;                                                   \
    ASSERT_TRUE(db.Ok()) << db.Problem()

// The same, with a new store on that database: `made` holds it, `dir` is its scratch
// folder, `store` the store and `error` the last message.
#define ZEL_NEED_POSTGRES_STORE()                                                    \
    ZEL_NEED_POSTGRES();                                                            \
    NewStore made(db);                                                              \
    ASSERT_TRUE(made.store.p);                                                      \
    auto& [dir, store, error] = made

std::int64_t Count(const PostgresTestDatabase& db)
{
    return std::stoll(db.Query("SELECT count(*) FROM documents"));
}

// A new store in a scratch folder, on the test's database.
struct NewStore
{
    ScratchDir dir;
    StoreRef store;
    std::string error;
    explicit NewStore(const PostgresTestDatabase& db)
    {
        EXPECT_EQ(ZELPLMDocumentStore::Create(dir / "store", db.Uri(), &store.p, error), S_OK) << error;
    }
    ZELPLMDocumentStore* operator->() const { return store.p; }
};

// `n` small pictures in dir/in, to import.
std::vector<ZELPLMDocumentStore::ImportItem> Pictures(const ScratchDir& dir, int n)
{
    std::vector<ZELPLMDocumentStore::ImportItem> items;
    for (int i = 0; i < n; ++i)
        items.push_back({dir.Write("in/p" + std::to_string(i) + ".png"), std::nullopt, ""});
    return items;
}

} // namespace

TEST(ZELPLMPostgresStore, PasswordsAreMaskedInEveryForm)
{
    struct Row
    {
        const char* given;
        const char* shown;
    } rows[] = {
        {"postgresql://ann:s3cret@db.example/library", "postgresql://ann:***@db.example/library"},
        {"postgres://ann:p%40ss@db:5433/lib?sslmode=require", "postgres://ann:***@db:5433/lib?sslmode=require"},
        {"postgresql://ann@db/lib?password=s3cret&sslmode=require", "postgresql://ann@db/lib?password=***&sslmode=require"},
        {"postgresql://ann@db/lib", "postgresql://ann@db/lib"},
        {"host=db password = 's3 cret' dbname=lib", "host=db password = *** dbname=lib"},
        {"host=db PASSWORD=s3cret", "host=db PASSWORD=***"},
        // The user info ends at the first "@" (or "/"): a "?" or ":" before it is the password's.
        {"postgresql://ann:s3?cret@db/lib", "postgresql://ann:***@db/lib"},
        {"postgresql://ann:s3:cr?et@db/lib?sslmode=require", "postgresql://ann:***@db/lib?sslmode=require"},
        // Query keywords are percent-decoded before they are read.
        {"postgresql://ann@db/lib?pass%77ord=s3cret&sslmode=require", "postgresql://ann@db/lib?pass%77ord=***&sslmode=require"},
        {"postgresql://ann@db/lib?sslmode=require&Password=s3cret", "postgresql://ann@db/lib?sslmode=require&Password=***"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZELPLMPostgresBackend::MaskPassword(row.given), row.shown) << row.given;
}

TEST(ZELPLMPostgresStore, WrongConnectionStringsGetAClearMessage)
{
    ZEL_NEED_POSTGRES();
    ScratchDir dir;
    const std::string server = PostgresTestDatabase::UriOf("nosuchdb");
    struct Row
    {
        std::string database;
        const char* says;
    } rows[] = {
        {server, "cannot connect to the document database"},
        {"postgresql://zeltest:s3cret@/x?host=" + (dir / "no-server") + "&port=1", "cannot connect"},
        {"postgresql://zeltest@/x?nosuchoption=1", "is not valid"},
        {"postgresql://zeltest:s3cret@/x?host=" + (dir / "no-server") + "&nosuchoption=1", "is not valid"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.database);
        StoreRef store;
        std::string error;
        EXPECT_EQ(ZELPLMDocumentStore::Open(dir.Path().string(), row.database, &store.p, error), E_FAIL);
        EXPECT_EQ(store.p, nullptr);
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
        EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    }
    // A database that holds no store is not made by Open.
    StoreRef store;
    std::string error;
    EXPECT_EQ(ZELPLMDocumentStore::Open(dir.Path().string(), db.Uri(), &store.p, error), E_FAIL);
    EXPECT_NE(error.find("holds no document store"), std::string::npos) << error;
    EXPECT_EQ(db.Query("SELECT to_regclass('zel_store') IS NULL"), "t");
}

TEST(ZELPLMPostgresStore, ForeignAndNewerDatabasesAreLeftUnchanged)
{
    ZEL_NEED_POSTGRES();
    ScratchDir dir;
    std::string error;
    {
        StoreRef store;
        ASSERT_EQ(ZELPLMDocumentStore::Create(dir / "store", db.Uri(), &store.p, error), S_OK) << error;
    }
    db.Query("UPDATE zel_store SET value = 99 WHERE key = 'schema_version'");
    StoreRef refused;
    EXPECT_EQ(ZELPLMDocumentStore::Open(dir / "store", db.Uri(), &refused.p, error), E_FAIL);
    EXPECT_NE(error.find("newer version of the store (schema 99; this program reads up to 2); it was left unchanged"),
              std::string::npos)
        << error;
    EXPECT_EQ(db.Query("SELECT value FROM zel_store WHERE key = 'schema_version'"), "99");

    PostgresTestDatabase other;
    ASSERT_TRUE(other.Ok());
    other.Query("CREATE TABLE artwork(id integer)");
    EXPECT_EQ(ZELPLMDocumentStore::Create(dir / "other", other.Uri(), &refused.p, error), E_FAIL);
    EXPECT_NE(error.find("not a document store; it was left unchanged"), std::string::npos) << error;
    EXPECT_EQ(other.Query("SELECT to_regclass('zel_store') IS NULL"), "t");
}

// The server ends the importer's session in the middle of an import: the import fails
// with a clear message, keeps nothing (no record, no copied file), the session does not go
// offline for good, and the next import goes through on a new connection.
TEST(ZELPLMPostgresStore, ServerGoneMidImportKeepsNothingAndTheEditorGoesOn)
{
    ZEL_NEED_POSTGRES_STORE();
    ZELOmyOnlineOfflineSwitch::Reset();
    const auto items = Pictures(dir, 10);
    // The store's is the only other session on its database.
    const std::string pid = db.Query("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                                     "pg_backend_pid()");
    ASSERT_FALSE(pid.empty());
    ZELPLMDocumentStore::ImportResult result;
    const HRESULT hr = store->Import(
        items, "cut", result,
        [&](std::size_t done, std::size_t) {
            if (done == 4)
                db.Query("SELECT pg_terminate_backend(" + pid + ")");
            return true;
        },
        error);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_NE(error.find("was lost"), std::string::npos) << error;
    EXPECT_NE(error.find("nothing of the import was kept"), std::string::npos) << error;
    EXPECT_TRUE(result.ids.empty());
    EXPECT_EQ(Count(db), 0);
    EXPECT_TRUE(ZELPLMDocumentStore::CollectFiles(dir / "store/files").empty());

    ASSERT_EQ(store->Import(items, "again", result, nullptr, error), S_OK) << error;
    EXPECT_EQ(result.ids.size(), items.size());
    EXPECT_EQ(Count(db), 10);
    EXPECT_FALSE(ZELOmyOnlineOfflineSwitch::IsOffline());
    ZELOmyOnlineOfflineSwitch::Reset();
}

// Two editors import files of the same names into one shared folder at the same time, and
// one removes a document the other has chosen.
TEST(ZELPLMPostgresStore, TwoEditorsAtOnce)
{
    ZEL_NEED_POSTGRES();
    ScratchDir dir;
    std::string error;
    StoreRef first, second;
    ASSERT_EQ(ZELPLMDocumentStore::Create(dir / "shared", db.Uri(), &first.p, error), S_OK) << error;
    ASSERT_EQ(ZELPLMDocumentStore::Open(dir / "shared", db.Uri(), &second.p, error), S_OK) << error;

    constexpr int PerEditor = 40;
    std::vector<ZELPLMDocumentStore::ImportItem> a, b;
    for (int i = 0; i < PerEditor; ++i) {
        a.push_back({dir.Write("ann/tile" + std::to_string(i) + ".png", "ann " + std::to_string(i)), std::nullopt, ""});
        b.push_back({dir.Write("bob/tile" + std::to_string(i) + ".png", "bob " + std::to_string(i)), std::nullopt, ""});
    }
    ZELPLMDocumentStore::ImportResult ra, rb;
    std::string ea, eb;
    HRESULT ha = E_FAIL, hb = E_FAIL;
    std::thread ann([&] { ha = first->Import(a, "ann", ra, nullptr, ea); });
    std::thread bob([&] { hb = second->Import(b, "bob", rb, nullptr, eb); });
    ann.join();
    bob.join();
    ASSERT_EQ(ha, S_OK) << ea;
    ASSERT_EQ(hb, S_OK) << eb;
    EXPECT_EQ(Count(db), 2 * PerEditor);
    // Every document keeps its own file, with its own bytes.
    std::vector<ZELPLMDocumentRecord> all;
    ASSERT_EQ(first->ListDocuments({}, all, error), S_OK);
    std::set<std::string> files;
    for (const auto& r : all) {
        std::string full;
        ASSERT_EQ(first->ResolveFile(r, full), ZELPLMFileResolved) << r.file;
        files.insert(r.file);
        std::ifstream in(full);
        std::string who;
        in >> who;
        EXPECT_EQ(who, std::find(ra.ids.begin(), ra.ids.end(), r.id) != ra.ids.end() ? "ann" : "bob") << r.file;
    }
    EXPECT_EQ(files.size(), all.size());

    // Bob removes what Ann has chosen: her document says it is gone.
    const std::int64_t chosen = ra.ids[0];
    ASSERT_EQ(second->RemoveDocument(chosen, error), S_OK) << error;
    ZELIPLMDmtDocument* doc = nullptr;
    EXPECT_EQ(first->CreateDocument(chosen, &doc, error), S_FALSE);
    EXPECT_EQ(doc, nullptr);
    // Changes come to an open store as notifications.
    EXPECT_TRUE(first->GetBackend().TakeChanges());
}

// Another user's transaction reads the documents and changes a document type while an
// import is under way: the server cancels the import with a serialization failure, and
// the import is tried again on its own and kept whole, once.
TEST(ZELPLMPostgresStore, AnImportThatMeetsAConflictIsTriedAgainAndKeptOnce)
{
    ZEL_NEED_POSTGRES_STORE();
    const auto items = Pictures(dir, 6);
    int conflicts = 0, calls = 0;
    ZELPLMDocumentStore::ImportResult result;
    const HRESULT hr = store->Import(
        items, "busy", result,
        [&](std::size_t done, std::size_t) {
            ++calls;
            if (done == 2 && conflicts++ == 0) {
                const std::string other = db.Query("BEGIN ISOLATION LEVEL SERIALIZABLE;"
                                                   " SELECT count(*) FROM documents;"
                                                   " UPDATE document_types SET name = name WHERE id = 1;"
                                                   " COMMIT");
                EXPECT_EQ(other.rfind("error", 0), std::string::npos) << other;
            }
            return true;
        },
        error);
    ASSERT_EQ(hr, S_OK) << error;
    EXPECT_EQ(conflicts, 2) << "the import was not tried again";
    EXPECT_GT(calls, static_cast<int>(items.size()));
    EXPECT_EQ(result.ids.size(), items.size());
    EXPECT_EQ(Count(db), 6);
    EXPECT_EQ(db.Query("SELECT count(*) FROM imports WHERE source = 'busy'"), "1");
    EXPECT_EQ(db.Query("SELECT count(*) FROM documents d JOIN imports i ON i.id = d.import_id"
                       " WHERE i.count = 6 AND i.source = 'busy'"),
              "6");
    EXPECT_EQ(ZELPLMDocumentStore::CollectFiles(dir / "store/files").size(), items.size());
}

// The server drops the store's session and refuses new ones: the next call goes offline
// with a clear message at once; once the server takes connections again, the next call
// reconnects and the session is online again.
TEST(ZELPLMPostgresStore, AFailedReconnectGoesOfflineAndTheServerBringsItBack)
{
    ZEL_NEED_POSTGRES_STORE();
    ZELOmyOnlineOfflineSwitch::Reset();
    ZELPLMDocumentStore::ImportResult imported;
    ASSERT_EQ(store->Import({{dir.Write("in/a.png"), std::nullopt, ""}}, "one", imported, nullptr, error), S_OK) << error;
    const std::string name = db.Query("SELECT current_database()");
    auto onAdmin = [](const std::string& sql) {
        const std::string answer = PostgresTestDatabase::QueryOn(PostgresTestDatabase::UriOf("postgres"), sql);
        EXPECT_EQ(answer.rfind("error", 0), std::string::npos) << sql << ": " << answer;
    };
    onAdmin("ALTER DATABASE " + name + " ALLOW_CONNECTIONS false");
    onAdmin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + name + "'");

    std::int64_t count = -1;
    EXPECT_EQ(store->GetBackend().CountDocuments(count, error), E_FAIL);
    EXPECT_NE(error.find("cannot be reached"), std::string::npos) << error;
    EXPECT_TRUE(ZELOmyOnlineOfflineSwitch::IsOffline());
    EXPECT_NE(ZELOmyOnlineOfflineSwitch::GetOfflineReason().find("cannot be reached"), std::string::npos);
    std::vector<ZELPLMDocumentRecord> listed;
    EXPECT_EQ(store->ListDocuments({}, listed, error), E_FAIL);
    EXPECT_TRUE(ZELOmyOnlineOfflineSwitch::IsOffline());

    onAdmin("ALTER DATABASE " + name + " ALLOW_CONNECTIONS true");
    EXPECT_EQ(store->GetBackend().CountDocuments(count, error), S_OK) << error;
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(ZELOmyOnlineOfflineSwitch::IsOffline());
    ZELOmyOnlineOfflineSwitch::Reset();
}

// The rows of an import go to the server in batches: hundreds of rows come back with
// their ids in order, one progress call each; a row the server refuses in the middle of
// a batch fails the import by its name, keeps nothing, and the next import goes through.
TEST(ZELPLMPostgresStore, ImportsGoInBatchesInOrderAndAllOrNothing)
{
    ZEL_NEED_POSTGRES_STORE();
    ZELPLMStoreBackend& backend = store->GetBackend();
    auto records = [](int n) {
        std::vector<ZELPLMDocumentRecord> out(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            out[static_cast<std::size_t>(i)].name = "tile'; DROP TABLE documents; --" + std::to_string(i);
            out[static_cast<std::size_t>(i)].type = ZELPLMDocumentType::TextureImage;
            out[static_cast<std::size_t>(i)].file = i % 7 ? "files/tile" + std::to_string(i) + ".png" : "";
            out[static_cast<std::size_t>(i)].extension = "png";
        }
        return out;
    };
    const auto many = records(700);
    std::vector<std::size_t> calls;
    std::vector<std::int64_t> ids;
    ASSERT_EQ(backend.ImportDocuments(many, "many", ids,
                                      [&](std::size_t done, std::size_t total) {
                                          EXPECT_EQ(total, many.size());
                                          calls.push_back(done);
                                          return true;
                                      },
                                      error),
              S_OK)
        << error;
    ASSERT_EQ(ids.size(), many.size());
    ASSERT_EQ(calls.size(), many.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], i + 1);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (std::size_t i : {std::size_t(0), std::size_t(255), std::size_t(256), std::size_t(699)}) {
        ZELPLMDocumentRecord r;
        ASSERT_EQ(backend.GetDocument(ids[i], r, error), S_OK) << error;
        EXPECT_EQ(r.name, many[i].name);
        EXPECT_EQ(r.file, many[i].file);
        EXPECT_EQ(r.extension, many[i].file.empty() ? "" : "png");
    }

    auto refused = records(600);
    refused[300].type = static_cast<ZELPLMDocumentType>(99);
    EXPECT_EQ(backend.ImportDocuments(refused, "refused", ids, nullptr, error), E_FAIL);
    EXPECT_NE(error.find(refused[300].name), std::string::npos) << error;
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(Count(db), 700);
    EXPECT_EQ(db.Query("SELECT count(*) FROM imports WHERE source = 'refused'"), "0");

    // Abandoned by its progress callback half-way through a batch.
    EXPECT_EQ(backend.ImportDocuments(records(300), "abandoned", ids,
                                      [](std::size_t done, std::size_t) { return done < 100; }, error),
              E_FAIL);
    EXPECT_NE(error.find("abandoned"), std::string::npos) << error;
    EXPECT_EQ(Count(db), 700);

    ASSERT_EQ(backend.ImportDocuments(records(3), "after", ids, nullptr, error), S_OK) << error;
    EXPECT_EQ(Count(db), 703);
    ASSERT_EQ(backend.ImportDocuments({}, "nothing", ids, nullptr, error), S_OK) << error;
    EXPECT_TRUE(ids.empty());
}

// A migration into the server goes in the same batches and keeps each record as it was.
TEST(ZELPLMPostgresStore, AMigrationKeepsEveryRecordAcrossBatches)
{
    ZEL_NEED_POSTGRES_STORE();
    std::vector<ZELPLMDocumentRecord> records(300);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].id = static_cast<std::int64_t>(10 + 3 * i);
        records[i].name = "old " + std::to_string(i);
        records[i].type = ZELPLMDocumentType::LightProfile;
        records[i].file = "files/old" + std::to_string(i) + ".ies";
        records[i].extension = "ies";
        records[i].created = static_cast<std::int64_t>(1000 + i);
        records[i].modified = static_cast<std::int64_t>(i == 7 ? 0 : 2000 + i);
    }
    ASSERT_EQ(store->GetBackend().WriteMigratedDocuments(records, "migrated", error), S_OK) << error;
    std::vector<ZELPLMDocumentRecord> back;
    ASSERT_EQ(store->ListDocuments({}, back, error), S_OK) << error;
    ASSERT_EQ(back.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(back[i].id, records[i].id);
        EXPECT_EQ(back[i].name, records[i].name);
        EXPECT_EQ(back[i].file, records[i].file);
        EXPECT_EQ(back[i].created, records[i].created);
        EXPECT_EQ(back[i].modified, records[i].modified);
    }
    // New documents are numbered after the migrated ones.
    std::vector<std::int64_t> ids;
    ASSERT_EQ(store->GetBackend().ImportDocuments({records[0]}, "new", ids, nullptr, error), S_OK) << error;
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_GT(ids[0], records.back().id);
    // A second migration into a store that holds documents is refused, nothing written.
    EXPECT_EQ(store->GetBackend().WriteMigratedDocuments(records, "again", error), E_FAIL);
    EXPECT_EQ(Count(db), 301);
}

// The progress callback of an import may ask the store something (how many documents it
// holds, what it now lists), between the batches as between rows: the import goes on.
TEST(ZELPLMPostgresStore, AnImportsProgressMayAskTheStore)
{
    ZEL_NEED_POSTGRES_STORE();
    ZELPLMStoreBackend& backend = store->GetBackend();
    std::vector<ZELPLMDocumentRecord> records(300);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].name = "q\"'\\$1 \u202E\U0001F600e\u0301 " + std::to_string(i);
        records[i].type = ZELPLMDocumentType::TextureImage;
    }
    std::vector<std::int64_t> ids;
    std::vector<std::size_t> listed;
    ASSERT_EQ(backend.ImportDocuments(records, "asking", ids,
                                      [&](std::size_t done, std::size_t) {
                                          if (done % 100 == 0) {
                                              std::vector<ZELPLMDocumentRecord> all;
                                              std::string e;
                                              EXPECT_EQ(backend.ListDocuments({}, all, e), S_OK) << e;
                                              listed.push_back(all.size());
                                          }
                                          return true;
                                      },
                                      error),
              S_OK)
        << error;
    ASSERT_EQ(ids.size(), records.size());
    ASSERT_EQ(listed.size(), 3u);
    for (std::size_t k = 0; k < listed.size(); ++k)
        EXPECT_GE(listed[k], 100 * (k + 1)); // the import's own rows, in its transaction
    ZELPLMDocumentRecord last;
    ASSERT_EQ(backend.GetDocument(ids.back(), last, error), S_OK) << error;
    EXPECT_EQ(last.name, records.back().name);
    EXPECT_EQ(Count(db), 300);

    // The server ends the session after the first batch, and the callback's question
    // connects again: the rest of the import is not written on the new session outside
    // any transaction, and nothing of it is kept.
    const std::string pid = db.Query("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                                     "pg_backend_pid()");
    ASSERT_FALSE(pid.empty());
    std::vector<ZELPLMDocumentRecord> more(600, records.front());
    EXPECT_EQ(backend.ImportDocuments(more, "cut", ids,
                                      [&](std::size_t done, std::size_t) {
                                          if (done == 256) {
                                              db.Query("SELECT pg_terminate_backend(" + pid + ")");
                                              std::vector<ZELPLMDocumentRecord> all;
                                              std::string e;
                                              backend.ListDocuments({}, all, e);
                                          }
                                          return true;
                                      },
                                      error),
              E_FAIL);
    EXPECT_NE(error.find("was lost"), std::string::npos) << error;
    EXPECT_NE(error.find("nothing of the import was kept"), std::string::npos) << error;
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(Count(db), 300);
    EXPECT_EQ(db.Query("SELECT count(*) FROM imports WHERE source = 'cut'"), "0");
}

// A change asked for from an import's progress callback would commit the import's own
// transaction half-way: it is refused, and the import stays all or nothing.
TEST(ZELPLMPostgresStore, AChangeAskedForDuringAnImportIsRefusedAndTheImportStaysWhole)
{
    ZEL_NEED_POSTGRES_STORE();
    ZELPLMStoreBackend& backend = store->GetBackend();
    std::vector<ZELPLMDocumentRecord> records(300);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].name = "r" + std::to_string(i);
        records[i].type = ZELPLMDocumentType::TextureImage;
    }
    std::vector<std::int64_t> ids;
    ASSERT_EQ(backend.ImportDocuments({records[0]}, "first", ids, nullptr, error), S_OK) << error;
    const std::int64_t first = ids.at(0);
    records[280].type = static_cast<ZELPLMDocumentType>(99); // refused by the server
    HRESULT removed = S_OK;
    std::string removeError;
    EXPECT_EQ(backend.ImportDocuments(records, "refused", ids,
                                      [&](std::size_t done, std::size_t) {
                                          if (done == 256)
                                              removed = backend.RemoveDocument(first, removeError);
                                          return true;
                                      },
                                      error),
              E_FAIL);
    EXPECT_EQ(removed, E_FAIL);
    EXPECT_NE(removeError.find("import"), std::string::npos) << removeError;
    EXPECT_EQ(Count(db), 1);
    EXPECT_EQ(db.Query("SELECT count(*) FROM imports WHERE source = 'refused'"), "0");
    // Afterwards the change goes through.
    EXPECT_EQ(backend.RemoveDocument(first, error), S_OK) << error;
    EXPECT_EQ(Count(db), 0);
}
