// Representations shared by the controls of one size: one per key until it has its fill
// of users, given back one user at a time, destroyed with the last.
#include "ZELRbaSharedRep.h"

#include "ZEL2DCustomRep.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int Full = ZELRbaSharedRep::MaxUsers;

struct Counted
{
    int built = 0;
    ZEL2DCustomRep* operator()()
    {
        ++built;
        return new ZEL2DCustomRep();
    }
};

// `count` users of `key`, each with the representation it was given.
std::vector<ZEL2DCustomRep*> Users(const ZELRbaSharedRep::Key& key, int count, Counted& build)
{
    std::vector<ZEL2DCustomRep*> reps;
    for (int i = 0; i < count; ++i)
        reps.push_back(ZELRbaSharedRep::Acquire(key, [&] { return build(); }));
    return reps;
}

void ReleaseAll(const std::vector<ZEL2DCustomRep*>& reps)
{
    for (ZEL2DCustomRep* rep : reps)
        ZELRbaSharedRep::Release(rep);
}

} // namespace

TEST(SharedRep, OneRepresentationPerKeyUntilItIsFull)
{
    Counted build;
    const ZELRbaSharedRep::Key key{"test bevel", 40, 16, 0};
    const std::vector<ZEL2DCustomRep*> reps = Users(key, Full + 1, build);
    EXPECT_EQ(build.built, 2);
    for (int i = 1; i < Full; ++i)
        ASSERT_EQ(reps[i], reps[0]) << i;
    EXPECT_NE(reps[Full], reps[0]);
    EXPECT_EQ(ZELRbaSharedRep::GetUserCount(reps[0]), Full);
    EXPECT_EQ(ZELRbaSharedRep::GetUserCount(reps[Full]), 1);

    // Any field of the key that differs asks for a drawing of its own.
    for (const ZELRbaSharedRep::Key& other : {ZELRbaSharedRep::Key{"test shading", 40, 16, 0},
                                              ZELRbaSharedRep::Key{"test bevel", 41, 16, 0},
                                              ZELRbaSharedRep::Key{"test bevel", 40, 17, 0},
                                              ZELRbaSharedRep::Key{"test bevel", 40, 16, 1}}) {
        ZEL2DCustomRep* rep = ZELRbaSharedRep::Acquire(other, [&] { return build(); });
        EXPECT_NE(rep, reps[0]);
        EXPECT_NE(rep, reps[Full]);
        ZELRbaSharedRep::Release(rep);
    }
    EXPECT_EQ(build.built, 6);
    ReleaseAll(reps);
}

TEST(SharedRep, LastReleaseDestroysAndRoomIsTakenAgain)
{
    Counted build;
    const ZELRbaSharedRep::Key key{"test ridges", 10, 10, 3};
    std::vector<ZEL2DCustomRep*> reps = Users(key, Full + 1, build);
    const std::weak_ptr<bool> first = reps[0]->GetAliveToken();
    const std::weak_ptr<bool> second = reps[Full]->GetAliveToken();

    // The second goes with its only user. A user of the full one leaves: the next user
    // of the key takes its place there.
    ZELRbaSharedRep::Release(reps[Full]);
    EXPECT_TRUE(second.expired());
    reps.pop_back();
    ZELRbaSharedRep::Release(reps[3]);
    EXPECT_EQ(ZELRbaSharedRep::GetUserCount(reps[0]), Full - 1);
    reps[3] = ZELRbaSharedRep::Acquire(key, [&] { return build(); });
    EXPECT_EQ(reps[3], reps[0]);
    EXPECT_EQ(build.built, 2);

    // Something that was never acquired, or null, is left alone.
    ZEL2DCustomRep* own = new ZEL2DCustomRep();
    const std::weak_ptr<bool> ownAlive = own->GetAliveToken();
    ZELRbaSharedRep::Release(own);
    ZELRbaSharedRep::Release(nullptr);
    EXPECT_FALSE(ownAlive.expired());
    own->Destroy();

    for (size_t i = 1; i < reps.size(); ++i)
        ZELRbaSharedRep::Release(reps[i]);
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(ZELRbaSharedRep::GetUserCount(reps[0]), 1);
    ZELRbaSharedRep::Release(reps[0]);
    EXPECT_TRUE(first.expired());

    // A key whose drawing is gone builds a new one; a build that fails gives null.
    ZEL2DCustomRep* again = ZELRbaSharedRep::Acquire(key, [&] { return build(); });
    EXPECT_EQ(build.built, 3);
    EXPECT_EQ(ZELRbaSharedRep::GetUserCount(again), 1);
    ZELRbaSharedRep::Release(again);
    EXPECT_EQ(ZELRbaSharedRep::Acquire({"test nothing", 1, 1, 0}, [] { return nullptr; }), nullptr);
}
