#include "ZELPLMDocumentStore.h"

#include "ProductDataTestSupport.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELPLMSqliteBackend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using ZELPLMTest::ScratchDir;
using ZELPLMTest::StoreRef;

namespace {

std::vector<ZELPLMDocumentStore::ImportItem> Items(std::initializer_list<std::string> paths)
{
    std::vector<ZELPLMDocumentStore::ImportItem> items;
    for (const auto& p : paths)
        items.push_back({p, std::nullopt, ""});
    return items;
}

std::vector<std::string> Names(const std::vector<ZELPLMDocumentRecord>& records)
{
    std::vector<std::string> names;
    for (const auto& r : records)
        names.push_back(r.name);
    return names;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Pragma(const std::string& db, const char* pragma)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(h, pragma, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(h);
    return out;
}

} // namespace

ZEL_STORE_TEST(ZELPLMDocumentStore, ImportListAndMoveTheStoreFolder)
{
    ScratchDir dir;
    const std::string root = dir / "store";
    StoreRef store;
    std::string error;
    ASSERT_EQ(backend.Create(root, &store.p, error), S_OK) << error;
    // A store is made once.
    ZELPLMDocumentStore* again = nullptr;
    EXPECT_EQ(backend.Create(root, &again, error), E_FAIL);
    EXPECT_NE(error.find("already holds"), std::string::npos);

    auto items = Items({dir.Write("in/wood.png"), dir.Write("in/Sky.exr"), dir.Write("in/spot.ies"),
                        dir.Write("in/notes.txt"), dir / "in", dir / "in/missing.png", dir.Write("in/marble.jpg")});
    items.push_back({dir.Write("in/glass.png"), ZELPLMDocumentType::ShaderImage, "Glass pane"});
    ZELPLMDocumentStore::ImportResult result;
    ASSERT_EQ(store->Import(items, "test", result, nullptr, error), S_OK) << error;
    EXPECT_EQ(result.ids.size(), 5u);
    ASSERT_EQ(result.skipped.size(), 3u);
    EXPECT_NE(result.skipped[0].find("notes.txt: unknown kind"), std::string::npos);
    EXPECT_NE(result.skipped[1].find("not a file"), std::string::npos);

    std::vector<ZELPLMDocumentRecord> all;
    ASSERT_EQ(store->ListDocuments({}, all, error), S_OK);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"wood", "Sky", "spot", "marble", "Glass pane"}));
    EXPECT_EQ(all[1].type, ZELPLMDocumentType::EnvironmentImage);
    EXPECT_EQ(all[2].type, ZELPLMDocumentType::LightProfile);
    EXPECT_EQ(all[4].type, ZELPLMDocumentType::ShaderImage);
    EXPECT_EQ(all[0].file, "files/wood.png");
    EXPECT_EQ(all[0].extension, "png");
    EXPECT_GT(all[0].created, 0);
    EXPECT_EQ(all[0].created, all[0].modified);

    struct Query
    {
        const char* name;
        ZELPLMDocumentQuery query;
        std::vector<std::string> expected;
    } queries[] = {
        {"by type", {ZELPLMDocumentType::TextureImage, "", "", -1}, {"wood", "marble"}},
        {"by name, any case", {std::nullopt, "SK", "", -1}, {"Sky"}},
        {"by extension", {std::nullopt, "", "png", -1}, {"wood", "Glass pane"}},
        {"extension is exact", {std::nullopt, "", "PNG", -1}, {}},
        {"limit", {std::nullopt, "", "", 2}, {"wood", "Sky"}},
    };
    for (const auto& q : queries) {
        std::vector<ZELPLMDocumentRecord> found;
        ASSERT_EQ(store->ListDocuments(q.query, found, error), S_OK);
        EXPECT_EQ(Names(found), q.expected) << q.name;
    }

    // The folder moves; its documents follow.
    store.p->Release();
    store.p = nullptr;
    fs::rename(root, dir / "moved");
    ASSERT_EQ(backend.Open(dir / "moved", &store.p, error), S_OK) << error;
    ZELPLMDocumentRecord wood;
    ASSERT_EQ(store->GetDocument(result.ids[0], wood, error), S_OK);
    std::string full;
    EXPECT_EQ(store->ResolveFile(wood, full), ZELPLMFileResolved);
    EXPECT_EQ(full, fs::canonical(dir / "moved").string() + "/files/wood.png");
    EXPECT_EQ(store->GetDocument(9999, wood, error), S_FALSE);
}

