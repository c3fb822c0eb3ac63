#pragma once
// Who made a change: the program (a setter, a range that clamps the value) or the user
// (mouse, keyboard, typing in the view). Events carry it so that a composite that
// mirrors one part into another can tell its own echo from a user's action.
enum class ZELVidChangeOrigin
{
    Program,
    User,
};
