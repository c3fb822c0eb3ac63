#pragma once
// Base of every dialog object: a command with a parent dialog, a name, a sensitivity,
// a visibility, texts and grid constraints, and a Qt widget that shows it.
//
// The object's members are the truth; the widget is a view kept in step with them.
// Children are owned by their parent and destroyed with it, last made first; a child's
// widget lives inside its parent's container widget (a window's widget is a separate
// top-level window parented to the parent's window). The parent is also the child's
// father in the command tree until SetFather says otherwise.
//
// Texts from the resource chain. When a named object is created under a parent, its
// title and help texts are looked up in the parent's message catalogs: for level 0, 1,
// ... the catalog named by the parent's GetResourceFilename(level), until the chain
// ends (null); then in the grandparent's chain, and so on up, so that a control inside
// a plain frame of a dialog finds its texts in the dialog's catalog. Each of the keys
// "<name>.Title", "<name>.Help", "<name>.ShortHelp" and "<name>.LongHelp" takes the
// text of the first catalog that holds the key with a non-empty text (catalog format:
// ZELMsgCatalog.h). Keys that no catalog holds leave the text empty; a missing or
// malformed catalog is skipped like one without the key (the catalog service reports
// it). So a wheel (chain "ZELRbaWheel", "ZELDlgFrame", "ZELDialog") gives its child
// "resetBtn" the label "resetBtn.Title" of catalog "ZELRbaWheel". A window (a dialog)
// looks up its own texts, "<its name>.Title" ..., in its own chain first, when it is
// first shown (its class is complete only then). Texts set by program replace the
// looked-up ones, and a text set before the lookup is kept.
//
// Visibility states: 1 and 2 show the object (2 also brings a window to the front), 0 and
// 4 hide it; other values are refused. An object that the user cannot see or that is
// not sensitive (itself or a parent) ignores the user's actions, whatever its widget does.
#include "ZELDialog_export.h"
#include "ZELCommand.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <vector>

class QObject;
class QWidget;

// Sensitivity states.
constexpr unsigned long ZELDlgEnable = 8;
constexpr unsigned long ZELDlgDisable = 16;
// Visibility states.
constexpr unsigned long ZELDlgHide = 0;
constexpr unsigned long ZELDlgShow = 1;
constexpr unsigned long ZELDlgShowRaised = 2; // shown; a window is also raised and activated
constexpr unsigned long ZELDlgHidden = 4;     // hidden, as ZELDlgHide

struct ZELDIALOG_EXPORT ZELDlgGridConstraints
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;    // height in rows
    int columnSpan = 1; // width in columns
    unsigned long justification = 0; // ZELGRID_* bits, see ZELDlgLayout.h
    bool set = false;
};

