#pragma once
// A titled frame of a gallery page whose rows each show a caption on the left and a
// control beside it, one row under the other in the order they are added.
//
// Every frame's caption column has the same width (CaptionWidth; a longer caption
// wraps), so the controls start at the same place on every page. Spinners of the pages
// show SpinnerCharacters digits, so that they are all as wide.
#include "ZELDlgLayout.h"

class ZELDialog;
class ZELDlgFrame;
class ZELDlgLabel;
class ZELString;

class GalleryRows
{
public:
    static constexpr int CaptionWidth = 280;
    static constexpr int SpinnerCharacters = 10;

    // A frame titled `title` in row `gridRow` of `root`'s grid, placed by `justification`.
    GalleryRows(ZELDialog* root, const char* name, const char* title, int gridRow, unsigned long justification);

    // The parent of the rows' controls.
    ZELDlgFrame* Frame() const { return _frame; }

    // A row: `caption` (its label named after the control) and `control`, a child of
    // Frame(), placed by `justification` in the second column.
    void Add(const char* caption, ZELDialog* control, unsigned long justification = ZELGRID_LEFT);

    // A row whose second column is a bare frame, placed by `justification`, for a
    // control of the widget framework to be built into. Returns that frame.
    ZELDlgFrame* AddHolder(const char* caption, unsigned long justification);

private:
    // The caption's label, named after `labelName`.
    ZELDlgLabel* AddCaption(const ZELString& labelName, const char* caption);

    ZELDlgFrame* _frame;
    int _row = 0;
};
