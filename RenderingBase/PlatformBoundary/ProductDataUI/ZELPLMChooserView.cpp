/*
 * Builds the chooser's widgets and carries news both ways between them and the chooser, which
 * holds the state. What the user does arrives as a widget's signal and is passed to the chooser;
 * the Show methods read the chooser's state and write it into the widgets. Where such a write
 * could set off a handler as if the user had acted, _updating is set around it. After Detach the
 * signal handlers and the Show methods do nothing.
 */
#include "ZELPLMChooserView.h"

#include "ZELPLMChooser.h"
#include "ZELPLMChooserModel.h"
#include "ZELPLMUIBasicServices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <unordered_set>

namespace {

QString Shown(const ZELUnicodeString& text)
{
    return QString::fromStdString(text.ConvertToUtf8());
}

QString StateText(int value)
{
    switch (value) {
    case 0: return Shown(ZELPLMChooser::Text("StateResolved", "Documents with their file"));
    case 1: return Shown(ZELPLMChooser::Text("StateUnresolved", "Unresolved documents"));
    // Takes -1, the chooser's initial state filter, and any other value besides 0 and 1.
    default: return Shown(ZELPLMChooser::Text("StateAll", "All documents"));
    }
}

} // namespace

ZELPLMChooserView::ZELPLMChooserView(ZELPLMChooser* chooser, QWidget* parent)
    : QWidget(parent), _chooser(chooser), _search(new QLineEdit(this)), _state(new QComboBox(this)),
      _listButton(new QToolButton(this)), _gridButton(new QToolButton(this)), _list(new QListView(this)),
      _status(new QLabel(this)), _model(new ZELPLMChooserModel(this))
{
    setObjectName("chooserView");
    _search->setObjectName("search");
    _search->setPlaceholderText(Shown(ZELPLMChooser::Text("SearchHint", "Search by name")));
    _search->setClearButtonEnabled(true);
    // Lets eventFilter see a key press before the search field handles it.
    _search->installEventFilter(this);
    _state->setObjectName("stateFilter");
    _listButton->setText(Shown(ZELPLMChooser::Text("ListButton", "List")));
    _gridButton->setText(Shown(ZELPLMChooser::Text("GridButton", "Grid")));
    _listButton->setCheckable(true);
    _gridButton->setCheckable(true);
    _list->setObjectName("documents");
    _list->setModel(_model);
    // Rows of one height: the view lays out thousands of rows without asking each one.
    _list->setUniformItemSizes(true);
    _list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _list->setMinimumSize(360, 240);
    _status->setObjectName("status");

    auto* top = new QHBoxLayout();
    top->addWidget(_search, 1);
    top->addWidget(_state);
    top->addWidget(_listButton);
    top->addWidget(_gridButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(_list, 1);
    column->addWidget(_status);

    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // ShowSearch sets the text too, which also fires textChanged; _updating keeps that from
        // coming back as typing.
        if (!_updating && _chooser)
            _chooser->SearchEdited(ZELUnicodeString(text.toStdString()));
    });
    connect(_state, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box without a current item reports index -1, which has no state value behind it.
        if (_updating || !_chooser || index < 0)
            return;
        // The state value is the item's data, not its position: with the choices 1 and -1, picking
        // the first item passes 1.
        _chooser->SetStateFilter(_state->itemData(index).toInt());
    });
    // No _updating check is needed for the two buttons: ShowViewMode's setChecked does not emit
    // clicked.
    connect(_listButton, &QToolButton::clicked, this, [this] {
        if (_chooser)
            _chooser->SetViewMode(ZELPLMChooser::ViewMode::List);
    });
    connect(_gridButton, &QToolButton::clicked, this, [this] {
        if (_chooser)
            _chooser->SetViewMode(ZELPLMChooser::ViewMode::Grid);
    });
    // Must come after setModel, which gives the list a new selection model; a connection to the
    // earlier one would hear nothing.
    connect(_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (_updating || !_chooser)
            return;
        // The whole selection is passed on, not just what changed, and selectedIndexes promises no
        // order by row.
        std::vector<int> rows;
        for (const QModelIndex& i : _list->selectionModel()->selectedIndexes())
            rows.push_back(i.row());
        _chooser->SelectionEdited(rows);
    });
    // Enter and a double click both come as activation.
    connect(_list, &QListView::activated, this, [this](const QModelIndex& index) {
        if (_chooser && index.isValid())
            _chooser->ActivateRow(index.row());
    });
}

void ZELPLMChooserView::Detach()
{
    // Cleared before the model is reset, so that a signal set off by the reset finds no chooser to
    // call.
    _chooser = nullptr;
    // The window may stay until its delayed destruction: a paint or a waiting thumbnail
    // then finds no rows.
    _model->SetDocuments(nullptr, nullptr);
}

