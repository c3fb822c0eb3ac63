/*
 * Tests the session state that product data code relies on: which store folder is current, when
 * the session counts as offline, when objects given to the cleaner are released, and the main
 * record and navigation flags. Nearly all of it is global to the process, so each test has to
 * leave it as the next one expects. The session tests do that through their fixture, which resets
 * the store root and the offline switch on both sides of a test. The transaction test clears the
 * journal at its start and end, and empties the cleaner by ending transactions.
 */
#include "PLMPSISessionHelpers.h"

#include "ProductDataTestSupport.h"
#include "ZELAfrTransaction.h"
#include "ZELCleaner.h"
#include "ZELIAdpEnvironment.h"
#include "ZELOmyOnlineOfflineSwitch.h"
#include "ZELPLMDocumentStore.h"
#include "ZELPLMNavigationOpenParameters.h"
#include "ZELRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using ZELPLMTest::ScratchDir;

namespace {

class SessionTest : public ::testing::Test
{
protected:
    // Unsets both variables before each test, so that a value from the shell or from an earlier
    // test of this fixture cannot choose the store or force offline.
    void SetUp() override
    {
        ::unsetenv("ZELPLMStore");
        ::unsetenv("ZELPLMOffline");
        GetSessionHelpers()->SetStoreRoot("");
        ZELOmyOnlineOfflineSwitch::Reset();
    }
    void TearDown() override
    {
        GetSessionHelpers()->SetStoreRoot("");
        ZELOmyOnlineOfflineSwitch::Reset();
    }
};

// Counts its destruction, and may run something from its destructor.
class Tracked final : public ZELBaseUnknown
{
public:
    // The counter is kept by reference and must outlive the object, which may die only at a later
    // transaction end.
    Tracked(int& deaths, std::function<void()> onDeath = {}) : _deaths(deaths), _onDeath(std::move(onDeath)) {}
    ~Tracked() override
    {
        // Counts before running the callback, so the callback already sees this death included.
        ++_deaths;
        if (_onDeath)
            _onDeath();
    }

private:
    int& _deaths;
    std::function<void()> _onDeath;
};

} // namespace

TEST_F(SessionTest, EnvironmentComesFromTheStoreFolderSet)
{
    ZELIAdpEnvironment* env = nullptr;
    EXPECT_EQ(GetSessionHelpers()->GetCurrentEnvironment(&env), E_FAIL);
    EXPECT_EQ(env, nullptr);
    EXPECT_FALSE(ZELOmyOnlineOfflineSwitch::IsOffline()) << "no environment is not offline";

    ScratchDir dir;
    ZELPLMDocumentStore* made = nullptr;
    std::string error;
    ASSERT_EQ(ZELPLMDocumentStore::Create(dir / "store", &made, error), S_OK);
    // Gives up the creator's reference; the environment below opens the store from its folder by
    // itself.
    made->Release();

    // The variable, then the program's setting over it.
    ::setenv("ZELPLMStore", (dir / "store").c_str(), 1);
    // The same call failed above, so success here shows that a failure is not remembered once the
    // variable is set.
    ASSERT_EQ(GetSessionHelpers()->GetCurrentEnvironment(&env), S_OK);
    EXPECT_EQ(env->GetStoreRoot(), dir / "store");
    ZELPLMDocumentStore* store = nullptr;
    ASSERT_EQ(env->GetStore(&store, error), S_OK) << error;
    ZELPLMDocumentStore* same = nullptr;
    ASSERT_EQ(env->GetStore(&same, error), S_OK);
    EXPECT_EQ(same, store) << "opened once, kept";
    // Both calls gave the same pointer, yet each one added a reference, so each needs its own
    // release.
    same->Release();
    store->Release();
    env->Release();
    EXPECT_FALSE(ZELOmyOnlineOfflineSwitch::IsOffline());
}