ZEL_STORE_TEST(ZELPLMDocumentStore, FilesInsideTheRootStayAndOthersAreCopiedUnderFreeNames)
{
    ScratchDir dir;
    StoreRef store;
    std::string error;
    ASSERT_EQ(backend.Create(dir / "store", &store.p, error), S_OK);
    const std::string inside = dir.Write("store/library/oak.png");
    ZELPLMDocumentStore::ImportResult result;
    ASSERT_EQ(store->Import(Items({inside, dir.Write("a/wood.png"), dir.Write("b/wood.png"), dir.Write("c/wood.png"),
                                   dir / "store/documents.zelpdm"}),
                            "test", result, nullptr, error),
              S_OK);
    ASSERT_EQ(result.skipped.size(), 1u);
    // The embedded database is never a document; on a server there is no such file.
    EXPECT_NE(result.skipped[0].find(backend.IsEmbedded() ? "own database" : "not a file"), std::string::npos);
    std::vector<ZELPLMDocumentRecord> all;
    store->ListDocuments({}, all, error);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].file, "library/oak.png");
    EXPECT_EQ(all[1].file, "files/wood.png");
    EXPECT_EQ(all[2].file, "files/wood-2.png");
    EXPECT_EQ(all[3].file, "files/wood-3.png");
    // A second import finds the names taken on disk.
    ASSERT_EQ(store->Import(Items({dir.Write("d/wood.png")}), "again", result, nullptr, error), S_OK);
    store->ListDocuments({}, all, error);
    EXPECT_EQ(all.back().file, "files/wood-4.png");
    EXPECT_FALSE(fs::exists(dir / "store/files/.wood-4.png.part"));
}

ZEL_STORE_TEST(ZELPLMDocumentStore, FileStatesAndPathsThatLeaveTheRoot)
{
    ScratchDir dir;
    StoreRef store;
    std::string error;
    ASSERT_EQ(backend.Create(dir / "store", &store.p, error), S_OK);
    dir.Write("store/files/here.png");
    dir.Write("secret.png", "outside");
    fs::create_symlink(dir / "secret.png", dir / "store/files/link-out.png");
    fs::create_symlink(dir / "store/files/here.png", dir / "store/files/link-in.png");
    fs::create_directories(dir / "store/files/folder.png");

    struct Row
    {
        const char* file;
        int state;
    } rows[] = {
        {"", ZELPLMFileNone},
        {"files/here.png", ZELPLMFileResolved},
        {"files/link-in.png", ZELPLMFileResolved},
        {"files/gone.png", ZELPLMFileUnresolved},
        {"files/folder.png", ZELPLMFileUnresolved},
        {"files/link-out.png", ZELPLMFileUnresolved},
        {"../secret.png", ZELPLMFileUnresolved},
        {"files/../../secret.png", ZELPLMFileUnresolved},
        {"/etc/passwd", ZELPLMFileUnresolved},
        {"files\\..\\..\\secret.png", ZELPLMFileUnresolved},
        {"files//here.png", ZELPLMFileUnresolved},
    };
    std::vector<ZELPLMDocumentRecord> records;
    for (const Row& row : rows) {
        ZELPLMDocumentRecord r;
        r.name = row.file;
        r.file = row.file;
        records.push_back(r);
    }
    std::vector<std::int64_t> ids;
    ASSERT_EQ(store->GetBackend().ImportDocuments(records, "hand-made", ids, nullptr, error), S_OK) << error;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(rows[i].file);
        ZELIPLMDmtDocument* doc = nullptr;
        ASSERT_EQ(store->CreateDocument(ids[i], &doc, error), S_OK);
        ZELUnicodeString path = "stale";
        EXPECT_EQ(doc->GetFile(path), rows[i].state);
        EXPECT_EQ(path.IsEmpty(), rows[i].state != ZELPLMFileResolved);
        EXPECT_EQ(doc->GetIdentifier(), std::to_string(ids[i]));
        doc->Release();
    }
    // The document outlives the caller's reference on the store.
    ZELIPLMDmtDocument* kept = nullptr;
    ASSERT_EQ(store->CreateDocument(ids[1], &kept, error), S_OK);
    store.p->Release();
    store.p = nullptr;
    ZELUnicodeString path;
    EXPECT_EQ(kept->GetFile(path), ZELPLMFileResolved);
    kept->Release();
}

