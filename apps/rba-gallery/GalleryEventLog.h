#pragma once
// The gallery's event log: the father of every page's root frame. It takes every
// notification that climbs to it and records the sender's name and the notification's
// class, in a list shown beside the pages. Gestures of the viewers' indicators and
// manipulators that no control took are left out.
#include "ZELCommand.h"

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

private:
    void OnNotification(ZELCommand* sender, ZELNotification* notification, void* data);

    QPlainTextEdit* _view = nullptr;
    std::vector<std::string> _lines;
    bool _echo = false;
    size_t _total = 0;
};
