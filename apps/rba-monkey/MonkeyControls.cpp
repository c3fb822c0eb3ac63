/*
 * Flattens the command trees of the pages into one list per control type, plus an index of all
 * commands by address. Refresh empties everything, walks each tree from its root and sorts the
 * index last; the lookups by command work only on that sorted index. The entries hold plain
 * pointers next to the alive token taken during the walk, so they describe the trees as they were
 * then, until the next Refresh.
 */
#include "MonkeyControls.h"

#include "ZELRbaCheckButton.h"
#include "ZELRbaColorRamp.h"
#include "ZELRbaColorSlider.h"
#include "ZELRbaIconList.h"
#include "ZELRbaPushButton.h"
#include "ZELRbaScalarSlider.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaSlider.h"
#include "ZELRbaSliderWithSpinnerWidget.h"
#include "ZELRbaUIScalarRatio.h"
#include "ZELRbaUIScalarSoftHardRange.h"
#include "ZELRbaWheel.h"

#include "ZEL2DViewer.h"
#include "ZELColorEditorDialog.h"
#include "ZELDlgCheckButton.h"
#include "ZELDlgDialog.h"
#include "ZELDlgEditor.h"
#include "ZELDlgPushButton.h"
#include "ZELDlgRadioButton.h"
#include "ZELDlgScrollBar.h"
#include "ZELDlgSpinner.h"
#include "ZELVidCtlAbstractSpinBox.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlLineEditor.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidWidget.h"

#include <algorithm>
#include <functional>

namespace {
// The cast goes by the object's real type, so one command can land in several lists: its own
// class's and those of its base classes.
template <class T>
void AddIf(ZELCommand* command, const std::string& path, int page, std::vector<MonkeyTarget<T>>& into)
{
    if (T* t = dynamic_cast<T*>(command))
        into.push_back({t, command->GetAliveToken(), path, page});
}
} // namespace

// A list added to the class must be emptied here too, or Refresh would append to the targets of
// the walk before.
void MonkeyControls::Clear()
{
    commands.clear();
    dialogs.clear();
    widgets.clear();
    viewers.clear();
    sliders.clear();
    wheels.clear();
    buttons.clear();
    pushButtons.clear();
    checkButtons.clear();
    scalarSliders.clear();
    scalarWheels.clear();
    spinners.clear();
    editors.clear();
    dlgPushButtons.clear();
    dlgCheckButtons.clear();
    dlgRadioButtons.clear();
    scrollBars.clear();
    windows.clear();
    vidSliders.clear();
    vidSpinBoxes.clear();
    vidButtons.clear();
    vidLineEditors.clear();
    sliderRows.clear();
    rangeScalars.clear();
    ratios.clear();
    colorSliders.clear();
    colorRamps.clear();
    iconLists.clear();
    colorEditors.clear();
    _commands.clear();
}

void MonkeyControls::Refresh(const std::vector<ZELCommand*>& roots)
{
    Clear();
    // The page number is the index in `roots`, and a null root still uses one up: with {a, null,
    // b}, what is under b is on page 2.
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i])
            Visit(roots[i], std::string(), static_cast<int>(i));
    // std::less orders unrelated pointers consistently, which a bare < does not promise. Find must
    // search with the same order.
    std::sort(_commands.begin(), _commands.end(),
              [](const Entry& a, const Entry& b) { return std::less<const ZELCommand*>()(a.command, b.command); });
}

// Records the command before going into its sons, so that in each list a parent comes ahead of
// what it contains. `command` must not be null; both callers test it.
void MonkeyControls::Visit(ZELCommand* command, const std::string& parentPath, int page)
{
    std::string name = command->GetName().str();
    // An unnamed command keeps its level in the path, as in "page/?/slider". Paths need not be
    // unique, since sons with equal names share one.
    if (name.empty())
        name = "?";
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    _commands.push_back({command, command->GetAliveToken(), path, page});
    AddIf(command, path, page, commands);
    AddIf(command, path, page, dialogs);
    AddIf(command, path, page, widgets);
    AddIf(command, path, page, viewers);
    AddIf(command, path, page, sliders);
    AddIf(command, path, page, wheels);
    AddIf(command, path, page, buttons);
    AddIf(command, path, page, pushButtons);
    AddIf(command, path, page, checkButtons);
    AddIf(command, path, page, scalarSliders);
    AddIf(command, path, page, scalarWheels);
    AddIf(command, path, page, spinners);
    AddIf(command, path, page, editors);
    AddIf(command, path, page, dlgPushButtons);
    AddIf(command, path, page, dlgCheckButtons);
    AddIf(command, path, page, dlgRadioButtons);
    AddIf(command, path, page, scrollBars);
    // Shown is judged at the time of the walk. A hidden window still goes into `commands`, and its
    // sons are still visited.
    if (auto* window = dynamic_cast<ZELDlgDialog*>(command); window && window->IsShown())
        windows.push_back({window, command->GetAliveToken(), path, page});
    AddIf(command, path, page, vidSliders);
    AddIf(command, path, page, vidSpinBoxes);
    AddIf(command, path, page, vidButtons);
    AddIf(command, path, page, vidLineEditors);
    AddIf(command, path, page, sliderRows);
    AddIf(command, path, page, rangeScalars);
    AddIf(command, path, page, ratios);
    AddIf(command, path, page, colorSliders);
    AddIf(command, path, page, colorRamps);
    AddIf(command, path, page, iconLists);
    if (auto* editor = dynamic_cast<ZELColorEditorDialog*>(command); editor && editor->IsShown())
        colorEditors.push_back({editor, command->GetAliveToken(), path, page});
    // A copy: nothing is destroyed during the walk, but a son list is the tree's own.
    const std::vector<ZELCommand*> sons = command->GetSons();
    for (ZELCommand* son : sons)
        if (son)
            Visit(son, path, page);
}

// Compares addresses without reading from `command`, so it may be asked about a destroyed one. The
// result points into `_commands` and is lost at the next Refresh.
const MonkeyControls::Entry* MonkeyControls::Find(const ZELCommand* command) const
{
    auto it = std::lower_bound(_commands.begin(), _commands.end(), command, [](const Entry& e, const ZELCommand* c) {
        return std::less<const ZELCommand*>()(e.command, c);
    });
    // lower_bound stops at the first address not below the one sought, which may belong to another
    // command.
    if (it == _commands.end() || it->command != command)
        return nullptr;
    return &*it;
}

// An expired token and one that holds false both mean the command is gone.
bool MonkeyControls::Contains(const ZELCommand* command) const
{
    const Entry* e = Find(command);
    if (!e)
        return false;
    const std::shared_ptr<bool> a = e->alive.lock();
    return a && *a;
}

// Doesn't look at the token, so a command destroyed since the walk can still be named in a
// message.
std::string MonkeyControls::PathOf(const ZELCommand* command) const
{
    const Entry* e = Find(command);
    return e ? e->path : std::string("(not on a page)");
}

int MonkeyControls::PageOf(const ZELCommand* command) const
{
    const Entry* e = Find(command);
    return e ? e->page : -1;
}