// Outside text is data, never SQL.
ZEL_STORE_TEST(ZELPLMDocumentStore, NamesAndFiltersAreBoundNotInterpreted)
{
    ScratchDir dir;
    StoreRef store;
    std::string error;
    ASSERT_EQ(backend.Create(dir / "store", &store.p, error), S_OK);
    const char* hostile = "x'); DROP TABLE documents; --";
    ZELPLMDocumentStore::ImportResult result;
    ASSERT_EQ(store->Import({{dir.Write("in/a.png"), std::nullopt, hostile}, {dir.Write("in/b.png"), std::nullopt, ""}},
                            "'; DELETE FROM imports; --", result, nullptr, error),
              S_OK);
    std::vector<ZELPLMDocumentRecord> found;
    ASSERT_EQ(store->ListDocuments({std::nullopt, "%' OR 1=1 --", "", -1}, found, error), S_OK);
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(store->ListDocuments({std::nullopt, "drop table", "", -1}, found, error), S_OK);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, hostile);
    ASSERT_EQ(store->ListDocuments({std::nullopt, "", "png' OR '1'='1", -1}, found, error), S_OK);
    EXPECT_TRUE(found.empty());
}

TEST(ZELPLMDocumentStore, SchemaVersionsMigrationAndRefusals)
{
    ScratchDir dir;
    std::string error;
    // A store of the first schema, with a document, is brought forward when opened.
    fs::create_directories(dir / "old/files");
    const std::string oldDb = dir / ("old/" + std::string(ZELPLMDocumentStore::DatabaseFileName));
    ASSERT_EQ(ZELPLMSqliteBackend::CreateAtVersion(oldDb, 1, error), S_OK) << error;
    {
        sqlite3* h = nullptr;
        sqlite3_open(oldDb.c_str(), &h);
        sqlite3_exec(h, "INSERT INTO documents(name, type, file, created, modified) VALUES ('oak', 1, 'files/oak.png', 1, 2)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    {
        StoreRef store;
        ASSERT_EQ(ZELPLMDocumentStore::Open(dir / "old", &store.p, error), S_OK) << error;
        EXPECT_EQ(store->GetBackend().GetSchemaVersion(), ZELPLMSqliteBackend::CurrentSchemaVersion);
        std::vector<ZELPLMDocumentRecord> all;
        ASSERT_EQ(store->ListDocuments({}, all, error), S_OK);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].extension, "png");
        EXPECT_EQ(all[0].created, 1);
    }
    EXPECT_EQ(Pragma(oldDb, "PRAGMA user_version"), std::to_string(ZELPLMSqliteBackend::CurrentSchemaVersion));
    EXPECT_EQ(Pragma(oldDb, "PRAGMA journal_mode"), "wal");

    // A newer schema is refused with a clear message and left as it was.
    fs::create_directories(dir / "new");
    const std::string newDb = dir / ("new/" + std::string(ZELPLMDocumentStore::DatabaseFileName));
    ASSERT_EQ(ZELPLMSqliteBackend::CreateAtVersion(newDb, 2, error), S_OK);
    {
        sqlite3* h = nullptr;
        sqlite3_open(newDb.c_str(), &h);
        sqlite3_exec(h, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const std::string before = ReadAll(newDb);
    StoreRef refused;
    EXPECT_EQ(ZELPLMDocumentStore::Open(dir / "new", &refused.p, error), E_FAIL);
    EXPECT_EQ(refused.p, nullptr);
    EXPECT_NE(error.find("newer version of the store (schema 99; this program reads up to 2)"), std::string::npos)
        << error;
    EXPECT_EQ(ReadAll(newDb), before);
    EXPECT_FALSE(fs::exists(newDb + "-wal"));

    // Another program's database, and a file that is no database at all.
    fs::create_directories(dir / "foreign");
    const std::string foreignDb = dir / ("foreign/" + std::string(ZELPLMDocumentStore::DatabaseFileName));
    {
        sqlite3* h = nullptr;
        sqlite3_open(foreignDb.c_str(), &h);
        sqlite3_exec(h, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    EXPECT_EQ(ZELPLMDocumentStore::Open(dir / "foreign", &refused.p, error), E_FAIL);
    EXPECT_NE(error.find("not a document store"), std::string::npos) << error;
    dir.Write("garbage/" + std::string(ZELPLMDocumentStore::DatabaseFileName), std::string(4096, 'x'));
    const std::string garbage = ReadAll(dir / ("garbage/" + std::string(ZELPLMDocumentStore::DatabaseFileName)));
    EXPECT_EQ(ZELPLMDocumentStore::Open(dir / "garbage", &refused.p, error), E_FAIL);
    EXPECT_EQ(ReadAll(dir / ("garbage/" + std::string(ZELPLMDocumentStore::DatabaseFileName))), garbage);
    EXPECT_EQ(ZELPLMDocumentStore::Open(dir / "nothing-here", &refused.p, error), E_FAIL);
    fs::create_directories(dir / "empty");
    EXPECT_EQ(ZELPLMDocumentStore::Open(dir / "empty", &refused.p, error), E_FAIL);
    EXPECT_NE(error.find("holds no document store"), std::string::npos);
}

ZEL_STORE_TEST(ZELPLMDocumentStore, RemoveRelinkAndCheck)
{
    ScratchDir dir;
    StoreRef store;
    std::string error;
    ASSERT_EQ(backend.Create(dir / "store", &store.p, error), S_OK);
    ZELPLMDocumentStore::ImportResult result;
    ASSERT_EQ(store->Import(Items({dir.Write("in/a.png"), dir.Write("in/b.png"), dir.Write("in/c.png")}), "t", result,
                            nullptr, error),
              S_OK);
    ASSERT_EQ(result.ids.size(), 3u);
    // b loses its file, and a stray file appears in files/.
    fs::remove(dir / "store/files/b.png");
    dir.Write("store/files/stray.png");
    ZELPLMDocumentStore::CheckReport report;
    ASSERT_EQ(store->Check(report, error), S_OK);
    EXPECT_EQ(report.integrity, "ok");
    ASSERT_EQ(report.unresolved.size(), 1u);
    EXPECT_EQ(report.unresolved[0].name, "b");
    EXPECT_EQ(report.filesNotInStore, (std::vector<std::string>{"files/stray.png"}));

    // Relink b to a file from outside: copied in, resolved again.
    ASSERT_EQ(store->RelinkDocument(result.ids[1], dir.Write("found/b-again.png"), error), S_OK) << error;
    ZELPLMDocumentRecord b;
    store->GetDocument(result.ids[1], b, error);
    EXPECT_EQ(b.file, "files/b-again.png");
    std::string full;
    EXPECT_EQ(store->ResolveFile(b, full), ZELPLMFileResolved);
    EXPECT_EQ(store->RelinkDocument(result.ids[1], dir / "found/none.png", error), E_FAIL);
    EXPECT_EQ(store->RelinkDocument(12345, dir / "found/b-again.png", error), S_FALSE);

    // Remove takes the copied file with it, unless another document records it.
    ASSERT_EQ(store->RelinkDocument(result.ids[2], dir / "store/files/a.png", error), S_OK);
    EXPECT_EQ(store->RemoveDocument(result.ids[0], error), S_OK);
    EXPECT_TRUE(fs::exists(dir / "store/files/a.png"));
    EXPECT_EQ(store->RemoveDocument(result.ids[2], error), S_OK);
    EXPECT_FALSE(fs::exists(dir / "store/files/a.png"));
    EXPECT_TRUE(fs::exists(dir / "store/files/c.png")) << "a file left by a relink stays, for check to report";
    EXPECT_EQ(store->RemoveDocument(result.ids[2], error), S_FALSE);
}

// A write that fails, is abandoned or is refused keeps nothing, and the store takes the
// next one: the transaction it opened is closed on every way out.
TEST(ZELPLMSqliteBackend, FailedWritesKeepNothing)
{
    ScratchDir dir;
    ZELPLMSqliteBackend backend;
    std::string error;
    ASSERT_EQ(backend.Open(dir / "store.db", true, error), S_OK) << error;
    std::vector<ZELPLMDocumentRecord> records(5);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].name = "d" + std::to_string(i);
    const auto count = [&] {
        std::vector<ZELPLMDocumentRecord> all;
        EXPECT_EQ(backend.ListDocuments({}, all, error), S_OK) << error;
        return all.size();
    };
    std::vector<std::int64_t> ids;
    EXPECT_EQ(backend.ImportDocuments(records, "abandoned", ids, [](std::size_t done, std::size_t) { return done < 3; },
                                      error),
              E_FAIL);
    EXPECT_NE(error.find("abandoned"), std::string::npos) << error;
    EXPECT_TRUE(ids.empty());
    auto unknownType = records;
    unknownType[2].type = static_cast<ZELPLMDocumentType>(99);
    EXPECT_EQ(backend.ImportDocuments(unknownType, "refused", ids, nullptr, error), E_FAIL);
    EXPECT_NE(error.find("d2"), std::string::npos) << error;
    EXPECT_EQ(count(), 0u);

    ASSERT_EQ(backend.ImportDocuments(records, "kept", ids, nullptr, error), S_OK) << error;
    EXPECT_EQ(count(), 5u);
    EXPECT_EQ(backend.WriteMigratedDocuments(records, "migrated", error), E_FAIL);
    EXPECT_NE(error.find("already holds"), std::string::npos) << error;
    ASSERT_EQ(backend.ImportDocuments(records, "again", ids, nullptr, error), S_OK) << error;
    EXPECT_EQ(count(), 10u);
}

// An import's progress callback may let the store go (the caller's last reference): the
// import still ends as one transaction, and the store goes once it is done.
ZEL_STORE_TEST(ZELPLMDocumentStore, TheLastReferenceMayGoDuringAnImport)
{
    ScratchDir dir;
    std::string error;
    ZELPLMDocumentStore* store = nullptr;
    ASSERT_EQ(backend.Create(dir / "store", &store, error), S_OK) << error;
    ZELPLMDocumentStore::ImportResult result;
    bool released = false;
    const auto releasing = [&](std::size_t, std::size_t) {
        if (!released)
            store->Release();
        released = true;
        return true;
    };
    EXPECT_EQ(store->Import(Items({dir.Write("in/a.png"), dir.Write("in/b.png")}), "t", result, releasing, error), S_OK)
        << error;
    EXPECT_TRUE(released);
    EXPECT_EQ(result.ids.size(), 2u);
    StoreRef again;
    ASSERT_EQ(backend.Open(dir / "store", &again.p, error), S_OK) << error;
    std::vector<ZELPLMDocumentRecord> all;
    ASSERT_EQ(again->ListDocuments({}, all, error), S_OK);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"a", "b"}));
}

