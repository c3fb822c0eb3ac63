#pragma once
// Check reports: a broken expectation of a caller (a null pointer where an object was
// needed, a failed cast, a condition that must hold). Each report writes one Error line
// on the host trace channel and returns; the caller then does nothing, as its contract
// says. Nothing stops the program, in any build.
//
// Line texts, with the file given by its base name:
//     CheckFailure: <message> (<file>:<line>)
//     Check_Pointer failed: <message> (<file>:<line>)
//     Check_TRUE failed: <message> (<file>:<line>)
// A null message reads "(no message)", a null file "?".
#include "ZELIntrospection_export.h"

ZELINTROSPECTION_EXPORT void CheckFailure__(const char* message, const char* file, int line);
ZELINTROSPECTION_EXPORT void Check_Pointer_Failed__(const char* message, const char* file, int line);
ZELINTROSPECTION_EXPORT void Check_TRUE_Failed__(const char* message, const char* file, int line);

// How many check reports were made since the process started (any kind); lets a test
// tell that a report was made without reading the trace.
ZELINTROSPECTION_EXPORT long ZELGetCheckReportCount();
