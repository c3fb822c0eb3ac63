#include "ZELPLMChooser.h"

#include "PLMPSISessionHelpers.h"
#include "ZELCkePLMNavPublicServices.h"
#include "ZELDlgDialog.h"
#include "ZELIAdpEnvironment.h"
#include "ZELICkeParm.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELICkeType.h"
#include "ZELPLMChooserModel.h"
#include "ZELPLMChooserView.h"
#include "ZELPLMDocumentStore.h"
#include "ZELMsgCatalog.h"
#include "QRNSysTrace.h"
#include "ZELPLMNavigationOpenParameters.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSocketNotifier>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Every document of the store is of this knowledge type.
constexpr const char* StoreDocumentType = "PLMDmtDocument";
constexpr const char* ExtensionAttribute = "V_PrimaryMimetype";

} // namespace

ZELPLMChooser::ZELPLMChooser(ZELDialog* parent, const ZELString& name)
{
    _dialog = new ZELDlgDialog(parent, name, ZELDlgWndBtnOK | ZELDlgWndBtnCancel);
    _dialogAlive = _dialog->GetAliveToken();
    _view = new ZELPLMChooserView(this, _dialog->GetChildContainer());
    _dialog->GetGridLayout()->addWidget(_view, 0, 0);
    // After the dialog's own handling of the buttons (connected first), so the caller has
    // heard OK or Cancel before the window goes; the view as context: gone with the dialog.
    // Through the view, which forgets the chooser when it goes: a listener may release
    // the chooser while it hears the answer.
    ZELPLMChooserView* view = _view;
    QObject::connect(_dialog->GetOKButton(), &QPushButton::clicked, _view, [view] { view->AnswerGiven(true); });
    QObject::connect(_dialog->GetCancelButton(), &QPushButton::clicked, _view, [view] { view->AnswerGiven(false); });
    // A press comes before the listeners hear the answer: a Display after it, from a
    // listener, is theirs to keep.
    for (QPushButton* button : {_dialog->GetOKButton(), _dialog->GetCancelButton()})
        QObject::connect(button, &QPushButton::pressed, _view, [view] { view->AnswerPressed(); });
    _view->ShowStateChoices();
    _view->ShowViewMode();
}

ZELPLMChooser::~ZELPLMChooser()
{
    if (_dialogAlive && *_dialogAlive) {
        _view->Detach();
        _dialog->RequestDelayedDestruction();
    }
    for (ZELICkeType* t : _types)
        t->Release();
    for (ZELICkeParm* p : _filter)
        p->Release();
    if (_navigation)
        _navigation->Release();
    delete _changes.data();
    if (_store)
        _store->Release();
}

ZELDlgDialog* ZELPLMChooser::GetDialog() const
{
    return _dialogAlive && *_dialogAlive ? _dialog : nullptr;
}

ZELNotification* ZELPLMChooser::GetOKNotification() const
{
    ZELDlgDialog* d = GetDialog();
    return d ? d->GetDiaOKNotification() : nullptr;
}

ZELNotification* ZELPLMChooser::GetCancelNotification() const
{
    ZELDlgDialog* d = GetDialog();
    return d ? d->GetDiaCANCELNotification() : nullptr;
}

void ZELPLMChooser::SetTitle(const ZELUnicodeString& title)
{
    _title = title;
    if (ZELDlgDialog* d = GetDialog())
        d->SetTitle(title);
}

void ZELPLMChooser::SetTypes(const std::vector<ZELICkeType*>& types)
{
    for (ZELICkeType* t : types)
        if (t)
            t->AddRef();
    for (ZELICkeType* t : _types)
        t->Release();
    _types.clear();
    for (ZELICkeType* t : types)
        if (t)
            _types.push_back(t);
    // Every store document is of the knowledge type PLMDmtDocument: it is offered when
    // one of the types is that type or one it derives from.
    _storeTypeOffered = false;
    ZELICkeType* storeType = nullptr;
    if (SUCCEEDED(ZELCkePLMNavPublicServices::RetrieveKnowledgeType(StoreDocumentType, storeType))) {
        for (ZELICkeType* t : _types)
            _storeTypeOffered = _storeTypeOffered || storeType->IsAKindOf(t->GetName());
        storeType->Release();
    }
    Refilter();
}

