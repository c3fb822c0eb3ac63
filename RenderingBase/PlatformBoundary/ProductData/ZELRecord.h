#pragma once
// The record of the user's actions: while it captures, the application writes what the
// user does; while it replays, the application plays a capture back. Controls that open
// windows of their own ask whether either runs, to keep what they show replayable.
//
// There is no record until one is made the main record (SetMain); GetMain then returns it.
#include "ZELProductData_export.h"
#include "ZELString.h"

class ZELPRODUCTDATA_EXPORT ZELRecord
{
public:
    enum class State { Idle, Capture, Replay };

    explicit ZELRecord(const ZELString& name = ZELString()) : _name(name) {}

    // The application's record, null when none (the usual case).
    static ZELRecord* GetMain();
    // Makes `record` the main record (null: none). The caller keeps it alive meanwhile.
    static void SetMain(ZELRecord* record);

    bool IsCapture() const { return _state == State::Capture; }
    bool IsReplay() const { return _state == State::Replay; }
    State GetState() const { return _state; }
    void StartCapture() { _state = State::Capture; }
    void StartReplay() { _state = State::Replay; }
    void Stop() { _state = State::Idle; }
    const ZELString& GetName() const { return _name; }

private:
    ZELString _name;
    State _state = State::Idle;
};
