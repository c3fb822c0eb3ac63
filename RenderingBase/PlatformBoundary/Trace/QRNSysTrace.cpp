#include "QRNSysTrace.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

// Every channel writes into one distributing sink, so a test sink installed at any time
// sees the lines of channels opened before it.
std::shared_ptr<spdlog::sinks::dist_sink_mt> ZELTraceHub()
{
    static const auto hub = [] {
        auto h = std::make_shared<spdlog::sinks::dist_sink_mt>();
        auto err = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        err->set_pattern("[%n] [%l] %v");
        h->add_sink(err);
        return h;
    }();
    return hub;
}

namespace {

std::mutex& OpenChannelsMutex()
{
    static std::mutex m;
    return m;
}

// The channels opened by QRNSysTraceCreate__ and not yet closed: a handle is closed only
// when it is one of them, so a stale or foreign pointer is never deleted.
std::set<const QRNSysTrace*>& OpenChannels()
{
    static std::set<const QRNSysTrace*> open;
    return open;
}

std::vector<std::string_view> Words(std::string_view list)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < list.size()) {
        const std::size_t end = list.find_first_of(",: \t", i);
        const std::size_t stop = end == std::string_view::npos ? list.size() : end;
        if (stop > i)
            words.push_back(list.substr(i, stop - i));
        i = stop + 1;
    }
    return words;
}

} // namespace

bool QRNSysTrace::IsChannelEnabled(const char* name)
{
    if (!name || !*name)
        return false;
    const std::string_view channel(name);
    const char* variable = std::getenv("ZELTrace");
    bool enabled = channel == HostChannelName;
    if (!variable)
        return enabled;
    // Later words win, so "*,-Name" enables all but Name.
    for (std::string_view word : Words(variable)) {
        const bool off = word.front() == '-';
        if (off)
            word.remove_prefix(1);
        if (word == "*" || word == channel)
            enabled = !off;
    }
    return enabled;
}

std::string QRNSysTrace::SourcePosition(const char* file, int line)
{
    std::string_view name = file ? file : "";
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    return std::string(name) + ":" + std::to_string(line) + ": ";
}

QRNSysTrace::QRNSysTrace(std::string name)
    : _name(std::move(name)), _logger(std::make_shared<spdlog::logger>(_name, ZELTraceHub()))
{
    _logger->set_level(spdlog::level::info);
    _logger->flush_on(spdlog::level::warn);
}

QRNSysTrace::~QRNSysTrace() = default;

void QRNSysTrace::Write(ZELTraceLevel level, const std::string& text)
{
    if (this == &ZELHostTrace() && !IsChannelEnabled(HostChannelName))
        return;
    spdlog::level::level_enum l = spdlog::level::info;
    switch (level) {
    case ZELTraceLevel::Info: l = spdlog::level::info; break;
    case ZELTraceLevel::Warning: l = spdlog::level::warn; break;
    case ZELTraceLevel::Error: l = spdlog::level::err; break;
    }
    // The text is finished: it goes to spdlog as a plain string, never as a format.
    _logger->log(l, spdlog::string_view_t(text.data(), text.size()));
}

HRESULT QRNSysTraceCreate__(QRNSysTrace** handle, const char* name)
{
    if (!handle) {
        ZELHostTrace().Error("QRNSysTraceCreate__: null handle address for channel %s", name);
        return E_INVALIDARG;
    }
    QRNSysTraceDestroy__(handle);
    if (!name || !*name) {
        ZELHostTrace().Error("QRNSysTraceCreate__: a channel needs a name");
        return E_INVALIDARG;
    }
    if (!QRNSysTrace::IsChannelEnabled(name))
        return S_FALSE;
    auto* channel = new QRNSysTrace(name);
    {
        std::lock_guard lock(OpenChannelsMutex());
        OpenChannels().insert(channel);
    }
    *handle = channel;
    return S_OK;
}

HRESULT QRNSysTraceDestroy__(QRNSysTrace** handle)
{
    if (!handle) {
        ZELHostTrace().Error("QRNSysTraceDestroy__: null handle address");
        return E_INVALIDARG;
    }
    QRNSysTrace* channel = *handle;
    if (!channel)
        return S_FALSE;
    *handle = nullptr;
    bool known = false;
    {
        std::lock_guard lock(OpenChannelsMutex());
        known = OpenChannels().erase(channel) == 1;
    }
    if (!known) {
        ZELHostTrace().Error("QRNSysTraceDestroy__: %p is not an open trace channel", static_cast<const void*>(channel));
        return E_INVALIDARG;
    }
    delete channel;
    return S_OK;
}

QRNSysTrace& ZELHostTrace()
{
    // Never destroyed: areas may report from their own static destructors.
    static QRNSysTrace* const host = new QRNSysTrace(QRNSysTrace::HostChannelName);
    return *host;
}