void ZELPLMChooser::SetIntegerList(const std::vector<int>& values, int chosen)
{
    _stateChoices.clear();
    for (int v : values)
        if ((v == -1 || v == 0 || v == 1) && std::find(_stateChoices.begin(), _stateChoices.end(), v) == _stateChoices.end())
            _stateChoices.push_back(v);
    if (_stateChoices.empty())
        _stateChoices.push_back(-1);
    _state = std::find(_stateChoices.begin(), _stateChoices.end(), chosen) != _stateChoices.end() ? chosen
                                                                                                : _stateChoices.front();
    if (GetDialog())
        _view->ShowStateChoices();
    Refilter();
}

void ZELPLMChooser::SetAttributeFilter(const std::vector<ZELICkeParm*>& parameters)
{
    for (ZELICkeParm* p : parameters)
        if (p)
            p->AddRef();
    for (ZELICkeParm* p : _filter)
        p->Release();
    _filter.clear();
    for (ZELICkeParm* p : parameters)
        if (p)
            _filter.push_back(p);
    Refilter();
}

void ZELPLMChooser::SetNavigationOpenParameters(ZELPLMNavigationOpenParameters* parameters)
{
    if (parameters)
        parameters->AddRef();
    if (_navigation)
        _navigation->Release();
    _navigation = parameters;
    if (_navigation && _navigation->Has(ZELPLMNavGridView))
        SetViewMode(ViewMode::Grid);
    if (GetDialog())
        _view->GetList()->setSelectionMode(SingleSelection() ? QAbstractItemView::SingleSelection
                                                             : QAbstractItemView::ExtendedSelection);
    Refilter();
}

bool ZELPLMChooser::SingleSelection() const
{
    return _navigation && _navigation->Has(ZELPLMNavSingleSelection);
}

std::vector<std::string> ZELPLMChooser::GetAcceptedExtensions() const
{
    std::vector<std::string> out;
    for (ZELICkeParm* p : _filter)
        if (p->GetName() == ExtensionAttribute)
            out.push_back(p->GetValue().ConvertToUtf8());
    return out;
}

int ZELPLMChooser::FileStateOf(std::size_t index) const
{
    // Asked of the disk once per reading of the store, not at every keystroke: a search
    // over 100,000 documents with the state filter on looked at 100,000 files each time.
    if (_fileStates.size() != _all.size())
        _fileStates.assign(_all.size(), UnknownFileState);
    int& state = _fileStates[index];
    if (state == UnknownFileState) {
        std::string full;
        state = _store ? _store->ResolveFile(_all[index], full) : ZELPLMFileUnresolved;
    }
    return state;
}

void ZELPLMChooser::Refilter()
{
    // What each document is compared with, made once for the pass.
    const bool noType = !_types.empty() && !_storeTypeOffered;
    const std::vector<std::string> extensions = GetAcceptedExtensions();
    const bool byExtension = !(_navigation && _navigation->Has(ZELPLMNavShowAllTypes)) && !extensions.empty();
    const std::string searchText = _search.ConvertToUtf8();
    const QString search = QString::fromStdString(searchText);
    // Pointers into the list read from the store: thousands of documents are filtered
    // without copying one.
    _shown.clear();
    _shown.reserve(_all.size());
    for (std::size_t i = 0; i < _all.size() && !noType; ++i) {
        const ZELPLMDocumentRecord& r = _all[i];
        if (byExtension && std::find(extensions.begin(), extensions.end(), r.extension) == extensions.end())
            continue;
        if (!search.isEmpty() && !QString::fromStdString(r.name).contains(search, Qt::CaseInsensitive))
            continue;
        if (_state != -1 && _store) {
            const int state = FileStateOf(i);
            if (_state == 0 && state != ZELPLMFileResolved)
                continue;
            if (_state == 1 && state != ZELPLMFileUnresolved)
                continue;
        }
        _shown.push_back(&r);
    }
    // The selection keeps what is still shown.
    std::unordered_set<std::int64_t> ids;
    for (const ZELPLMDocumentRecord* r : _shown)
        ids.insert(r->id);
    _selected.erase(std::remove_if(_selected.begin(), _selected.end(), [&](std::int64_t id) { return !ids.count(id); }),
                    _selected.end());
    if (GetDialog())
        _view->ShowDocuments();
}

