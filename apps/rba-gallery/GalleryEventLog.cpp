#include "GalleryEventLog.h"
#include "ZELManipulator.h"
#include "ZELNotification.h"

#include <QPlainTextEdit>

#include <cstdio>

GalleryEventLog::GalleryEventLog() : ZELCommand("eventLog")
{
    // Any sender, any notification.
    AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr), &GalleryEventLog::OnNotification, nullptr);
}

void GalleryEventLog::OnNotification(ZELCommand* sender, ZELNotification* notification, void*)
{
    // A viewer's mouse gestures are the controls' own business: a click no control
    // asked for climbs to the log, but it is not a control's notification.
    if (dynamic_cast<ZELManipulator*>(sender))
        return;
    std::string who = sender ? sender->GetName().str() : std::string("(null)");
    if (who.empty())
        who = "(unnamed)";
    Add(who + "  " + notification->GetNotificationClassName());
}

void GalleryEventLog::Add(const std::string& line)
{
    _lines.push_back(line);
    ++_total;
    if (_echo)
        std::printf("event: %s\n", line.c_str());
    if (_view)
        _view->appendPlainText(QString::fromStdString(line));
    // A listener may add or remove listeners: each is looked up again before it is called.
    for (int id = 0; !_listeners.empty();) {
        const auto next = _listeners.upper_bound(id);
        if (next == _listeners.end())
            break;
        id = next->first;
        const std::function<void()> listener = next->second;
        listener();
    }
}

int GalleryEventLog::AddLineListener(std::function<void()> listener)
{
    const int id = _nextListener++;
    _listeners.emplace(id, std::move(listener));
    return id;
}

void GalleryEventLog::Clear()
{
    _lines.clear();
    if (_view)
        _view->clear();
}
