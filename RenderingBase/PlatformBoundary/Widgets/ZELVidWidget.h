#pragma once
// Base of the widget framework: a counted command with a parent, children, flags,
// dimensions, events by name and a Qt view.
//
// Tree and commands. A widget is made for a command: its parent. When the parent is a
// widget, the new widget is its child, and the one reference that every new object
// holds belongs to the tree: the parent releases it when it goes (last made first) or
// when the child is Destroy()ed. When the parent is any other command (a dialog, an
// editor panel) or null, the widget is the root of a tree of its own and its creator
// owns that reference. Either way the parent is the widget's father in the command
// tree, so a notification a widget sends to GetFather() climbs through its parents to
// the command it was made for.
//
// State and view. The widget's members are the truth; its Qt view shows them and is
// updated with its signals blocked. What the user does in the view comes back through
// the same code as the matching program call, tagged as a user change. A child's view
// lives inside its parent's; a root made for a ZELDialog is placed in the dialog's
// container; any other root view is a window of its own, which construction never
// shows. A view that Qt destroys first (with a dialog) leaves the widget working
// without one.
//
// Flags. Visible and enable flags are the widget's own; a view inside a hidden or
// disabled parent is hidden or disabled too (IsShown, IsEffectivelyEnabled). The
// layout-when-invisible flag says whether a hidden widget keeps its room in its
// parent's layout: 1 (the default) keeps it, 0 lets the others close up.
//
// Dimensions, in pixels (components below 0, or not a number, read as 0 = not set):
// the requested dimension is the size the widget asks its layout for; the requested
// minimum the least size it asks for; the minimum dimension a hard lower bound that
// the layout never goes below.
//
// Events. A widget publishes events by name (a subclass lists its own, e.g.
// ZELVidCtlAbstractSlider::ValueChanged()). AddHandler subscribes a counted handler,
// which the widget keeps until RemoveHandler or its own end; handlers run in the order
// they were added, each with the widget and a ZELVidEventArgs (the event's name and the
// origin of the change). Delivery goes through the widget's callback manager (Core).
// Nothing is fired once the widget's destruction has begun. Connect subscribes a plain
// callable; ZELVidMethodHandler a member function of a widget held by a weak reference.
//
// Finding widgets (bindings, tests): FindChild by name, depth-first, optionally of a
// class; FindByPath by names separated by '/'.
//
// Acting as the user in tests: each control documents a Simulate... operation that
// sends real Qt input events to its view (see ZELVidUserInput), so tests go through the
// same path as a person. A disabled view ignores them, as it ignores a person, and a
// hidden widget takes none (CanTakeUserInput).
#include "ZELWidgets_export.h"
#include "ZELBaseUnknown.h"
#include "ZELCommand.h"
#include "ZELMathPoint2Df.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"
#include "ZELVidChangeOrigin.h"
#include "ZELVidClassInfo.h"
#include "ZELVidFunctionHandler.h"
#include "ZELVidWeakRef.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>
#include <set>
#include <string>
#include <vector>

class ZELSYPEventHandler;
class ZELVidEventArgs;

// AddHandler flags.
constexpr int ZELVidHandlerDefault = 0;
// The handler is called only for changes made by the user.
constexpr int ZELVidHandlerUserChangesOnly = 0x1;

// Tag of the constructors that leave the view to the derived class.
struct ZELWIDGETS_EXPORT ZELVidNoView
{
};

class ZELWIDGETS_EXPORT ZELVidWidget : public ZELBaseUnknown, public ZELCommand
{
public:
    // A plain container: its children are stacked top to bottom.
    ZELVidWidget(ZELCommand* parent, const ZELString& name);

    static const ZELVidClassInfo* ClassInfo()
    {
        static const ZELVidClassInfo info{"ZELVidWidget", nullptr};
        return &info;
    }
    static const char* ClassName() { return "ZELVidWidget"; }
    virtual const ZELVidClassInfo* GetClassInfo() const { return ClassInfo(); }
    virtual const char* IsA() const { return GetClassInfo()->name; }
    // True for this class's name and the names of all its bases.
    virtual bool IsAKindOf(const char* className) const { return GetClassInfo()->IsAKindOf(className); }

    // ---- Tree ----
    ZELVidWidget* GetParentWidget() const { return _parentWidget; }
    const std::vector<ZELVidWidget*>& GetChildren() const { return _children; }
    // The first descendant of that name, depth-first; null when none.
    ZELVidWidget* FindChild(const ZELString& name) const;
    // The first descendant of that name that is a T.
    template <class T>
    T* FindChild(const ZELString& name) const
    {
        return FindChildOfClass<T>(name);
    }
    // Follows names separated by '/' from this widget ("Row/SliderWidget"); each step
    // looks at the children only. Null when a step is missing; "" is this widget.
    ZELVidWidget* FindByPath(const ZELString& path) const;
    // Gives up the owner's reference: a child leaves its parent, which releases it; a
    // root releases its creator's reference. The widget goes unless someone else holds
    // a reference, in which case it lives on detached, without a view.
    void Destroy();

