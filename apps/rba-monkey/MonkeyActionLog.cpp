#include "MonkeyActionLog.h"

#include <cstdio>

void MonkeyActionLog::Add(const std::string& action)
{
    std::string line = "step " + std::to_string(_step) + ": " + action;
    if (_echo)
        std::printf("%s\n", line.c_str());
    _lines.push_back(std::move(line));
    while (_lines.size() > _keep)
        _lines.pop_front();
    ++_total;
}