class ZELDIALOG_EXPORT ZELDialog : public ZELCommand
{
public:
    ZELDialog(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDialog() override;

    ZELDialog* GetParent() const { return _parent; }
    const std::vector<ZELDialog*>& GetChildren() const { return _children; }
    // The first child of that name, searched depth-first; null when none.
    ZELDialog* FindChild(const ZELString& name) const;
    ZELUInt64 GetStyle() const { return _style; }

    // Not virtual: controls that add behaviour to sensitivity wrap it. States other than
    // ZELDlgEnable and ZELDlgDisable are refused (E_INVALIDARG, no effect).
    HRESULT SetSensitivity(unsigned long state);
    unsigned long GetSensitivity() const { return _sensitivity; }
    // 1 when this object's own sensitivity is ZELDlgEnable, 0 when it is disabled.
    short IsSetSensitivity() const { return _sensitivity == ZELDlgEnable ? 1 : 0; }
    // True when this object and all its parents up to its window are enabled.
    bool IsEffectivelySensitive() const;

    // See the visibility states above. GetVisibility returns the state as it was given.
    HRESULT SetVisibility(unsigned long state);
    unsigned long GetVisibility() const { return _visibility; }
    bool IsShown() const { return IsShownState(_visibility); }
    // True when this object and its parents up to its window are shown.
    bool IsEffectivelyVisible() const;
    // True when the user can act on this object: effectively visible and sensitive.
    bool AcceptsUserInput() const { return IsEffectivelyVisible() && IsEffectivelySensitive(); }
    static bool IsShownState(unsigned long state) { return state == ZELDlgShow || state == ZELDlgShowRaised; }

    void SetTitle(const ZELUnicodeString& title);
    const ZELUnicodeString& GetTitle() const { return _title; }
    void SetHelp(const ZELUnicodeString& help);
    const ZELUnicodeString& GetHelp() const { return _help; }
    void SetShortHelp(const ZELUnicodeString& help);
    const ZELUnicodeString& GetShortHelp() const { return _shortHelp; }
    void SetLongHelp(const ZELUnicodeString& help);
    const ZELUnicodeString& GetLongHelp() const { return _longHelp; }
    // The name that assistive technology reads for this object where its title alone does
    // not tell it apart: a check button titled "Enabled" in the row of "Colour 2" is named
    // "Colour 2 Enabled". Empty (the default): the title, or what Qt finds (a label whose
    // buddy the widget is).
    void SetAccessibleName(const ZELUnicodeString& name);
    const ZELUnicodeString& GetAccessibleName() const { return _accessibleName; }

    // Row, column, width in columns, height in rows, justification (ZELGRID_* bits). A
    // negative row or column, or a span below 1, is refused (E_INVALIDARG, no effect).
    HRESULT SetGridConstraints(int row, int column, int width, int height, unsigned long justification);
    HRESULT SetGridConstraints(const ZELDlgGridConstraints& constraints);
    const ZELDlgGridConstraints& GetGridConstraints() const { return _grid; }

    // Destroys this object on the next pass of the application's event loop (or the
    // next FlushDelayedDestructions), never during the call that asked for it.
    void RequestDelayedDestruction();
    bool IsDestructionRequested() const { return _destructionRequested; }
    // Destroys every object whose delayed destruction was requested. Returns how many.
    static int FlushDelayedDestructions();
    static int GetPendingDestructionCount();

    // The catalog name of this class at `level` of the resource chain: the class's own
    // name at level 0, its base class's answer at level - 1 otherwise; null past the
    // end of the chain.
    virtual const char* GetResourceFilename(int level) const;

    // The width in pixels of `text` written in the font of this object's widget (0 without
    // a widget): what a control needs to size a field for the longest text it shows.
    int GetTextWidth(const ZELUnicodeString& text) const;

    QWidget* GetView() const { return _view; }
    // The widget in which the children's widgets are placed.
    virtual QWidget* GetChildContainer() const { return _borrowsView ? GetViewParent() : _view; }
    // True when this object has no widget of its own and shows its one part's widget in
    // its place (see ShowPartInPlace).
    bool ShowsPartInPlace() const { return _viewPart != nullptr; }
    // True for objects whose widget is a top-level window (dialogs).
    bool IsWindow() const { return _isWindow; }

protected:
    // Where the widget of a child object is to live (null for an object without a
    // parent): made there at once, a widget never becomes a window on the way.
    QWidget* GetViewParent() const { return _parent ? _parent->GetChildContainer() : nullptr; }
    // Installs the widget of this object inside the parent's container (or, for a
    // window, as a window over the parent's window) and brings it in step with the
    // current state and texts. Called once by the derived constructor.
    void SetView(QWidget* view, bool window = false);
    // For a composite that draws nothing around its one part: called by its constructor
    // before the part is made, it makes the parts' widgets live in the parent's container.
    // Then ShowPartInPlace(part) makes the part's widget this object's view: the parent
    // places it in this object's cell, and it is shown while this object and the part are
    // shown, enabled while both are sensitive, and shows the part's help texts, or this
    // object's where the part has none (as Qt looks a tip up through the parents). The
    // widget stays the part's: it goes with the part. An object without a parent keeps
    // a widget of its own (BorrowsView is false for it).
    void BorrowView();
    bool BorrowsView() const { return _borrowsView; }
    void ShowPartInPlace(ZELDialog* part);
    // A child was added or its grid constraints changed: frames place it.
    virtual void ChildLayoutChanged(ZELDialog* child);
    // A child is about to go.
    virtual void ChildRemoved(ZELDialog* child);
    // The sensitivity or the visibility of this object or of a parent changed, so
    // AcceptsUserInput may answer otherwise. Called on every object of the subtree that
    // changed; an object may destroy others, or itself, from it.
    virtual void UserInputChanged() {}
    // The title changed (also called once by SetView): controls show it in their widget.
    virtual void TitleChanged();
    // The context of the connections from the widgets' signals to this object: it goes
    // first when the object is destroyed, so that no signal of a widget being torn down
    // reaches an object that is already half gone.
    QObject* GetSignalContext();

private:
    // Fills the texts that are still empty from the catalogs of `first` and then of
    // each of its parents in turn.
    void LoadTextsFromCatalogs(const ZELDialog* first);
    // Calls UserInputChanged on this object and each object below it, skipping those
    // destroyed on the way.
    void AnnounceUserInputChange();
    // The state of a widget shared by a composite and its part (ShowPartInPlace), from both.
    bool ViewShown() const;
    bool ViewEnabled() const;
    const ZELUnicodeString& ViewText(ZELUnicodeString ZELDialog::*text) const;
    // The composite at the top of a chain of ShowPartInPlace, or this object.
    const ZELDialog* ViewHolder() const;

    ZELDialog* _parent;
    std::vector<ZELDialog*> _children;
    ZELUInt64 _style;
    unsigned long _sensitivity = ZELDlgEnable;
    unsigned long _visibility = ZELDlgShow;
    ZELUnicodeString _title, _help, _shortHelp, _longHelp, _accessibleName;
    ZELDlgGridConstraints _grid;
    QWidget* _view = nullptr;
    QObject* _signalContext = nullptr;
    // A composite showing its part's widget as its own, and the part that lends it.
    ZELDialog* _viewPart = nullptr;
    ZELDialog* _viewHolder = nullptr;
    bool _borrowsView = false;
    bool _isWindow = false;
    bool _ownTextsLoaded = false;
    bool _destructionRequested = false;
};
