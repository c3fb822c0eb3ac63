#include "PdmCommands.h"

#include "PostgresTestDatabase.h"
#include "ZELPLMDocumentStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PdmTest : public ::testing::Test
{
protected:
    PdmTest()
    {
        _dir = fs::temp_directory_path() / ("zel-rba-pdm-" + std::to_string(::getpid()) + "-" + std::to_string(++_n));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _store = (_dir / "store").string();
    }
    ~PdmTest() override { fs::remove_all(_dir); }

    std::string Write(const std::string& name, const std::string& bytes = "x")
    {
        const fs::path p = _dir / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // Runs a command; its output and complaints land in Out() and Err().
    template <class F>
    int Run(F command, bool terminal = false)
    {
        _out.str("");
        _err.str("");
        PdmOutput o{_out, _err, terminal};
        return command(o);
    }
    std::string Out() const { return _out.str(); }
    std::string Err() const { return _err.str(); }
    QJsonDocument Json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(_out.str())); }

    fs::path _dir;
    std::string _store;
    std::ostringstream _out, _err;
    static inline int _n = 0;
};

} // namespace

TEST_F(PdmTest, InitImportListShow)
{
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmInit(_store, o); }), PdmOk);
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmInit(_store, o); }), PdmFailed);
    EXPECT_NE(Err().find("already holds a document store"), std::string::npos);

    Write("in/a.png");
    Write("in/sub/b.jpg");
    Write("in/spot.ies");
    Write("in/readme.txt");
    const std::string single = Write("c.tif");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmImport(_store, {(_dir / "in").string(), single}, "", o); }), PdmOk);
    EXPECT_EQ(Out(), "imported 4 documents (1 ... 4), skipped 1\n");
    EXPECT_NE(Err().find("readme.txt: unknown kind"), std::string::npos);

    // A terminal gets a progress bar, on the error stream.
    Write("more/d.png");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmImport(_store, {(_dir / "more").string()}, "shader-image", o); }, true),
              PdmOk);
    EXPECT_NE(Err().find("\r[##############################] 1/1\n"), std::string::npos) << Err();

    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmList(_store, {}, o); }), PdmOk);
    EXPECT_EQ(Out(), "     1  texture  resolved  a  files/a.png\n"
                     "     2  light-profile  resolved  spot  files/spot.ies\n"
                     "     3  texture  resolved  b  files/b.jpg\n"
                     "     4  texture  resolved  c  files/c.tif\n"
                     "     5  shader-image  resolved  d  files/d.png\n");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmList(_store, {"texture", "B", "", true}, o); }), PdmOk);
    const QJsonArray list = Json().array();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].toObject()["name"].toString(), "b");
    EXPECT_EQ(list[0].toObject()["state"].toString(), "resolved");

    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmShow(_store, 2, true, o); }), PdmOk);
    EXPECT_EQ(Json().object()["type"].toString(), "light-profile");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmShow(_store, 2, false, o); }), PdmOk);
    EXPECT_NE(Out().find("name:      spot\n"), std::string::npos);
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmShow(_store, 77, false, o); }), PdmFailed);
    EXPECT_EQ(Err(), "rba-pdm: no document 77\n");
}

TEST_F(PdmTest, MistakesGiveAMessageAndAnExitStatus)
{
    struct Row
    {
        const char* name;
        std::function<int(PdmOutput&)> command;
        int exit;
        const char* message;
    } rows[] = {
        {"no store", [&](PdmOutput& o) { return PdmList(_store, {}, o); }, PdmFailed, "not a store folder"},
        {"unknown type", [&](PdmOutput& o) { return PdmImport(_store, {"x"}, "picture", o); }, PdmUsage, "unknown type \"picture\""},
        {"unknown state", [&](PdmOutput& o) { return PdmList(_store, {"", "", "lost", false}, o); }, PdmUsage, "unknown state"},
    };
    for (auto& row : rows) {
        EXPECT_EQ(Run(row.command), row.exit) << row.name;
        EXPECT_NE(Err().find(row.message), std::string::npos) << row.name << ": " << Err();
    }
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmInit(_store, o); }), PdmOk);
    // A missing path imports nothing at all.
    const std::string real = Write("real.png");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmImport(_store, {real, (_dir / "gone.png").string()}, "", o); }), PdmFailed);
    EXPECT_NE(Err().find("gone.png: no such file or folder"), std::string::npos);
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmList(_store, {}, o); }), PdmOk);
    EXPECT_EQ(Out(), "");
    // A name with a line break stays on its line.
    ZELPLMDocumentStore* store = nullptr;
    std::string error;
    ASSERT_EQ(ZELPLMDocumentStore::Open(_store, &store, error), S_OK);
    ZELPLMDocumentStore::ImportResult result;
    store->Import({{real, std::nullopt, "two\nlines"}}, "t", result, nullptr, error);
    store->Release();
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmList(_store, {}, o); }), PdmOk);
    EXPECT_EQ(Out(), "     1  texture  resolved  two?lines  files/real.png\n");
}

