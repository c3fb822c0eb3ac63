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
}

void GalleryEventLog::Clear()
{
    _lines.clear();
    if (_view)
        _view->clear();
}
