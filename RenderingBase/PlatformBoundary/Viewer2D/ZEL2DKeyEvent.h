#pragma once
// One key press for a viewer's keyboard target, from the viewer's Qt widget or from a
// test's input injector (ZEL2DInputInjector::Key): both go through ZEL2DViewer::DispatchKey.
// Only the keys that drawn controls answer are named; every other key is Other.
#include "ZELViewer2D_export.h"

struct ZELVIEWER2D_EXPORT ZEL2DKeyEvent
{
    enum class Key { Other, Left, Right, Up, Down, PageUp, PageDown, Home, End, Space, Enter, Delete, Backspace, Tab, BackTab };

    Key key = Key::Other;
};
