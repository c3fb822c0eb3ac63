#pragma once
// The gallery's event log: the father of every page's root frame. It takes every
// notification that climbs to it and records the sender's name and the notification's
// class, in a list shown beside the pages. Gestures of the viewers' indicators and
// manipulators that no control took are left out.
#include "ZELCommand.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QPlainTextEdit;

class GalleryEventLog : public ZELCommand
{
public:
    GalleryEventLog();

    void SetView(QPlainTextEdit* view) { _view = view; }
    void Add(const std::string& line);
    void Clear();
    const std::vector<std::string>& GetLines() const { return _lines; }
    // Every line added since the start, cleared or not.
    size_t GetTotalCount() const { return _total; }
    // Echo every line on standard output (headless runs).
    void SetEcho(bool echo) { _echo = echo; }
    // `listener` is called after every line added, until removed by the returned id (a
    // page that shows the state its controls report follows them so).
    int AddLineListener(std::function<void()> listener);
    void RemoveLineListener(int id) { _listeners.erase(id); }

private:
    void OnNotification(ZELCommand* sender, ZELNotification* notification, void* data);

    QPlainTextEdit* _view = nullptr;
    std::vector<std::string> _lines;
    bool _echo = false;
    size_t _total = 0;
    std::map<int, std::function<void()>> _listeners;
    int _nextListener = 1;
};