// The store's files/ folder replaced by a link out of the store (by another member of a
// shared folder, say): imports and relinks copy nothing there and say why. They used to
// write the copies wherever the link led and record documents that never resolved.
ZEL_STORE_TEST(ZELPLMDocumentStore, AFilesFolderLinkedOutOfTheStoreTakesNoCopy)
{
    ScratchDir dir;
    StoreRef store;
    std::string error;
    ASSERT_EQ(backend.Create(dir / "store", &store.p, error), S_OK) << error;
    ZELPLMDocumentStore::ImportResult result;
    ASSERT_EQ(store->Import(Items({dir.Write("in/a.png")}), "t", result, nullptr, error), S_OK) << error;
    fs::create_directories(dir / "elsewhere");
    fs::rename(dir / "store/files", dir / "store/files-was");
    fs::create_directory_symlink(dir / "elsewhere", dir / "store/files");

    EXPECT_EQ(store->Import(Items({dir.Write("in/b.png")}), "t", result, nullptr, error), E_FAIL);
    EXPECT_NE(error.find("leads outside the store"), std::string::npos) << error;
    EXPECT_TRUE(result.ids.empty());
    EXPECT_EQ(store->RelinkDocument(1, dir / "in/b.png", error), E_FAIL);
    EXPECT_NE(error.find("leads outside the store"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    std::vector<ZELPLMDocumentRecord> all;
    ASSERT_EQ(store->ListDocuments({}, all, error), S_OK);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].file, "files/a.png");
    // A file already inside the store is still recorded where it is.
    ASSERT_EQ(store->Import(Items({dir.Write("store/library/c.png")}), "t", result, nullptr, error), S_OK) << error;
    EXPECT_EQ(result.ids.size(), 1u);
}
