#include "ZELRbaSharedRep.h"

#include "ZEL2DCustomRep.h"

#include <map>
#include <unordered_map>

namespace {

struct Share
{
    ZELRbaSharedRep::Key key;
    int users = 0;
};

struct Pool
{
    // Per key, the representation that takes the next user (it has room).
    std::map<ZELRbaSharedRep::Key, ZEL2DCustomRep*> open;
    std::unordered_map<const ZEL2DCustomRep*, Share> shares;
};

Pool& ThePool()
{
    // Never destroyed: a control destroyed late in the program's exit may still give its
    // representation back.
    static Pool* pool = new Pool;
    return *pool;
}

} // namespace

ZEL2DCustomRep* ZELRbaSharedRep::Join(const Key& key)
{
    Pool& pool = ThePool();
    const auto it = pool.open.find(key);
    if (it == pool.open.end())
        return nullptr;
    ZEL2DCustomRep* rep = it->second;
    if (++pool.shares[rep].users >= MaxUsers)
        pool.open.erase(it);
    return rep;
}

ZEL2DCustomRep* ZELRbaSharedRep::Keep(const Key& key, ZEL2DCustomRep* rep)
{
    if (!rep)
        return nullptr;
    Pool& pool = ThePool();
    pool.shares[rep] = Share{key, 1};
    if (MaxUsers > 1)
        pool.open[key] = rep;
    return rep;
}

void ZELRbaSharedRep::Release(ZEL2DCustomRep* rep)
{
    Pool& pool = ThePool();
    const auto it = pool.shares.find(rep);
    if (it == pool.shares.end())
        return;
    Share& share = it->second;
    const auto open = pool.open.find(share.key);
    if (--share.users == 0) {
        if (open != pool.open.end() && open->second == rep)
            pool.open.erase(open);
        pool.shares.erase(it);
        rep->Destroy();
        return;
    }
    if (open == pool.open.end())
        pool.open.emplace(share.key, rep);
}

int ZELRbaSharedRep::GetUserCount(const ZEL2DCustomRep* rep)
{
    const Pool& pool = ThePool();
    const auto it = pool.shares.find(rep);
    return it == pool.shares.end() ? 0 : it->second.users;
}