    // ---- Flags ----
    void SetVisibleFlag(unsigned char visible);
    unsigned char GetVisibleFlag() const { return _visible; }
    // Visible and all its parents visible.
    bool IsShown() const;
    void SetEnableFlag(unsigned char enabled);
    unsigned char GetEnableFlag() const { return _enabled; }
    bool IsEffectivelyEnabled() const;
    // What the Simulate... operations ask before they act: a widget without a view, or
    // hidden by its flag or a parent's, takes no input from a person. (A disabled one
    // is left to its view, which ignores the input as Qt does.)
    bool CanTakeUserInput() const;
    void SetLayoutWhenUnvisibleFlag(unsigned char keepRoom);
    unsigned char GetLayoutWhenUnvisibleFlag() const { return _layoutWhenUnvisible; }

    // ---- Dimensions (width, height in pixels) ----
    void SetRequestedDimension(const ZELMathPoint2Df& size);
    ZELMathPoint2Df GetRequestedDimension() const;
    void SetRequestedMinimumDimension(const ZELMathPoint2Df& size);
    ZELMathPoint2Df GetRequestedMinimumDimension() const;
    void SetMinimumDimension(const ZELMathPoint2Df& size);
    ZELMathPoint2Df GetMinimumDimension() const;

    // ---- Events ----
    // Subscribes `handler` (the widget adds its own reference) to `event`. `flags`:
    // ZELVidHandlerDefault, or ZELVidHandlerUserChangesOnly. Returns S_OK, or
    // E_INVALIDARG for a null event or handler (nothing subscribed).
    HRESULT AddHandler(const char* event, ZELSYPEventHandler* handler, int flags);
    // Removes the subscriptions of `handler` to `event`; returns how many.
    int RemoveHandler(const char* event, ZELSYPEventHandler* handler);
    int GetHandlerCount(const char* event) const;
    // Subscribes a callable; returns the handler (owned by the widget) to pass to
    // RemoveHandler, or null for a null event or callable.
    ZELSYPEventHandler* Connect(const char* event, ZELVidFunctionHandler::Function function,
                                int flags = ZELVidHandlerDefault);

    // ---- Resources ----
    // The catalog name of this class at `level` of the resource chain: the class's own
    // name at level 0, its base class's answer at level - 1 otherwise; null past the
    // end of the chain.
    virtual const char* GetResourceFilename(int level) const;

    // ---- View ----
    // The name that assistive technology reads for this widget where what it shows does not
    // name it (an icon button, a slider beside its row's label); empty: Qt's own answer.
    void SetAccessibleName(const ZELUnicodeString& name);
    const ZELUnicodeString& GetAccessibleName() const { return _accessibleName; }

    QWidget* GetView() const { return _view; }
    // The widget in which the children's views are placed.
    virtual QWidget* GetChildContainer() const { return _view; }

    // Brings the view's visibility in step with the flags and the parent's placement
    // (layouts call it when they place or drop a child).
    void UpdateViewVisibility();

    // The view's own size hints adjusted by the requested dimensions (views call these).
    QSize AdjustSizeHint(QSize hint) const;
    QSize AdjustMinimumSizeHint(QSize hint) const;

    // True once the widget's destruction has begun (weak references to it already
    // read null: see ZELVidWeakRef).
    bool IsBeingDestroyed() const { return _destroying; }

    // True (and the mark consumed) when a creation of `name` must fail: the factories
    // (CreateSlider, CreateSpinBox, ...) ask before they make a widget. The suites set the
    // marks (ZELVidWidgetTestSupport.h, not installed).
    static bool ConsumeCreationFailure(const ZELString& name);

protected:
    // For derived classes, which install a view of their own with SetView.
    ZELVidWidget(ZELCommand* parent, const ZELString& name, ZELVidNoView);
    ~ZELVidWidget() override;

    // Fires `event` to its handlers; returns how many were called.
    int FireEvent(const char* event, ZELVidChangeOrigin origin);

    // Installs this widget's view (once, from the constructor of the class that owns
    // the view), places it in the parent's and brings it in step with the state.
    void SetView(QWidget* view);

    // A child's view appeared, or its placement data changed: put it in place. The
    // default stacks children top to bottom in a box layout.
    virtual void PlaceChildView(ZELVidWidget* child);
    // A child is leaving this widget (destroyed or Destroy()ed) while this one lives.
    virtual void ChildRemoved(ZELVidWidget* child);
    // Whether a child's view may be shown at all (a grid hides children it cannot place).
    virtual bool IsChildPlaced(const ZELVidWidget* child) const;

private:
    template <class T>
    T* FindChildOfClass(const ZELString& name) const
    {
        for (ZELVidWidget* child : _children) {
            if (child->GetName() == name)
                if (T* t = dynamic_cast<T*>(child))
                    return t;
            if (T* found = child->FindChildOfClass<T>(name))
                return found;
        }
        return nullptr;
    }
    void ApplyDimensions();
    void DetachFromParent();
    void DestroyView();
    ZELVidEventArgs* AcquireArgs();

    struct HeldHandler
    {
        std::string event;
        ZELSYPEventHandler* handler;
    };

    ZELVidWidget* _parentWidget = nullptr;
    std::vector<ZELVidWidget*> _children;
    QPointer<QWidget> _view;
    unsigned char _visible = 1;
    unsigned char _enabled = 1;
    unsigned char _layoutWhenUnvisible = 1;
    bool _visibleSetByCaller = false;
    ZELUnicodeString _accessibleName;
    float _requested[2] = {0, 0};
    float _requestedMinimum[2] = {0, 0};
    float _minimum[2] = {0, 0};
    std::vector<HeldHandler> _handlers;
    // Reused for every firing unless a handler still holds it (re-entrant firings).
    ZELVidEventArgs* _args = nullptr;
    bool _destroying = false;
};
