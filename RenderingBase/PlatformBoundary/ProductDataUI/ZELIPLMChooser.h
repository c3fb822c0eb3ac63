#pragma once
// The product-data chooser: a window in which the user picks documents of the session's
// store. Reference counted; made by a ZELIPLMChooserFactory.
//
// The caller sets it up, shows it, and hears the answer later as the OK or Cancel
// notification of the chooser's dialog (GetDialog), sent to the dialog and then up to its
// father (which the caller usually sets to itself):
//
//     chooser->SetTitle("Texture Image Chooser");
//     chooser->SetTypes(types);                // knowledge types offered
//     chooser->SetIntegerList({0, -1, 1}, -1); // the state filter, see below
//     chooser->SetAttributeFilter(extensions); // "V_PrimaryMimetype" parameters
//     chooser->GetDialog()->SetFather(this);
//     AddAnalyseNotificationCB(chooser->GetDialog(), chooser->GetOKNotification(), &Me::OnOK, nullptr);
//     chooser->Display(2);
//     ...
//     void Me::OnOK(...) { std::vector<ZELBaseUnknown*> selected; chooser->GetSelectedObjects(selected); ... }
//
// What the chooser shows: every document of the store whose knowledge type is one of the
// offered types (PLMDmtDocument for every store document; no types set: all), whose file
// extension equals one of the attribute filter's values (exactly; no filter: all), that
// passes the state filter and whose name holds the search text (any case).
//
// State filter (the integer list and its chosen value): -1 every document, 0 only those
// whose file is there (resolved), 1 only unresolved ones; the list gives the choices the
// user has in the window, in that order, and the value the one chosen at the start.
//
// The window never blocks: Display returns at once, and the dialog hides itself once the
// OK or Cancel notification has been delivered (unless a listener displayed it again
// while hearing it).
#include "ZELProductDataUI_export.h"
#include "ZELBaseUnknown.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <vector>

class ZELDlgDialog;
class ZELICkeParm;
class ZELICkeType;
class ZELNotification;
class ZELPLMNavigationOpenParameters;

class ZELPRODUCTDATAUI_EXPORT ZELIPLMChooser : public ZELBaseUnknown
{
public:
    virtual void SetTitle(const ZELUnicodeString& title) = 0;
    // The chooser holds a reference on each type and parameter given.
    virtual void SetTypes(const std::vector<ZELICkeType*>& types) = 0;
    virtual void SetIntegerList(const std::vector<int>& values, int chosen) = 0;
    virtual void SetAttributeFilter(const std::vector<ZELICkeParm*>& parameters) = 0;
    // Opens the chooser for navigation (ZELPLMNavigationOpenParameters.h); null: none.
    virtual void SetNavigationOpenParameters(ZELPLMNavigationOpenParameters* parameters) = 0;

    // The chooser's window; null once it is gone (its parent destroyed it).
    virtual ZELDlgDialog* GetDialog() const = 0;
    virtual ZELNotification* GetOKNotification() const = 0;
    virtual ZELNotification* GetCancelNotification() const = 0;

    // Shows the window (2: raised in front; any other value: shown) with the store's
    // documents read anew. S_OK, or E_FAIL when the window is gone.
    virtual HRESULT Display(int how) = 0;

    // The documents selected, in the order they are shown, each with a reference for the
    // caller (ZELIPLMDmtDocument objects); `objects` is emptied first.
    virtual void GetSelectedObjects(std::vector<ZELBaseUnknown*>& objects) = 0;

protected:
    ~ZELIPLMChooser() override = default;
};
