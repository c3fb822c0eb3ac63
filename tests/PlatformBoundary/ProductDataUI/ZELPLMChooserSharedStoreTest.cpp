// The chooser on a store that a team shares on a PostgreSQL server: what another user
// imports appears while the chooser is open, and a choice another user removed meanwhile
// is not handed out.
#include "ZELPLMChooser.h"
#include "ZELPLMChooserView.h"

#include "PLMPSISessionHelpers.h"
#include "PostgresTestDatabase.h"
#include "ZELDlgDialog.h"
#include "ZELIAdpEnvironment.h"
#include "ZELIPLMChooserFactory.h"
#include "ZELPLMDocumentStore.h"
#include "ZELPLMUIBasicServices.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ZELPLMTest::PostgresTestDatabase;

TEST(ZELPLMChooserSharedStore, SeesOtherUsersChangesWhileOpen)
{
    if (const std::string why = PostgresTestDatabase::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    PostgresTestDatabase db;
    ASSERT_TRUE(db.Ok()) << db.Problem();
    const fs::path dir = fs::temp_directory_path() / ("zel-chooser-shared-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "in");
    for (const char* name : {"oak.ies", "elm.ies", "ash.ies"})
        std::ofstream(dir / "in" / name) << "IESNA:LM-63-2002\nTILT=NONE\n";
    const std::string root = (dir / "shared").string();

    // The other user's store, on the same server and folder.
    ZELPLMDocumentStore* other = nullptr;
    std::string error;
    ASSERT_EQ(ZELPLMDocumentStore::Create(root, db.Uri(), &other, error), S_OK) << error;
    ZELPLMDocumentStore::ImportResult first;
    ASSERT_EQ(other->Import({{(dir / "in/oak.ies").string(), std::nullopt, ""}, {(dir / "in/elm.ies").string(), std::nullopt, ""}},
                            "other", first, nullptr, error),
              S_OK)
        << error;

    ::setenv("ZELPLMDatabase", db.Uri().c_str(), 1);
    GetSessionHelpers()->SetStoreRoot(root);
    auto* parent = new ZELDlgDialog(nullptr, "parent");
    ZELIPLMChooserFactory* factory = nullptr;
    ASSERT_EQ(ZELPLMUIBasicServices::GetPLMChooserFactory(factory), S_OK);
    ZELIPLMChooser* made = nullptr;
    ASSERT_EQ(factory->CreateChooser(parent, "ImageChooserTitle", made), S_OK);
    factory->Release();
    auto* chooser = static_cast<ZELPLMChooser*>(made);
    chooser->Display(2);
    EXPECT_EQ(chooser->GetShownNames(), (std::vector<std::string>{"oak", "elm"})) << chooser->GetStoreProblem();

    // Another import: the server's notice reaches the open chooser through the event loop.
    ZELPLMDocumentStore::ImportResult second;
    ASSERT_EQ(other->Import({{(dir / "in/ash.ies").string(), std::nullopt, ""}}, "other", second, nullptr, error), S_OK);
    // Wait (bounded) for the notice on the session store's socket, then let the loop run.
    ZELIAdpEnvironment* env = nullptr;
    ZELPLMDocumentStore* session = nullptr;
    ASSERT_EQ(GetSessionHelpers()->GetCurrentEnvironment(&env), S_OK);
    ASSERT_EQ(env->GetStore(&session, error), S_OK) << error;
    env->Release();
    pollfd notice{session->GetBackend().GetChangeSocket(), POLLIN, 0};
    session->Release();
    ASSERT_GE(notice.fd, 0);
    for (int i = 0; i < 100 && chooser->GetShownNames().size() < 3; ++i) {
        ::poll(&notice, 1, 50);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(chooser->GetShownNames(), (std::vector<std::string>{"oak", "elm", "ash"}));

    // The other user removes what this one has chosen.
    ASSERT_TRUE(chooser->SelectByName("oak"));
    ASSERT_EQ(other->RemoveDocument(first.ids[0], error), S_OK);
    std::vector<ZELBaseUnknown*> chosen;
    chooser->GetSelectedObjects(chosen);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(chooser->GetChoiceProblem(), "\"oak\" was removed from the store meanwhile; choose again");

    chooser->Release();
    delete parent;
    ZELDialog::FlushDelayedDestructions();
    other->Release();
    GetSessionHelpers()->SetStoreRoot("");
    ::unsetenv("ZELPLMDatabase");
    fs::remove_all(dir);
}

// The server ends the chooser's session while it is open: the chooser stops watching the
// closed connection at once, and opened again on a new connection it hears other users
// again (it kept the dead notifier and stayed deaf to them).
TEST(ZELPLMChooserSharedStore, ASessionEndedByTheServerIsWatchedNoMore)
{
    if (const std::string why = PostgresTestDatabase::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    PostgresTestDatabase db;
    ASSERT_TRUE(db.Ok()) << db.Problem();
    const fs::path dir = fs::temp_directory_path() / ("zel-chooser-ended-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "in");
    for (const char* name : {"oak.ies", "ash.ies"})
        std::ofstream(dir / "in" / name) << "IESNA:LM-63-2002\nTILT=NONE\n";
    const std::string root = (dir / "shared").string();
    std::string error;
    const auto importAs = [&](const char* name) {
        ZELPLMDocumentStore* other = nullptr;
        ASSERT_EQ(ZELPLMDocumentStore::Open(root, db.Uri(), &other, error), S_OK) << error;
        ZELPLMDocumentStore::ImportResult result;
        EXPECT_EQ(other->Import({{(dir / "in" / name).string(), std::nullopt, ""}}, "other", result, nullptr, error), S_OK)
            << error;
        other->Release();
    };
    {
        ZELPLMDocumentStore* made = nullptr;
        ASSERT_EQ(ZELPLMDocumentStore::Create(root, db.Uri(), &made, error), S_OK) << error;
        made->Release();
    }
    importAs("oak.ies");
    ASSERT_TRUE(db.WaitForOtherSessions());

    ::setenv("ZELPLMDatabase", db.Uri().c_str(), 1);
    GetSessionHelpers()->SetStoreRoot(root);
    auto* chooser = new ZELPLMChooser(nullptr, "chooser");
    chooser->Display(2);
    ASSERT_EQ(chooser->GetShownNames(), (std::vector<std::string>{"oak"})) << chooser->GetStoreProblem();
    const auto watching = [&] {
        int n = 0;
        for (QSocketNotifier* s : chooser->GetView()->findChildren<QSocketNotifier*>())
            n += s->isEnabled();
        return n;
    };
    EXPECT_EQ(watching(), 1);

    // The chooser's session is the only other one on the database.
    const std::string pid = db.Query("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                                     "pg_backend_pid()");
    ASSERT_FALSE(pid.empty());
    db.Query("SELECT pg_terminate_backend(" + pid + ")");
    ASSERT_TRUE(db.WaitForOtherSessions());
    int wakes = 0;
    for (QSocketNotifier* s : chooser->GetView()->findChildren<QSocketNotifier*>())
        QObject::connect(s, &QSocketNotifier::activated, [&wakes] { ++wakes; });
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        ::usleep(1000);
    }
    EXPECT_LE(wakes, 2) << "the closed connection still wakes the chooser";
    EXPECT_EQ(watching(), 0);
    EXPECT_EQ(chooser->GetShownNames(), (std::vector<std::string>{"oak"}));

    // Opened again: a new connection, heard again.
    chooser->Display(2);
    EXPECT_EQ(chooser->GetShownNames(), (std::vector<std::string>{"oak"})) << chooser->GetStoreProblem();
    EXPECT_EQ(watching(), 1);
    importAs("ash.ies");
    for (int i = 0; i < 100 && chooser->GetShownNames().size() < 2; ++i) {
        ::usleep(20000);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(chooser->GetShownNames(), (std::vector<std::string>{"oak", "ash"}));

    chooser->Release();
    ZELDialog::FlushDelayedDestructions();
    GetSessionHelpers()->SetStoreRoot("");
    ::unsetenv("ZELPLMDatabase");
    fs::remove_all(dir);
}
