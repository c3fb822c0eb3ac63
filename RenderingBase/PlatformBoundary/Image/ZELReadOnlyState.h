#pragma once
// How a picture read from a file may be used. Pictures are read into memory and the file
// is never written by a read, so both states give the same image; the state is kept for
// the callers that pass it.
enum ZELReadOnlyState : int
{
    ZELReadWrite = 0,
    ZELReadOnly = 1,
};
