// Weak references: never keep the object, and read null from the moment it starts to go.
#include "ZELBaseUnknown_WR.h"

#include <gtest/gtest.h>

namespace {

class Probe : public ZELBaseUnknown
{
public:
    Probe() = default;
    Probe(const Probe& other) = default;
    const ZELBaseUnknown_WR* watched = nullptr;
    static inline ZELBaseUnknown* seenInDestructor = reinterpret_cast<ZELBaseUnknown*>(1);

protected:
    ~Probe() override
    {
        if (watched)
            seenInDestructor = watched->Get();
    }
};

} // namespace

TEST(ZELBaseUnknown_WR, ReadsTheObjectWhileItLivesAndNullOnceItIsGone)
{
    auto* p = new Probe;
    ZELBaseUnknown_WR weak(p);
    EXPECT_EQ(weak.Get(), p);
    EXPECT_EQ(p->GetRefCount(), 1u); // a weak reference holds no reference
    {
        ZELRef<ZELBaseUnknown> locked = weak.Lock();
        EXPECT_EQ(p->GetRefCount(), 2u);
    }
    p->Release();
    EXPECT_EQ(weak.Get(), nullptr);
    EXPECT_FALSE(weak.Lock());
    EXPECT_FALSE(ZELBaseUnknown_WR().Get());
    EXPECT_FALSE(ZELBaseUnknown_WR(nullptr));
}

TEST(ZELBaseUnknown_WR, ReadsNullAlreadyInsideTheObjectsDestructor)
{
    auto* p = new Probe;
    ZELBaseUnknown_WR weak(p);
    p->watched = &weak;
    p->Release();
    EXPECT_EQ(Probe::seenInDestructor, nullptr);
}

TEST(ZELBaseUnknown_WR, ACopyOfTheObjectIsAnotherObject)
{
    auto* original = new Probe;
    ZELBaseUnknown_WR weakOriginal(original);
    auto* copy = new Probe(*original);
    ZELBaseUnknown_WR weakCopy(copy);
    EXPECT_EQ(copy->GetRefCount(), 1u);
    copy->Release();
    EXPECT_EQ(weakCopy.Get(), nullptr);
    EXPECT_EQ(weakOriginal.Get(), original);
    original->Release();
    EXPECT_EQ(weakOriginal.Get(), nullptr);
}
