/*
 * Keeps each representation's address beside a weak hold on its alive token, and checks that token
 * on every read.
 */
#include "ZELRepPath.h"
#include "ZELRep.h"

ZELRep* ZELRepPath::operator[](int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    const Entry& e = _entries[static_cast<size_t>(index)];
    const std::shared_ptr<bool> alive = e.alive.lock();
    return alive && *alive ? e.rep : nullptr;
}

bool ZELRepPath::Contains(const ZELRep* rep) const
{
    if (!rep)
        return false;
    // Reading through operator[] keeps a destroyed element from matching a new representation at
    // the same address.
    for (int i = 0; i < GetSize(); ++i)
        if ((*this)[i] == rep)
            return true;
    return false;
}

void ZELRepPath::Push(const ZELRep* rep)
{
    if (!rep)
        return;
    _entries.push_back({const_cast<ZELRep*>(rep), rep->GetAliveToken()});
}

void ZELRepPath::Pop()
{
    if (!_entries.empty())
        _entries.pop_back();
}
