#include "ZELRecord.h"

namespace {
ZELRecord*& Main()
{
    static ZELRecord* main = nullptr;
    return main;
}
} // namespace

ZELRecord* ZELRecord::GetMain()
{
    return Main();
}

void ZELRecord::SetMain(ZELRecord* record)
{
    Main() = record;
}
