#include "ZELCheck.h"

#include "QRNSysTrace.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<long> reportCount{0};

const char* BaseName(const char* file)
{
    if (!file)
        return "?";
    const char* slash = std::strrchr(file, '/');
    return slash ? slash + 1 : file;
}

void Report(const char* kind, const char* message, const char* file, int line)
{
    ++reportCount;
    ZELHostTrace().Error("%s: %s (%s:%d)", kind, message ? message : "(no message)", BaseName(file), line);
}

} // namespace

void CheckFailure__(const char* message, const char* file, int line) { Report("CheckFailure", message, file, line); }

void Check_Pointer_Failed__(const char* message, const char* file, int line)
{
    Report("Check_Pointer failed", message, file, line);
}

void Check_TRUE_Failed__(const char* message, const char* file, int line)
{
    Report("Check_TRUE failed", message, file, line);
}

long ZELGetCheckReportCount() { return reportCount.load(); }
