#pragma once
// A scratch folder per test and small helpers for stores made in it; the table of
// backends every store test runs on.
#include "PostgresTestDatabase.h"
#include "ZELPLMDocumentStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ZELPLMTest {

class ScratchDir
{
public:
    ScratchDir()
    {
        _path = std::filesystem::temp_directory_path() /
                ("zel-pdm-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() { std::filesystem::remove_all(_path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Write(const std::string& name, const std::string& bytes = "pixels") const
    {
        const std::filesystem::path p = _path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }
    const std::filesystem::path& Path() const { return _path; }

private:
    static int& Counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path _path;
};

// The reference a test holds on a store, released at the end of its scope.
struct StoreRef
{
    ZELPLMDocumentStore* p = nullptr;
    StoreRef() = default;
    StoreRef(const StoreRef&) = delete;
    StoreRef& operator=(const StoreRef&) = delete;
    ~StoreRef()
    {
        if (p)
            p->Release();
    }
    ZELPLMDocumentStore* operator->() const { return p; }
};

// The database a store test runs on: the embedded file (database empty) or a fresh
// database on the suite's PostgreSQL server.
struct BackendCase
{
    std::string database;
    const PostgresTestDatabase* server = nullptr;

    bool IsEmbedded() const { return database.empty(); }
    HRESULT Create(const std::string& root, ZELPLMDocumentStore** store, std::string& error) const
    {
        return ZELPLMDocumentStore::Create(root, database, store, error);
    }
    HRESULT Open(const std::string& root, ZELPLMDocumentStore** store, std::string& error) const
    {
        return ZELPLMDocumentStore::Open(root, database, store, error);
    }
};

} // namespace ZELPLMTest

// A store test written once and run on each backend: Suite.Name on the embedded store,
// SuitePostgres.Name on PostgreSQL (skipped, saying why, when there is no server).
#define ZEL_STORE_TEST(Suite, Name)                                                                  \
    static void Suite##_##Name##_Body(const ZELPLMTest::BackendCase& backend);                       \
    TEST(Suite, Name)                                                                                \
    {                                                                                                \
        Suite##_##Name##_Body(ZELPLMTest::BackendCase{});                                            \
    }                                                                                                \
    TEST(Suite##Postgres, Name)                                                                      \
    {                                                                                                \
        const std::string why = ZELPLMTest::PostgresTestDatabase::Unavailable();                     \
        if (!why.empty())                                                                            \
            GTEST_SKIP() << why;                                                                     \
        ZELPLMTest::PostgresTestDatabase db;                                                         \
        ASSERT_TRUE(db.Ok()) << db.Problem();                                                        \
        Suite##_##Name##_Body(ZELPLMTest::BackendCase{db.Uri(), &db});                               \
    }                                                                                                \
    static void Suite##_##Name##_Body(const ZELPLMTest::BackendCase& backend)
