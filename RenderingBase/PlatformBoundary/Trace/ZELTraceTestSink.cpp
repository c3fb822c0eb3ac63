#include "ZELTraceTestSink.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>

#include <mutex>

std::shared_ptr<spdlog::sinks::dist_sink_mt> ZELTraceHub();

class ZELTraceTestSink::Collector : public spdlog::sinks::base_sink<std::mutex>
{
public:
    std::vector<ZELTraceLine> Lines() const
    {
        std::lock_guard lock(_linesMutex);
        return _lines;
    }
    void Clear()
    {
        std::lock_guard lock(_linesMutex);
        _lines.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        ZELTraceLevel level = ZELTraceLevel::Info;
        if (msg.level >= spdlog::level::err)
            level = ZELTraceLevel::Error;
        else if (msg.level == spdlog::level::warn)
            level = ZELTraceLevel::Warning;
        std::lock_guard lock(_linesMutex);
        _lines.push_back({std::string(msg.logger_name.data(), msg.logger_name.size()), level,
                          std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    mutable std::mutex _linesMutex;
    std::vector<ZELTraceLine> _lines;
};

ZELTraceTestSink::ZELTraceTestSink() : _collector(std::make_shared<Collector>())
{
    ZELTraceHub()->add_sink(_collector);
}

ZELTraceTestSink::~ZELTraceTestSink() { ZELTraceHub()->remove_sink(_collector); }

std::vector<ZELTraceLine> ZELTraceTestSink::GetLines() const { return _collector->Lines(); }

std::vector<std::string> ZELTraceTestSink::GetTexts(const std::string& channel) const
{
    std::vector<std::string> texts;
    for (const auto& line : _collector->Lines())
        if (line.channel == channel)
            texts.push_back(line.text);
    return texts;
}

bool ZELTraceTestSink::Contains(const std::string& fragment, const std::string& channel) const
{
    for (const auto& line : _collector->Lines())
        if ((channel.empty() || line.channel == channel) && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

void ZELTraceTestSink::Clear() { _collector->Clear(); }
