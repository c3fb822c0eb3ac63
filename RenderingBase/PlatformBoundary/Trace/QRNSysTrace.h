#pragma once
// System trace channels.
//
// A channel is opened by name into a handle and closed through the same handle:
//
//     QRNSysTrace* _trace = nullptr;
//     QRNSysTraceCreate__(&_trace, "ZELRbaUIScalarRatio");
//     if (_trace) _trace->Info("Step is %.3f", step);
//     QRNSysTraceDestroy__(&_trace);
//
// A channel exists only when it is enabled; otherwise the handle stays null and the
// caller writes nothing. Channels are enabled by the environment variable ZELTrace, read
// each time a channel is opened: a list of channel names separated by commas, colons or
// spaces; "*" enables every channel; "-Name" disables one (after "*", or to silence the
// host channel). Examples:
//
//     ZELTrace=ZELRbaUIScalarRatio,ZELRbaUIScalarSoftHardRange
//     ZELTrace='*,-ZELRbaUIScalarSoftHardRange'
//
// The host's own channel, ZELHostTrace() (name "ZELHost"), is enabled unless listed as
// "-ZELHost": it reports malformed files, missing resources and bad calls from every area
// of the host, and never yields a null handle.
//
// Info, Warning and Error take a printf-style format and its arguments, formatted by
// ZELTraceFormat: every conversion is checked against its argument, so no format can
// read a missing argument or misread one (a pointer logged with "%x" is written in full).
// Lines go to standard error and to every installed ZELTraceTestSink.
#include "ZELTrace_export.h"
#include "ZELTraceFormat.h"
#include "ZELTypes.h"

#include <memory>
#include <string>

namespace spdlog { class logger; }

enum class ZELTraceLevel { Info, Warning, Error };

class ZELTRACE_EXPORT QRNSysTrace
{
public:
    // The name of the host's own channel.
    static constexpr const char* HostChannelName = "ZELHost";

    const std::string& GetName() const { return _name; }

    template <typename... Args>
    void Info(const char* format, const Args&... args) { Write(ZELTraceLevel::Info, ZELTraceFormat::Format(format, args...)); }
    template <typename... Args>
    void Warning(const char* format, const Args&... args) { Write(ZELTraceLevel::Warning, ZELTraceFormat::Format(format, args...)); }
    template <typename... Args>
    void Error(const char* format, const Args&... args) { Write(ZELTraceLevel::Error, ZELTraceFormat::Format(format, args...)); }

    // An Error line that names the source position it comes from: "<file>:<line>: <text>"
    // (the file's directories left out). Used as ErrorAt(__FILE__, __LINE__, format, ...).
    template <typename... Args>
    void ErrorAt(const char* file, int line, const char* format, const Args&... args)
    {
        Write(ZELTraceLevel::Error, SourcePosition(file, line) + ZELTraceFormat::Format(format, args...));
    }

    // Writes one finished line; a line break inside `text` is written as is.
    void Write(ZELTraceLevel level, const std::string& text);

    // True when the ZELTrace variable, as it is now, enables the channel `name`.
    static bool IsChannelEnabled(const char* name);
    // "<file name>:<line>: ", the prefix of ErrorAt.
    static std::string SourcePosition(const char* file, int line);

    QRNSysTrace(const QRNSysTrace&) = delete;
    QRNSysTrace& operator=(const QRNSysTrace&) = delete;

private:
    friend HRESULT QRNSysTraceCreate__(QRNSysTrace**, const char*);
    friend HRESULT QRNSysTraceDestroy__(QRNSysTrace**);
    friend QRNSysTrace& ZELHostTrace();

    explicit QRNSysTrace(std::string name);
    ~QRNSysTrace();

    std::string _name;
    std::shared_ptr<spdlog::logger> _logger;
};

// Opens the channel `name` into *handle. S_OK: *handle is the channel. S_FALSE: the channel
// is not enabled and *handle is null. E_INVALIDARG: a null handle address or an empty name
// (*handle, when there is one, is set to null). A handle that already holds a channel opened
// here is closed first, so opening twice into the same member loses nothing.
ZELTRACE_EXPORT HRESULT QRNSysTraceCreate__(QRNSysTrace** handle, const char* name);

// Closes the channel in *handle and sets *handle to null. A null handle is left as it is
// (S_FALSE); a pointer that is not an open channel is not touched beyond being cleared, and
// is reported on the host channel (E_INVALIDARG).
ZELTRACE_EXPORT HRESULT QRNSysTraceDestroy__(QRNSysTrace** handle);

// The host's own channel; see above. When "-ZELHost" is listed its lines are dropped.
ZELTRACE_EXPORT QRNSysTrace& ZELHostTrace();
