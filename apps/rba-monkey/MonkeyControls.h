#pragma once
// Everything a user can reach on the monkey's pages, found by walking the command tree
// under each page's root, in tree order (so that a seed picks the same control on every
// run). The walk is made again after every step: controls come and go.
//
// Each entry keeps the control's alive token, so that an action or a check never touches
// a control that a listener destroyed meanwhile.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class ZEL2DViewer;
class ZELColorEditorDialog;
class ZELCommand;
class ZELDialog;
class ZELDlgCheckButton;
class ZELDlgDialog;
class ZELDlgEditor;
class ZELDlgPushButton;
class ZELDlgRadioButton;
class ZELDlgScrollBar;
class ZELDlgSpinner;
class ZELRbaButton;
class ZELRbaCheckButton;
class ZELRbaColorRamp;
class ZELRbaColorSlider;
class ZELRbaIconList;
class ZELRbaPushButton;
class ZELRbaScalarSlider;
class ZELRbaScalarWheel;
class ZELRbaSlider;
class ZELRbaSliderWithSpinnerWidget;
class ZELRbaUIScalarRatio;
class ZELRbaUIScalarSoftHardRange;
class ZELRbaWheel;
class ZELVidCtlAbstractSpinBox;
class ZELVidCtlButton;
class ZELVidCtlLineEditor;
class ZELVidCtlSlider;
class ZELVidWidget;

template <class T>
struct MonkeyTarget
{
    T* control = nullptr;
    std::weak_ptr<bool> alive;
    std::string path; // names from the page's root, '/' between them
    int page = 0;     // index of the page it is on

    bool IsAlive() const
    {
        const std::shared_ptr<bool> a = alive.lock();
        return a && *a;
    }
};

class MonkeyControls
{
public:
    // Walks the trees under `roots` (one per page, in page order; null roots are skipped).
    void Refresh(const std::vector<ZELCommand*>& roots);
    // True when `command` is in the trees as last walked and still alive.
    bool Contains(const ZELCommand* command) const;
    std::string PathOf(const ZELCommand* command) const;
    // The page that `command` is on, -1 when it is not in the trees.
    int PageOf(const ZELCommand* command) const;
    std::size_t GetCommandCount() const { return _commands.size(); }

    std::vector<MonkeyTarget<ZELCommand>> commands; // every command, in tree order
    std::vector<MonkeyTarget<ZELDialog>> dialogs;   // every dialog object, in tree order
    std::vector<MonkeyTarget<ZELVidWidget>> widgets;
    std::vector<MonkeyTarget<ZEL2DViewer>> viewers;
    std::vector<MonkeyTarget<ZELRbaSlider>> sliders;
    std::vector<MonkeyTarget<ZELRbaWheel>> wheels;
    std::vector<MonkeyTarget<ZELRbaButton>> buttons;
    std::vector<MonkeyTarget<ZELRbaPushButton>> pushButtons;
    std::vector<MonkeyTarget<ZELRbaCheckButton>> checkButtons;
    std::vector<MonkeyTarget<ZELRbaScalarSlider>> scalarSliders;
    std::vector<MonkeyTarget<ZELRbaScalarWheel>> scalarWheels;
    std::vector<MonkeyTarget<ZELDlgSpinner>> spinners;
    std::vector<MonkeyTarget<ZELDlgEditor>> editors;
    std::vector<MonkeyTarget<ZELDlgPushButton>> dlgPushButtons;
    std::vector<MonkeyTarget<ZELDlgCheckButton>> dlgCheckButtons;
    std::vector<MonkeyTarget<ZELDlgRadioButton>> dlgRadioButtons;
    std::vector<MonkeyTarget<ZELDlgScrollBar>> scrollBars;
    std::vector<MonkeyTarget<ZELDlgDialog>> windows; // dialog windows that are shown
    std::vector<MonkeyTarget<ZELVidCtlSlider>> vidSliders;
    std::vector<MonkeyTarget<ZELVidCtlAbstractSpinBox>> vidSpinBoxes;
    std::vector<MonkeyTarget<ZELVidCtlButton>> vidButtons;
    std::vector<MonkeyTarget<ZELVidCtlLineEditor>> vidLineEditors;
    std::vector<MonkeyTarget<ZELRbaSliderWithSpinnerWidget>> sliderRows;
    std::vector<MonkeyTarget<ZELRbaUIScalarSoftHardRange>> rangeScalars;
    std::vector<MonkeyTarget<ZELRbaUIScalarRatio>> ratios;
    std::vector<MonkeyTarget<ZELRbaColorSlider>> colorSliders;
    std::vector<MonkeyTarget<ZELRbaColorRamp>> colorRamps;
    std::vector<MonkeyTarget<ZELRbaIconList>> iconLists;
    std::vector<MonkeyTarget<ZELColorEditorDialog>> colorEditors; // shown ones

private:
    void Clear();
    void Visit(ZELCommand* command, const std::string& parentPath, int page);

    struct Entry
    {
        const ZELCommand* command;
        std::weak_ptr<bool> alive;
        std::string path;
        int page;
    };
    const Entry* Find(const ZELCommand* command) const;
    std::vector<Entry> _commands; // sorted by address for the lookups
};
