// An import is one transaction: a process killed at any point of it leaves a store that
// opens, passes the database's integrity check, and holds all of that import or none; on
// the embedded file and on a PostgreSQL server alike.
#include "ZELPLMDocumentStore.h"

#include "ProductDataTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using ZELPLMTest::ScratchDir;

namespace {

constexpr int FilesPerImport = 60;

// In a child: imports `items`, writing one byte to `fd` after each document is written
// (inside the transaction) and then waiting for a byte on `ack` before it goes on; one more
// byte once the import returned. So the parent knows exactly where the child stands when
// it kills it. Never returns.
[[noreturn]] void ImportInChild(const std::string& root, const std::string& database, const std::vector<ZELPLMDocumentStore::ImportItem>& items, int fd,
                                int ack)
{
    ZELPLMDocumentStore* store = nullptr;
    std::string error;
    if (FAILED(ZELPLMDocumentStore::Open(root, database, &store, error)))
        _exit(2);
    ZELPLMDocumentStore::ImportResult result;
    const char tick = 'x';
    store->Import(items, "child", result,
                  [fd, ack, tick](std::size_t, std::size_t) {
                      char go = 0;
                      return ::write(fd, &tick, 1) == 1 && ::read(ack, &go, 1) == 1;
                  },
                  error);
    [[maybe_unused]] auto ignored = ::write(fd, &tick, 1);
    _exit(0);
}

} // namespace

ZEL_STORE_TEST(ZELPLMImportKill, KilledImportsLeaveAllOrNothing)
{
    ScratchDir dir;
    const std::string root = dir / "store";
    {
        ZELPLMDocumentStore* store = nullptr;
        std::string error;
        ASSERT_EQ(backend.Create(root, &store, error), S_OK) << error;
        store->Release();
    }
    std::vector<ZELPLMDocumentStore::ImportItem> items;
    for (int i = 0; i < FilesPerImport; ++i)
        items.push_back({dir.Write("in/p" + std::to_string(i) + ".png"), std::nullopt, ""});

    std::int64_t expected = 0;
    int complete = 0;
    // Kill points, each once in a scattered order:
    //   k = 0            at once (the child may not even have opened the store);
    //   k = 1 ... N      inside the transaction, right after the k-th document was written;
    //   k = N + 1        as the last document is let through: while the import commits;
    //   k = N + 2        after the import returned.
    constexpr int KillPoints = FilesPerImport + 3;
    for (int run = 0; run < KillPoints; ++run) {
        const int killAfter = (run * 13) % KillPoints; // 13 and 63 share no factor: every point
        int ticks[2], acks[2];
        ASSERT_EQ(::pipe(ticks), 0);
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ticks[0]);
            ::close(acks[1]);
            ImportInChild(root, backend.database, items, ticks[1], acks[0]);
        }
        ::close(ticks[1]);
        ::close(acks[0]);
        char buffer[1] = {'g'};
        const int blockedAt = std::min(killAfter, FilesPerImport);
        bool ok = true;
        for (int seen = 0; ok && seen < blockedAt;) {
            ok = ::read(ticks[0], buffer, 1) == 1;
            ++seen;
            if (ok && (seen < blockedAt || killAfter > FilesPerImport))
                ok = ::write(acks[1], buffer, 1) == 1;
        }
        if (ok && killAfter == FilesPerImport + 2)
            ok = ::read(ticks[0], buffer, 1) == 1;
        ASSERT_TRUE(ok) << "run " << run << ": the child ended early";
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ticks[0]);
        ::close(acks[1]);
        // A server finishes with the killed client's session (a rollback, or the commit
        // it had been sent) on its own time; count after that.
        if (backend.server) {
            ASSERT_TRUE(backend.server->WaitForOtherSessions()) << "run " << run;
        }

        ZELPLMDocumentStore* store = nullptr;
        std::string error;
        ASSERT_EQ(backend.Open(root, &store, error), S_OK) << "run " << run << ": " << error;
        ZELPLMDocumentStore::CheckReport report;
        ASSERT_EQ(store->Check(report, error), S_OK) << error;
        EXPECT_EQ(report.integrity, "ok") << "run " << run;
        EXPECT_TRUE(report.unresolved.empty()) << "run " << run;
        std::int64_t count = 0;
        ASSERT_EQ(store->GetBackend().CountDocuments(count, error), S_OK);
        store->Release();
        if (killAfter <= FilesPerImport)
            EXPECT_EQ(count, expected) << "run " << run << " killed after " << killAfter << " documents";
        else if (killAfter == FilesPerImport + 2)
            EXPECT_EQ(count, expected + FilesPerImport) << "run " << run << ": a finished import";
        else
            EXPECT_TRUE(count == expected || count == expected + FilesPerImport) << "run " << run << ": part of an import";
        if (count == expected + FilesPerImport) {
            ++complete;
            expected = count;
        }
    }
    EXPECT_GE(complete, 1);
}
