#include "ZELApplication.h"

#include "QRNSysTrace.h"
#include "ZELCommand.h"
#include "ZELDialog.h"
#include "ZELDlgUserActionScope.h"
#include "ZELInteractiveApplication.h"

#include <QCoreApplication>

#include <algorithm>

ZELApplication::ZELApplication(const ZELString& name) : _name(name) {}

ZELApplication::~ZELApplication()
{
    *_alive = false;
    if (_timer)
        delete _timer.data();
}

HRESULT ZELApplication::Subscribe(int kind, ZELCommand* command, void* data, ZELIdleFunction function)
{
    if (kind != ZELAppIdleTask || !function) {
        ZELHostTrace().Error("ZELApplication::Subscribe(%d, %p): only idle tasks (%d) with a function are known",
                             kind, static_cast<const void*>(command), ZELAppIdleTask);
        return E_INVALIDARG;
    }
    for (Task& task : _tasks) {
        if (!task.removed && task.command == command && IsLive(task)) {
            task.data = data;
            task.function = function;
            return S_FALSE;
        }
    }
    Task task{_nextId++, command, {}, command != nullptr, data, function, false};
    if (command)
        task.alive = command->GetAliveToken();
    _tasks.push_back(std::move(task));
    UpdateIdleTimer();
    return S_OK;
}

HRESULT ZELApplication::RemoveSubscribe(int kind, ZELCommand* command)
{
    if (kind != ZELAppIdleTask) {
        ZELHostTrace().Error("ZELApplication::RemoveSubscribe(%d, %p): only idle tasks (%d) are known", kind,
                             static_cast<const void*>(command), ZELAppIdleTask);
        return E_INVALIDARG;
    }
    HRESULT result = S_FALSE;
    for (Task& task : _tasks) {
        if (!task.removed && task.command == command && IsLive(task)) {
            task.removed = true;
            result = S_OK;
        }
    }
    // During a pass the list is being walked: removed tasks are only marked, and go after it.
    if (!_inPass)
        DropDeadTasks();
    UpdateIdleTimer();
    return result;
}

bool ZELApplication::IsSubscribed(int kind, ZELCommand* command) const
{
    if (kind != ZELAppIdleTask)
        return false;
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [&](const Task& t) { return !t.removed && t.command == command && IsLive(t); });
}

int ZELApplication::GetSubscriptionCount() const
{
    return static_cast<int>(
        std::count_if(_tasks.begin(), _tasks.end(), [&](const Task& t) { return !t.removed && IsLive(t); }));
}

bool ZELApplication::IsLive(const Task& task) const
{
    if (!task.hasCommand)
        return true;
    const auto token = task.alive.lock();
    return token && *token;
}

void ZELApplication::DropDeadTasks()
{
    std::erase_if(_tasks, [&](const Task& t) { return t.removed || !IsLive(t); });
}

int ZELApplication::RunIdlePass()
{
    if (_inPass)
        return 0;
    _inPass = true;
    ++_passCount;
    // Stopped while the pass runs, so that a modal window opened by a task does not spin
    // on a timer whose passes would all be refused.
    if (_timer)
        _timer->stop();
    const std::shared_ptr<bool> alive = _alive;
    const long firstLater = _nextId;
    int called = 0;
    // By index: a task may subscribe others, which appends to the list.
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        const Task& task = _tasks[i];
        if (task.removed || task.id >= firstLater)
            continue;
        if (!IsLive(task)) {
            _tasks[i].removed = true;
            continue;
        }
        const ZELIdleFunction function = task.function;
        ZELCommand* const command = task.command;
        void* const data = task.data;
        function(command, ZELAppIdleTask, data);
        ++called;
        if (!*alive)
            return called; // the task ended the application itself
    }
    ZELDialog::FlushDelayedDestructions();
    // Views that went during a user action wait for the event loop: a program without one
    // (a test, a tool) has them deleted here, once no user action is under way.
    if (!ZELDlgUserActionScope::IsActive() && QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!*alive)
        return called;
    EndOfIdlePass();
    _inPass = false;
    DropDeadTasks();
    UpdateIdleTimer();
    return called;
}

bool ZELApplication::IsIdleTimerActive() const { return _timer && _timer->isActive(); }

void ZELApplication::UpdateIdleTimer()
{
    if (_inPass)
        return; // the pass sets the timer when it ends
    const bool wanted = GetSubscriptionCount() > 0 || NeedsIdlePass();
    if (!wanted) {
        if (_timer)
            _timer->stop();
        return;
    }
    QCoreApplication* qt = QCoreApplication::instance();
    if (!qt)
        return; // no event loop: passes are pumped by the program
    if (!_timer) {
        _timer = new QTimer(qt);
        _timer->setInterval(0);
        QObject::connect(_timer.data(), &QTimer::timeout, _timer.data(), [this] { RunIdlePass(); });
    }
    if (!_timer->isActive())
        _timer->start();
}

namespace {
ZELInteractiveApplication*& MainSlot()
{
    static ZELInteractiveApplication* main = nullptr;
    return main;
}
} // namespace

ZELInteractiveApplication* ZELApplication::MainApplication()
{
    if (!MainSlot()) {
        // Made on first use and kept to the end of the process: idle tasks may be
        // removed from static destructors of other libraries.
        new ZELInteractiveApplication("ZELApplication");
    }
    return MainSlot();
}

ZELInteractiveApplication::ZELInteractiveApplication(const ZELString& name) : ZELApplication(name)
{
    if (!MainSlot())
        MainSlot() = this;
    else
        ZELHostTrace().Warning("application %s made while %s is the main application; it is not the main one",
                               name, MainSlot()->GetName());
}

ZELInteractiveApplication::~ZELInteractiveApplication()
{
    if (_shown)
        ShowCursor(false);
    if (MainSlot() == this)
        MainSlot() = nullptr;
}
