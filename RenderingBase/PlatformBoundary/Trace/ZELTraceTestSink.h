#pragma once
// Collects the trace lines written while it exists, for tests to assert on. Any number
// may be installed at once; each sees every line written after its construction on an
// enabled channel (the host channel included), whatever other sinks do.
#include "ZELTrace_export.h"
#include "QRNSysTrace.h"

#include <memory>
#include <string>
#include <vector>

struct ZELTRACE_EXPORT ZELTraceLine
{
    std::string channel;
    ZELTraceLevel level;
    std::string text;
};

class ZELTRACE_EXPORT ZELTraceTestSink
{
public:
    ZELTraceTestSink();
    ~ZELTraceTestSink();
    ZELTraceTestSink(const ZELTraceTestSink&) = delete;
    ZELTraceTestSink& operator=(const ZELTraceTestSink&) = delete;

    std::vector<ZELTraceLine> GetLines() const;
    // The texts of the lines of one channel, in order.
    std::vector<std::string> GetTexts(const std::string& channel) const;
    // True when a line of `channel` (any channel when empty) contains `fragment`.
    bool Contains(const std::string& fragment, const std::string& channel = {}) const;
    void Clear();

    class Collector; // the spdlog sink behind it

private:
    std::shared_ptr<Collector> _collector;
};