ZELUnicodeString ZELPLMChooser::Text(const char* key, const char* defaultText,
                                     std::initializer_list<ZELUnicodeString> parameters)
{
    const std::vector<ZELUnicodeString> p(parameters);
    return ZELMsgCatalog::BuildMessage("ZELPLMChooser", key, p.data(), static_cast<int>(p.size()), defaultText);
}

void ZELPLMChooser::LoadDocuments()
{
    _all.clear();
    _fileStates.clear();
    _storeProblem.clear();
    if (_store)
        _store->Release();
    _store = nullptr;
    ZELIAdpEnvironment* env = nullptr;
    if (FAILED(GetSessionHelpers()->GetCurrentEnvironment(&env))) {
        _storeProblem = "no product-data environment is set";
        return;
    }
    std::string error;
    if (FAILED(env->GetStore(&_store, error)))
        _storeProblem = error;
    env->Release();
    if (_store && FAILED(_store->ListDocuments({}, _all, error))) {
        _storeProblem = error;
        _all.clear();
    }
    WatchChanges();
}

void ZELPLMChooser::WatchChanges()
{
    const int socket = _store ? _store->GetBackend().GetChangeSocket() : -1;
    // A connection that ended is watched no more, and one made anew (after the server
    // ended the session) is watched from the start, even on the same socket number; the old
    // notifier goes later, as this may run while it is telling of its socket.
    if (_changes && (socket < 0 || _changes->socket() != socket || !_changes->isEnabled())) {
        _changes->setEnabled(false);
        _changes->deleteLater();
        _changes = nullptr;
    }
    if (socket < 0 || _changes || !_view)
        return;
    _changes = new QSocketNotifier(socket, QSocketNotifier::Read, _view);
    QObject::connect(_changes.data(), &QSocketNotifier::activated, _view, [this] { RefreshIfChanged(); });
}

bool ZELPLMChooser::RefreshIfChanged()
{
    if (!_store)
        return false;
    if (!_store->GetBackend().TakeChanges()) {
        // The server may have ended the session: its socket is closed now.
        WatchChanges();
        return false;
    }
    // The view's listeners may let the chooser go while it shows the new list.
    AddRef();
    LoadDocuments();
    Refilter();
    Release();
    return true;
}

HRESULT ZELPLMChooser::Display(int how)
{
    ZELDlgDialog* d = GetDialog();
    if (!d)
        return E_FAIL;
    ++_displays;
    LoadDocuments();
    Refilter();
    d->SetVisibility(how == 2 ? ZELDlgShowRaised : ZELDlgShow);
    if (_navigation && _navigation->Has(ZELPLMNavShowSearch))
        _view->GetSearchField()->setFocus();
    else
        _view->GetList()->setFocus();
    return S_OK;
}

void ZELPLMChooser::GetSelectedObjects(std::vector<ZELBaseUnknown*>& objects)
{
    objects.clear();
    if (!_store)
        return;
    _choiceProblem.clear();
    _choiceRefused = false;
    const std::unordered_set<std::int64_t> selected(_selected.begin(), _selected.end());
    // Another user may have removed or relinked them since the list was read: each is read
    // again, one by one, or many together in one listing of the store.
    constexpr std::size_t ReadOneByOne = 64;
    std::unordered_map<std::int64_t, ZELPLMDocumentRecord> current;
    bool listed = false;
    std::string error;
    if (selected.size() > ReadOneByOne) {
        std::vector<ZELPLMDocumentRecord> all;
        if (SUCCEEDED(_store->ListDocuments({}, all, error))) {
            for (ZELPLMDocumentRecord& r : all)
                if (selected.count(r.id))
                    current.emplace(r.id, std::move(r));
            listed = true;
        }
    }
    for (const ZELPLMDocumentRecord* r : _shown) {
        if (!selected.count(r->id))
            continue;
        ZELPLMDocumentRecord now;
        HRESULT got = S_FALSE;
        if (listed) {
            const auto it = current.find(r->id);
            if (it != current.end()) {
                now = it->second;
                got = S_OK;
            }
        } else {
            got = _store->GetDocument(r->id, now, error);
        }
        if (got == S_FALSE) {
            _choiceProblem = Text("DocumentRemoved", "\"/p1\" was removed from the store meanwhile; choose again",
                                  {ZELUnicodeString(r->name)})
                                 .ConvertToUtf8();
            ZELHostTrace().Warning("chooser: %s", _choiceProblem.c_str());
            _choiceRefused = true;
            continue;
        }
        objects.push_back(_store->CreateDocument(got == S_OK ? now : *r));
    }
}

