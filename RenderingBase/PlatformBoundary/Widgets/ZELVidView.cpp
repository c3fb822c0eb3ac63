#include "ZELVidView.h"

int& ZELVidUserActionScope::Depth()
{
    static int depth = 0;
    return depth;
}
