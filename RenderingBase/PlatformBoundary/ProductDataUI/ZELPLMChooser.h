#pragma once
// The platform's chooser (see ZELIPLMChooser): a dialog with OK and Cancel over a view of
// the session store's documents. The chooser keeps the state (filters, documents shown,
// selection, search text, view mode); the Qt view shows it and what the user does in the
// view comes back through the same code as the scripted operations below.
//
// The view: a search field (typing filters at once; Down moves into the list), the state
// filter when the integer list offers more than one choice, "List" and "Grid" buttons, and
// the documents: a list with small pictures, or a grid of thumbnails. Thumbnails are read
// lazily, a few per pass of the event loop, only for documents that were shown, and kept
// (LoadPendingThumbnails reads the waiting ones at once). Arrow keys move, Enter or a
// double click chooses (as OK), Escape cancels.
//
// A store shared with other users is read again when the chooser opens, and while it is
// open whenever the server tells of another user's change. A chosen document that another
// user removed meanwhile is not handed out; GetChoiceProblem says so, and when that
// happens on OK the window stays open on the list read again, its status line saying
// "\"<name>\" was removed from the store meanwhile; choose again".
//
// The view's texts (search hint, state filter choices, buttons, status line) come from
// the catalog "ZELPLMChooser" (resources/ZELPLMChooser.zelmsg), with the English texts as
// defaults when it or a key is missing.
#include "ZELProductDataUI_export.h"
#include "ZELIPLMChooser.h"
#include "ZELPLMDocumentRecord.h"
#include "ZELString.h"

#include <QPointer>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
class ZELDialog;
class ZELPLMChooserView;
class ZELPLMDocumentStore;

class ZELPRODUCTDATAUI_EXPORT ZELPLMChooser final : public ZELIPLMChooser
{
public:
    enum class ViewMode { List, Grid };

    ZELPLMChooser(ZELDialog* parent, const ZELString& name);

    void SetTitle(const ZELUnicodeString& title) override;
    void SetTypes(const std::vector<ZELICkeType*>& types) override;
    void SetIntegerList(const std::vector<int>& values, int chosen) override;
    void SetAttributeFilter(const std::vector<ZELICkeParm*>& parameters) override;
    void SetNavigationOpenParameters(ZELPLMNavigationOpenParameters* parameters) override;
    ZELDlgDialog* GetDialog() const override;
    ZELNotification* GetOKNotification() const override;
    ZELNotification* GetCancelNotification() const override;
    HRESULT Display(int how) override;
    void GetSelectedObjects(std::vector<ZELBaseUnknown*>& objects) override;

    // What the chooser holds, for tests and the gallery.
    const ZELUnicodeString& GetTitle() const { return _title; }
    std::vector<std::string> GetAcceptedExtensions() const;
    int GetStateFilter() const { return _state; }
    const std::vector<int>& GetStateChoices() const { return _stateChoices; }
    // The documents shown now, in order (records of the chooser's own list, valid until
    // the next Display).
    const std::vector<const ZELPLMDocumentRecord*>& GetShownDocuments() const { return _shown; }
    std::vector<std::string> GetShownNames() const;
    // Why the list is empty when the store could not be had; empty otherwise.
    const std::string& GetStoreProblem() const { return _storeProblem; }
    // Why the last GetSelectedObjects left out a chosen document (removed from the store
    // meanwhile); empty when it handed out all of them.
    const std::string& GetChoiceProblem() const { return _choiceProblem; }
    // Reads the store again when it told of another user's change since the last call;
    // true when it did. Called by the chooser itself as the server's notice arrives.
    bool RefreshIfChanged();

    // Acting as the user, through the view.
    void SetSearchText(const ZELUnicodeString& text);
    const ZELUnicodeString& GetSearchText() const { return _search; }
    void SetStateFilter(int value);
    void SetViewMode(ViewMode mode);
    ViewMode GetViewMode() const { return _viewMode; }
    // Selects the first shown document named `name` (adding it to the selection when
    // `add`, unless the chooser takes one document at a time). False when none is shown.
    bool SelectByName(const ZELUnicodeString& name, bool add = false);
    bool SelectRow(int row, bool add = false);
    void ClearSelection();
    std::vector<std::int64_t> GetSelectedIds() const;
    // A double click on a shown row: selects it and chooses (OK).
    bool ActivateRow(int row);
    bool PressOK();
    bool PressCancel();
    // Reads the thumbnails waiting to be read; returns how many.
    int LoadPendingThumbnails();

    ZELPLMChooserView* GetView() const { return _view; }
    // The text of `key` in the chooser's catalog (its view's texts), /p1 … replaced by
    // `parameters`, or `defaultText` so replaced.
    static ZELUnicodeString Text(const char* key, const char* defaultText,
                                 std::initializer_list<ZELUnicodeString> parameters = {});

protected:
    ~ZELPLMChooser() override;

private:
    friend class ZELPLMChooserView;
    // The file state of _all[index] (ZELPLMFileNone ...), as it was when the store was read.
    int FileStateOf(std::size_t index) const;
    void Refilter();
    void LoadDocuments();
    void WatchChanges();
    bool SingleSelection() const;
    // Called by the view.
    void SearchEdited(const ZELUnicodeString& text);
    void SelectionEdited(const std::vector<int>& rows);
    // OK or Cancel pressed, before the caller hears it.
    void AnswerPressed();
    // After the caller heard OK (`ok`) or Cancel; the window stays as it is when the
    // caller displayed it again meanwhile.
    void AfterAnswer(bool ok);

    ZELDlgDialog* _dialog = nullptr;
    std::shared_ptr<bool> _dialogAlive;
    ZELPLMChooserView* _view = nullptr;
    ZELUnicodeString _title;
    std::vector<ZELICkeType*> _types;               // references held
    bool _storeTypeOffered = false;
    std::vector<ZELICkeParm*> _filter;              // references held
    ZELPLMNavigationOpenParameters* _navigation = nullptr; // a reference held
    std::vector<int> _stateChoices{-1};
    int _state = -1;
    ZELUnicodeString _search;
    ViewMode _viewMode = ViewMode::List;
    ZELPLMDocumentStore* _store = nullptr;          // a reference held while shown
    std::string _storeProblem;
    std::string _choiceProblem;
    bool _choiceRefused = false;                    // the last GetSelectedObjects left one out
    QPointer<QSocketNotifier> _changes;             // on the store's change socket, a child of the view
    std::vector<ZELPLMDocumentRecord> _all;
    static constexpr int UnknownFileState = -100;
    mutable std::vector<int> _fileStates;           // of _all, UnknownFileState until asked
    std::vector<const ZELPLMDocumentRecord*> _shown; // into _all
    std::vector<std::int64_t> _selected;            // ids, in the order shown
    int _displays = 0;                              // Display calls so far
    int _displaysAtPress = -1;                      // _displays when OK or Cancel was pressed
};
