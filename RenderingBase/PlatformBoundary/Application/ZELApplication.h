#pragma once
// The main application and its idle loop.
//
// Idle tasks. Subscribe(ZELAppIdleTask, command, data, function) makes function(command,
// ZELAppIdleTask, data) run on every pass of the idle loop until RemoveSubscribe(
// ZELAppIdleTask, command). One command has at most one idle task: subscribing it again
// replaces the function and the data and keeps its place. Tasks run in the order they
// were subscribed; a task subscribed during a pass runs from the next pass on. A task that
// is removed, or whose command is destroyed, is never called again, even later in the
// pass that is running; a task may remove itself (or others) and may destroy its own
// command inside its call. A null command is allowed (it can be removed by
// RemoveSubscribe(ZELAppIdleTask, nullptr)).
//
// Passes. In an application driven by the Qt event loop, a pass runs each time the loop
// has nothing else to do, through a zero-interval timer that is active only while there
// is something to do (a subscribed task, a busy cursor to end). Tests and tools without an
// event loop pump passes themselves with RunIdlePass(); no pass ever runs behind their
// back unless they spin the event loop. Passes do not nest: a pass requested while one is
// running (a task that opens a modal window spins the event loop) does nothing.
//
// At the end of every pass the dialog objects whose delayed destruction was requested are
// destroyed, the Qt views left to the event loop by a user action are deleted (see
// ZELDlgUserActionScope), and the busy cursor, if shown, ends (see ZELInteractiveApplication).
//
// The main application is made on first use of MainApplication() unless the program made
// one before (the first ZELInteractiveApplication constructed becomes the main one).
#include "ZELApplication_export.h"
#include "ZELString.h"
#include "ZELTypes.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class ZELCommand;
class ZELInteractiveApplication;

// The subscription kind of idle tasks, the only kind there is.
constexpr int ZELAppIdleTask = 2;

using ZELIdleFunction = void (*)(ZELCommand* command, int kind, void* data);

class ZELAPPLICATION_EXPORT ZELApplication
{
public:
    explicit ZELApplication(const ZELString& name);
    virtual ~ZELApplication();
    ZELApplication(const ZELApplication&) = delete;
    ZELApplication& operator=(const ZELApplication&) = delete;

    // The main application; see above. Never null.
    static ZELInteractiveApplication* MainApplication();

    const ZELString& GetName() const { return _name; }

    // S_OK for a new task, S_FALSE when the command's task was replaced, E_INVALIDARG (and
    // no effect) for another kind or a null function.
    HRESULT Subscribe(int kind, ZELCommand* command, void* data, ZELIdleFunction function);
    // S_OK when the command's task was removed, S_FALSE when it had none, E_INVALIDARG for
    // another kind.
    HRESULT RemoveSubscribe(int kind, ZELCommand* command);
    bool IsSubscribed(int kind, ZELCommand* command) const;
    // Tasks that would run in the next pass.
    int GetSubscriptionCount() const;

    // Runs one pass: every task, then the delayed destructions and the end of the busy
    // cursor. Returns the number of tasks called; 0 for a pass requested inside a pass.
    int RunIdlePass();
    bool IsInIdlePass() const { return _inPass; }
    // Passes run so far (nested requests not counted).
    long GetIdlePassCount() const { return _passCount; }

    // True while the Qt timer that drives passes is active.
    bool IsIdleTimerActive() const;

protected:
    // Something to do at the end of a pass besides the tasks; the busy cursor uses it.
    virtual void EndOfIdlePass() {}
    // True when a pass is wanted even without tasks.
    virtual bool NeedsIdlePass() const { return false; }
    // Starts or stops the Qt timer after a change of what there is to do.
    void UpdateIdleTimer();

private:
    struct Task
    {
        long id;
        ZELCommand* command;
        std::weak_ptr<bool> alive; // the command's token; empty for a null command
        bool hasCommand;
        void* data;
        ZELIdleFunction function;
        bool removed;
    };
    bool IsLive(const Task& task) const;
    void DropDeadTasks();

    ZELString _name;
    std::vector<Task> _tasks;
    long _nextId = 1;
    bool _inPass = false;
    long _passCount = 0;
    QPointer<QTimer> _timer; // a child of the Qt application, so it goes with it
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// MainApplication() is used as MainApplication()->Subscribe(...): callers get the complete
// class with this header.
#include "ZELInteractiveApplication.h"
