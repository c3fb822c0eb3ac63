#pragma once
// Base of every dialog object: a command with a parent dialog, a name, a sensitivity,
// a visibility, texts and grid constraints, and a Qt widget that shows it.
//
// The object's members are the truth; the widget is a view kept in step with them.
// Children are owned by their parent and destroyed with it, last made first; a child's
// widget lives inside its parent's container widget. The parent is also the child's
// father in the command tree until SetFather says otherwise.
#include "ZELCommand.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <vector>

class QWidget;

// Sensitivity states.
constexpr unsigned long ZELDlgEnable = 8;
constexpr unsigned long ZELDlgDisable = 16;
// Visibility states.
constexpr unsigned long ZELDlgShow = 1;
constexpr unsigned long ZELDlgHide = 0;

struct ZELDlgGridConstraints
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    unsigned long justification = 0; // ZELGRID_* bits, see ZELDlgFrame.h
    bool set = false;
};

class ZELDialog : public ZELCommand
{
public:
    ZELDialog(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDialog() override;

    ZELDialog* GetParent() const { return _parent; }
    const std::vector<ZELDialog*>& GetChildren() const { return _children; }
    // The first child of that name, searched depth-first; null when none.
    ZELDialog* FindChild(const ZELString& name) const;
    ZELUInt64 GetStyle() const { return _style; }

    // Not virtual: controls that add behaviour to sensitivity wrap it.
    void SetSensitivity(unsigned long state);
    unsigned long GetSensitivity() const { return _sensitivity; }
    // True when this object and all its parents are enabled.
    bool IsEffectivelySensitive() const;

    void SetVisibility(unsigned long state);
    unsigned long GetVisibility() const { return _visibility; }

    void SetTitle(const ZELUnicodeString& title);
    const ZELUnicodeString& GetTitle() const { return _title; }
    void SetHelp(const ZELUnicodeString& help) { _help = help; }
    const ZELUnicodeString& GetHelp() const { return _help; }
    void SetShortHelp(const ZELUnicodeString& help);
    const ZELUnicodeString& GetShortHelp() const { return _shortHelp; }
    void SetLongHelp(const ZELUnicodeString& help) { _longHelp = help; }
    const ZELUnicodeString& GetLongHelp() const { return _longHelp; }

    void SetGridConstraints(int row, int column, int rowSpan, int columnSpan, unsigned long justification);
    void SetGridConstraints(const ZELDlgGridConstraints& constraints);
    const ZELDlgGridConstraints& GetGridConstraints() const { return _grid; }

    // Destroys this object on the next pass of the application's event loop (or the
    // next FlushDelayedDestructions), never during the call that asked for it.
    void RequestDelayedDestruction();
    // Destroys every object whose delayed destruction was requested. Returns how many.
    static int FlushDelayedDestructions();
    static int GetPendingDestructionCount();

    // The catalog name of this class at `level` of the resource chain: the class's own
    // name at level 0, its base class's answer at level - 1 otherwise; null past the
    // end of the chain.
    virtual const char* GetResourceFilename(int level) const;

    QWidget* GetView() const { return _view; }
    // The widget in which the children's widgets are placed.
    virtual QWidget* GetChildContainer() const { return _view; }

protected:
    // Installs the widget of this object inside the parent's container and brings it in
    // step with the current state. Called once by the derived constructor.
    void SetView(QWidget* view);
    // A child was added or its grid constraints changed: frames place it.
    virtual void ChildLayoutChanged(ZELDialog* child);
    // A child is about to go.
    virtual void ChildRemoved(ZELDialog* child);

private:
    ZELDialog* _parent;
    std::vector<ZELDialog*> _children;
    ZELUInt64 _style;
    unsigned long _sensitivity = ZELDlgEnable;
    unsigned long _visibility = ZELDlgShow;
    ZELUnicodeString _title, _help, _shortHelp, _longHelp;
    ZELDlgGridConstraints _grid;
    QWidget* _view = nullptr;
    bool _destructionRequested = false;
};