bool ZELPLMChooserView::eventFilter(QObject* watched, QEvent* event)
{
    // Down from the search field goes into the list, at its first row.
    if (watched == _search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && _model->rowCount() > 0) {
        _list->setFocus();
        // A row that is already current is kept, so going back to the list does not jump to its
        // top.
        if (!_list->currentIndex().isValid())
            _list->setCurrentIndex(_model->index(0));
        // The key is used up here; the search field does not get it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZELPLMChooserView::ShowDocuments()
{
    if (!_chooser)
        return;
    _updating = true;
    // The model keeps this pointer and copies nothing, so it must be told again whenever the
    // chooser refills its list.
    _model->SetDocuments(&_chooser->GetShownDocuments(), _chooser->_store);
    _updating = false;
    const std::size_t n = _chooser->GetShownDocuments().size();
    if (!_chooser->GetStoreProblem().empty()) {
        _status->setText(
            Shown(ZELPLMChooser::Text("NoStore", "No document store: /p1", {_chooser->GetStoreProblem()})));
    } else {
        const ZELUnicodeString count(std::to_string(n));
        _status->setText(Shown(n == 1 ? ZELPLMChooser::Text("OneDocument", "/p1 document", {count})
                                      : ZELPLMChooser::Text("Documents", "/p1 documents", {count})));
    }
    // The model's reset dropped the list's selection; it is put back from the chooser's ids.
    ShowSelection();
}

void ZELPLMChooserView::ShowSearch()
{
    if (!_chooser)
        return;
    const QString text = QString::fromStdString(_chooser->GetSearchText().ConvertToUtf8());
    // Setting the text moves the cursor to the end, so an equal text is left alone; otherwise
    // typing in the middle of a word would lose its place.
    if (_search->text() == text)
        return;
    _updating = true;
    _search->setText(text);
    _updating = false;
}

void ZELPLMChooserView::ShowStateChoices()
{
    if (!_chooser)
        return;
    // The first item added to an emptied combo box becomes current by itself; unguarded, that
    // would set the chooser's filter to the first choice.
    _updating = true;
    _state->clear();
    for (int v : _chooser->GetStateChoices())
        _state->addItem(StateText(v), v);
    // A filter that is not among the choices gives -1 here, and the box then shows no choice.
    _state->setCurrentIndex(_state->findData(_chooser->GetStateFilter()));
    _state->setVisible(_chooser->GetStateChoices().size() > 1);
    _updating = false;
}

void ZELPLMChooserView::ShowViewMode()
{
    if (!_chooser)
        return;
    const bool grid = _chooser->GetViewMode() == ZELPLMChooser::ViewMode::Grid;
    _listButton->setChecked(!grid);
    _gridButton->setChecked(grid);
    _list->setViewMode(grid ? QListView::IconMode : QListView::ListMode);
    // Qt's setViewMode leaves alone properties that were set explicitly, so flow, wrapping and
    // resize mode are set for both modes at each switch.
    _list->setFlow(grid ? QListView::LeftToRight : QListView::TopToBottom);
    _list->setWrapping(grid);
    _list->setResizeMode(grid ? QListView::Adjust : QListView::Fixed);
    const int side = grid ? ZELPLMUIBasicServices::ThumbnailSide : 20;
    _list->setIconSize(QSize(side, side));
    // For the list the size stays invalid: the view then uses no grid and the model gives no size
    // hint, leaving the row height to the style.
    const QSize cell = grid ? QSize(side + 32, side + 28) : QSize();
    _list->setGridSize(cell);
    _model->SetCellSize(cell);
    _model->SetIconSide(side);
}

void ZELPLMChooserView::ShowSelection()
{
    if (!_chooser)
        return;
    _updating = true;
    QItemSelection selection;
    const auto& shown = _chooser->GetShownDocuments();
    const auto selectedIds = _chooser->GetSelectedIds();
    const std::unordered_set<std::int64_t> ids(selectedIds.begin(), selectedIds.end());
    // One range per run of selected rows: choosing all of ten thousand is one range.
    for (std::size_t row = 0; row < shown.size() && !ids.empty(); ++row) {
        if (!ids.count(shown[row]->id))
            continue;
        // With shown ids 5, 7, 9, 4 and 7 and 9 selected, the run starts at row 1 and ends at row
        // 2; the loop goes on at row 3.
        std::size_t last = row;
        while (last + 1 < shown.size() && ids.count(shown[last + 1]->id))
            ++last;
        selection.select(_model->index(static_cast<int>(row)), _model->index(static_cast<int>(last)));
        row = last;
    }
    // An empty selection clears the list's.
    _list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Arrow keys start from the current row, so it is put on the first selected one; NoUpdate
    // leaves the selection as just set.
    if (!selection.isEmpty())
        _list->selectionModel()->setCurrentIndex(selection.first().topLeft(), QItemSelectionModel::NoUpdate);
    _updating = false;
}

// The text stays in the status line until ShowDocuments next writes it.
void ZELPLMChooserView::ShowProblem(const std::string& problem)
{
    if (_chooser)
        _status->setText(QString::fromStdString(problem));
}

// Belongs before the caller hears of the button, and AnswerGiven after, so that the chooser can
// tell whether the caller displayed it again in between.
void ZELPLMChooserView::AnswerPressed()
{
    if (_chooser)
        _chooser->AnswerPressed();
}

void ZELPLMChooserView::AnswerGiven(bool ok)
{
    if (_chooser)
        _chooser->AfterAnswer(ok);
}