std::vector<std::string> ZELPLMChooser::GetShownNames() const
{
    std::vector<std::string> names;
    for (const ZELPLMDocumentRecord* r : _shown)
        names.push_back(r->name);
    return names;
}

std::vector<std::int64_t> ZELPLMChooser::GetSelectedIds() const
{
    return _selected;
}

void ZELPLMChooser::SetSearchText(const ZELUnicodeString& text)
{
    if (text == _search)
        return;
    SearchEdited(text);
    if (GetDialog())
        _view->ShowSearch();
}

void ZELPLMChooser::SearchEdited(const ZELUnicodeString& text)
{
    _search = text;
    Refilter();
}

void ZELPLMChooser::SetStateFilter(int value)
{
    if (value == _state || std::find(_stateChoices.begin(), _stateChoices.end(), value) == _stateChoices.end())
        return;
    _state = value;
    if (GetDialog())
        _view->ShowStateChoices();
    Refilter();
}

void ZELPLMChooser::SetViewMode(ViewMode mode)
{
    if (mode == _viewMode)
        return;
    _viewMode = mode;
    if (GetDialog())
        _view->ShowViewMode();
}

void ZELPLMChooser::SelectionEdited(const std::vector<int>& rows)
{
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    _selected.clear();
    for (int row : sorted)
        if (row >= 0 && static_cast<std::size_t>(row) < _shown.size())
            _selected.push_back(_shown[static_cast<std::size_t>(row)]->id);
}

bool ZELPLMChooser::SelectRow(int row, bool add)
{
    if (row < 0 || static_cast<std::size_t>(row) >= _shown.size())
        return false;
    const std::int64_t id = _shown[static_cast<std::size_t>(row)]->id;
    if (!add || SingleSelection())
        _selected.clear();
    std::unordered_set<std::int64_t> selected(_selected.begin(), _selected.end());
    if (selected.insert(id).second) {
        // Kept in the order shown.
        _selected.clear();
        for (const ZELPLMDocumentRecord* r : _shown)
            if (selected.count(r->id))
                _selected.push_back(r->id);
    }
    if (GetDialog())
        _view->ShowSelection();
    return true;
}

bool ZELPLMChooser::SelectByName(const ZELUnicodeString& name, bool add)
{
    for (std::size_t row = 0; row < _shown.size(); ++row)
        if (_shown[row]->name == name.ConvertToUtf8())
            return SelectRow(static_cast<int>(row), add);
    return false;
}

void ZELPLMChooser::ClearSelection()
{
    _selected.clear();
    if (GetDialog())
        _view->ShowSelection();
}

bool ZELPLMChooser::ActivateRow(int row)
{
    if (!SelectRow(row))
        return false;
    return PressOK();
}

bool ZELPLMChooser::PressOK()
{
    // The listener may let the chooser go while it hears OK.
    ZELRef<ZELPLMChooser> self(this);
    ZELDlgDialog* d = GetDialog();
    return d && d->SimulateUserPressOK();
}

bool ZELPLMChooser::PressCancel()
{
    ZELRef<ZELPLMChooser> self(this);
    ZELDlgDialog* d = GetDialog();
    return d && d->SimulateUserPressCancel();
}

void ZELPLMChooser::AfterAnswer(bool ok)
{
    ZELRef<ZELPLMChooser> self(this);
    ZELDlgDialog* d = GetDialog();
    const bool displayedMeanwhile = _displaysAtPress >= 0 && _displays != _displaysAtPress;
    _displaysAtPress = -1;
    if (!d || displayedMeanwhile)
        return;
    // OK on a document that another user removed after the list was read: the window
    // stays open on the list as it is now and says why, so that the user chooses again.
    const bool refused = ok && _choiceRefused;
    _choiceRefused = false;
    if (!refused) {
        d->SetVisibility(ZELDlgHidden);
        return;
    }
    const std::string problem = _choiceProblem;
    LoadDocuments();
    Refilter();
    _view->ShowProblem(problem);
}

void ZELPLMChooser::AnswerPressed()
{
    _displaysAtPress = _displays;
}

int ZELPLMChooser::LoadPendingThumbnails()
{
    return GetDialog() ? _view->GetModel()->LoadPending(-1) : 0;
}