TEST_F(PdmTest, CheckRelinkAndRemove)
{
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmInit(_store, o); }), PdmOk);
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmImport(_store, {Write("in/a.png"), Write("in/b.png")}, "", o); }), PdmOk);
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmCheck(_store, false, o); }), PdmOk);
    EXPECT_EQ(Out(), "0 unresolved, 0 files not in the store, database sound\n");

    fs::remove(_dir / "store/files/a.png");
    Write("store/files/stray.png");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmCheck(_store, false, o); }), PdmProblems);
    EXPECT_EQ(Out(), "unresolved: 1  a  files/a.png\nnot in the store: files/stray.png\n"
                     "1 unresolved, 1 files not in the store, database sound\n");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmList(_store, {"", "", "unresolved", false}, o); }), PdmOk);
    EXPECT_EQ(Out(), "     1  texture  unresolved  a  files/a.png\n");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmCheck(_store, true, o); }), PdmProblems);
    EXPECT_EQ(Json().object()["filesNotInStore"].toArray().size(), 1);

    // The missing file turns up elsewhere; relink finds it by name.
    Write("found/deep/a.png");
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmRelinkSearch(_store, (_dir / "found").string(), o); }), PdmOk);
    EXPECT_NE(Out().find("relinked 1, still unresolved 0"), std::string::npos);
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmRelink(_store, 2, Write("other/b2.png"), o); }), PdmOk);
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmRelink(_store, 9, Write("other/b3.png"), o); }), PdmFailed);

    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmRemove(_store, 1, o); }), PdmOk);
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmRemove(_store, 1, o); }), PdmFailed);
    EXPECT_EQ(Err(), "rba-pdm: no document 1\n");
}

// The same commands on a store whose records live on a PostgreSQL server, and a store
// migrated there from its folder's file and back into a new folder, every document and
// file compared on the way.
TEST_F(PdmTest, MigrateToPostgresAndBack)
{
    if (const std::string why = ZELPLMTest::PostgresTestDatabase::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    ZELPLMTest::PostgresTestDatabase db;
    ASSERT_TRUE(db.Ok()) << db.Problem();

    PdmSetDatabase("");
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmInit(_store, o); }), PdmOk);
    Write("in/a.png", "aaa");
    Write("in/b.png", "bbb");
    Write("in/c.ies", "ccc");
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmImport(_store, {(_dir / "in").string()}, "", o); }), PdmOk);
    fs::remove(_dir / "store/files/c.ies"); // one unresolved document goes along as it is

    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmMigrate(_store, db.Uri(), o); }), PdmOk) << Err();
    EXPECT_NE(Out().find("migrated 3 documents to"), std::string::npos) << Out();
    EXPECT_NE(Out().find("2 files checked, 1 unresolved as in the source"), std::string::npos) << Out();
    // Once only.
    EXPECT_EQ(Run([&](PdmOutput& o) { return PdmMigrate(_store, db.Uri(), o); }), PdmFailed);
    EXPECT_NE(Err().find("already holds a document store"), std::string::npos) << Err();

    // --store: the server's records, the folder's files; new documents follow the old ids.
    PdmSetDatabase(db.Uri());
    Write("more/d.png", "ddd");
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmImport(_store, {(_dir / "more/d.png").string()}, "", o); }), PdmOk)
        << Err();
    EXPECT_EQ(Out(), "imported 1 document (4 ... 4), skipped 0\n");
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmList(_store, {}, o); }), PdmOk);
    const std::string listed = Out();
    EXPECT_EQ(listed, "     1  texture  resolved  a  files/a.png\n"
                      "     2  texture  resolved  b  files/b.png\n"
                      "     3  light-profile  unresolved  c  files/c.ies\n"
                      "     4  texture  resolved  d  files/d.png\n");

    // Back into a new folder with its own file: the files come along.
    const std::string back = (_dir / "back").string();
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmMigrate(_store, back, o); }), PdmOk) << Err();
    EXPECT_NE(Out().find("migrated 4 documents"), std::string::npos) << Out();
    PdmSetDatabase("");
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmList(back, {}, o); }), PdmOk);
    EXPECT_EQ(Out(), listed);
    std::ifstream in(_dir / "back/files/d.png");
    std::string bytes;
    in >> bytes;
    EXPECT_EQ(bytes, "ddd");
}

// A migration into a new folder that fails half-way (here the file size limit cuts a copy
// short, as a full disk does) leaves nothing behind: no half-written file, no store that
// would refuse the next try, which then goes through.
TEST_F(PdmTest, AMigrationCutShortLeavesNothingAndCanBeTriedAgain)
{
    PdmSetDatabase("");
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmInit(_store, o); }), PdmOk);
    Write("in/a.png", "aaa");
    Write("in/big.png", std::string(300 * 1024, 'b'));
    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmImport(_store, {(_dir / "in").string()}, "", o); }), PdmOk) << Err();
    const std::string target = (_dir / "copy").string();
    Write("existing/keep.txt", "mine");
    const std::string existing = (_dir / "existing").string();

    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 200 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int intoNew = Run([&](PdmOutput& o) { return PdmMigrate(_store, target, o); });
    const std::string intoNewErr = Err();
    const int intoExisting = Run([&](PdmOutput& o) { return PdmMigrate(_store, existing, o); });
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(intoNew, PdmFailed);
    EXPECT_NE(intoNewErr.find("nothing was migrated"), std::string::npos) << intoNewErr;
    EXPECT_FALSE(fs::exists(target)) << "the folder the migration made goes again";
    EXPECT_EQ(intoExisting, PdmFailed);
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(existing))
        left.push_back(fs::relative(e.path(), existing).string());
    EXPECT_EQ(left, (std::vector<std::string>{"keep.txt"})) << "a folder of the user's keeps only its own files";

    ASSERT_EQ(Run([&](PdmOutput& o) { return PdmMigrate(_store, target, o); }), PdmOk) << Err();
    EXPECT_NE(Out().find("migrated 2 documents"), std::string::npos) << Out();
    EXPECT_EQ(fs::file_size(fs::path(target) / "files/big.png"), 300u * 1024u);
}
