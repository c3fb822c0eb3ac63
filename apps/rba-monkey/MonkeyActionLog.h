#pragma once
// What the monkey did, step by step: the last lines are kept for the failure report, and
// every line is echoed when the run is traced.
#include <cstddef>
#include <deque>
#include <string>

class MonkeyActionLog
{
public:
    explicit MonkeyActionLog(std::size_t keep = 50) : _keep(keep) {}

    void SetStep(long step) { _step = step; }
    long GetStep() const { return _step; }
    void SetEcho(bool echo) { _echo = echo; }

    // One action of the current step.
    void Add(const std::string& action);
    // The kept lines, oldest first, each prefixed with its step.
    const std::deque<std::string>& GetLines() const { return _lines; }
    std::size_t GetTotal() const { return _total; }

private:
    std::size_t _keep;
    long _step = 0;
    bool _echo = false;
    std::size_t _total = 0;
    std::deque<std::string> _lines;
};