TEST_F(SessionTest, OfflineWhenAskedOrWhenTheStoreCannotBeOpened)
{
    ScratchDir dir;
    GetSessionHelpers()->SetStoreRoot(dir / "no-store-here");
    EXPECT_TRUE(ZELOmyOnlineOfflineSwitch::IsOffline());
    EXPECT_NE(ZELOmyOnlineOfflineSwitch::GetOfflineReason().find("no-store-here"), std::string::npos);
    // The environment exists (the user did set one) but its store cannot be had.
    ZELIAdpEnvironment* env = nullptr;
    ASSERT_EQ(GetSessionHelpers()->GetCurrentEnvironment(&env), S_OK);
    ZELPLMDocumentStore* store = nullptr;
    std::string error;
    // Having an environment does not promise a store: this call must fail and also fill in the
    // error text.
    EXPECT_EQ(env->GetStore(&store, error), E_FAIL);
    EXPECT_FALSE(error.empty());
    env->Release();

    // A store that can be opened brings the session back online.
    ZELPLMDocumentStore* made = nullptr;
    ASSERT_EQ(ZELPLMDocumentStore::Create(dir / "store", &made, error), S_OK);
    made->Release();
    GetSessionHelpers()->SetStoreRoot(dir / "store");
    // No Reset comes before this check, so the offline state has to follow the new store root by
    // itself.
    EXPECT_FALSE(ZELOmyOnlineOfflineSwitch::IsOffline());

    // Asked for: by the program, or by the variable.
    ZELOmyOnlineOfflineSwitch::SetOffline(true);
    EXPECT_TRUE(ZELOmyOnlineOfflineSwitch::IsOffline());
    ZELOmyOnlineOfflineSwitch::SetOffline(false);
    EXPECT_FALSE(ZELOmyOnlineOfflineSwitch::IsOffline());
    // Drops the explicit SetOffline(false), so the next check rests on the variable and not on the
    // program's choice.
    ZELOmyOnlineOfflineSwitch::Reset();
    ::setenv("ZELPLMOffline", "1", 1);
    EXPECT_TRUE(ZELOmyOnlineOfflineSwitch::IsOffline());
    ::unsetenv("ZELPLMOffline");
}

TEST(ZELAfrTransaction, NewTransactionsEndTheOneBeforeAndItsObjects)
{
    ZELAfrTransactionJournal::Clear();
    int deaths = 0;
    EXPECT_EQ(ZELCleaner::DeleteOnTransactionEnd(nullptr), E_INVALIDARG);
    // Waiting before any transaction: released at the next end.
    ZELCleaner::DeleteOnTransactionEnd(new Tracked(deaths));
    int first = 0, second = 0;
    // No transaction is open yet, but starting one still releases what was waiting: deaths goes
    // from 0 to 1.
    ASSERT_EQ(ZELAfrNewTransaction("ZELRbaImageDocSelector", first), S_OK);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ZELAfrTransactionJournal::GetCurrentTransaction(), first);

    // An object whose release hands another over: that one waits for the following end.
    ZELCleaner::DeleteOnTransactionEnd(new Tracked(deaths, [&deaths] { ZELCleaner::DeleteOnTransactionEnd(new Tracked(deaths)); }));
    // Ends the first transaction. The outer object dies, making deaths 2, and its destructor hands
    // in another, which must stay pending instead of being released in the same pass. The explicit
    // end below then brings deaths to 3.
    ASSERT_EQ(ZELAfrNewTransaction("ZELRbaImageDocImmSelector", second), S_OK);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(ZELCleaner::GetPendingCount(), 1);
    EXPECT_EQ(ZELAfrEndTransaction(), S_OK);
    EXPECT_EQ(deaths, 3);
    // With no transaction left to end, the answer is S_FALSE, which is still a success code.
    EXPECT_EQ(ZELAfrEndTransaction(), S_FALSE);

    int unused = -5;
    // A refused start leaves the output untouched and adds nothing to the journal, which still
    // holds two entries below, although both transactions have ended.
    EXPECT_EQ(ZELAfrNewTransaction("", unused), E_INVALIDARG);
    EXPECT_EQ(unused, -5);
    const auto& journal = ZELAfrTransactionJournal::GetTransactions();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].name, "ZELRbaImageDocSelector");
    EXPECT_EQ(journal[1].identifier, second);
    ZELAfrTransactionJournal::Clear();
}

TEST(ZELRecord, MainRecordAndItsStates)
{
    EXPECT_EQ(ZELRecord::GetMain(), nullptr);
    ZELRecord record("macro");
    ZELRecord::SetMain(&record);
    EXPECT_EQ(ZELRecord::GetMain(), &record);
    EXPECT_FALSE(record.IsCapture() || record.IsReplay());
    record.StartCapture();
    EXPECT_TRUE(record.IsCapture());
    // Replay takes over directly from capture, with no Stop in between; the two states exclude
    // each other.
    record.StartReplay();
    EXPECT_TRUE(record.IsReplay() && !record.IsCapture());
    record.Stop();
    // The record is a local variable, so the global pointer must be cleared before it goes out of
    // scope.
    ZELRecord::SetMain(nullptr);

    ZELPLMNavigationOpenParameters* parameters = ZELPLMNavigationOpenParameters::CreateDefault();
    EXPECT_EQ(parameters->GetValue(), 0u);
    // 0x2CC is 0x200 + 0x80 + 0x40 + 0x08 + 0x04, five bits set, and five flags are asked for
    // below.
    parameters->SetValue(0x2CC);
    EXPECT_TRUE(parameters->Has(ZELPLMNavShowAllTypes) && parameters->Has(ZELPLMNavGridView) &&
                parameters->Has(ZELPLMNavShowSearch) && parameters->Has(ZELPLMNavSingleSelection) &&
                parameters->Has(ZELPLMNavShowPath));
    parameters->Release();
}
