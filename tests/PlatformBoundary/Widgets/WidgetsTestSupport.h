#pragma once
// What the widget framework's tests share: a panel command that records every
// notification reaching it, an event log that counts a widget's events by origin, and
// a way to lay a root view out at a given size without a display.
#include "ZELCommand.h"
#include "ZELNotification.h"
#include "ZELVidEventArgs.h"
#include "ZELVidWidget.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class Panel : public ZELCommand
{
public:
    Panel() : ZELCommand("panel")
    {
        AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                 [this](ZELCommand* sender, ZELNotification* n, void*) {
                                     received.push_back({sender, n->GetNotificationClassName()});
                                 });
    }
    struct Received
    {
        ZELCommand* sender;
        std::string className;
    };
    std::vector<Received> received;
};

// Records one event of one widget: how often it fired, and from where.
struct EventLog
{
    EventLog(ZELVidWidget* widget, const char* event)
    {
        widget->Connect(event, [this](ZELVidWidget* sender, ZELVidEventArgs* args) {
            senders.push_back(sender);
            (args->IsUserChange() ? user : program)++;
            if (onEvent)
                onEvent();
        });
    }
    int Total() const { return user + program; }
    void Clear() { user = program = 0; senders.clear(); }

    int user = 0;
    int program = 0;
    std::vector<ZELVidWidget*> senders;
    std::function<void()> onEvent;
};

// Shows a root view offscreen at `size` and lets its layouts place everything.
inline void LayOut(QWidget* view, QSize size)
{
    view->resize(size);
    view->show();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (view->layout())
        view->layout()->activate();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Views whose host went during their own signal are deleted by the event loop.
inline void FlushDeferredDeletes()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
