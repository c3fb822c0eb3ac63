#pragma once
// A key on a slider or a wheel: the move it asks for, and the report of the gesture it makes.
//
// Left and Down move one step towards the low end, Right and Up one step towards the high
// end, PageDown and PageUp ten steps; Home and End go to the ends. What a step is, and
// which end is low, is the control's business. A key that moves the value is a gesture
// that ends as it begins: the control sends its drag, then its modify, as a short drag
// released at once would.
#include "ZEL2DKeyEvent.h"

class ZELCommand;
class ZELNotification;

class ZELRbaKeyGesture
{
public:
    struct Move
    {
        enum class To { Nothing, Steps, LowEnd, HighEnd };
        To to = To::Nothing; // Nothing: the key is not one of the moves
        double steps = 0.0;  // with Steps: -10, -1, 1 or 10
    };
    static Move MoveOf(ZEL2DKeyEvent::Key key);

    // `control`'s drag, then its modify, both to its father. A listener of the drag may
    // destroy the control: then the modify is not sent.
    static void Report(ZELCommand* control, ZELNotification* drag, ZELNotification* modify);
};
