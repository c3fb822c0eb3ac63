// The chooser on a store that a team shares on a PostgreSQL server: what another user
// imports appears while the chooser is open, and a choice another user removed meanwhile
// is not handed out.
#include "ZELPLMChooser.h"

#include "PLMPSISessionHelpers.h"
#include "PostgresTestDatabase.h"
#include "ZELDlgDialog.h"
#include "ZELIAdpEnvironment.h"
#include "ZELIPLMChooserFactory.h"
#include "ZELPLMDocumentStore.h"
#include "ZELPLMUIBasicServices.h"

#include <QCoreApplication>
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
