#include "ZELRep.h"

ZELRep::ZELRep() : _alive(std::make_shared<bool>(true)) {}

ZELRep::~ZELRep()
{
    *_alive = false;
}

void ZELRep::Destroy()
{
    // Each level's destructor leaves the containers it knows (see ZEL2DRep).
    delete this;
}
