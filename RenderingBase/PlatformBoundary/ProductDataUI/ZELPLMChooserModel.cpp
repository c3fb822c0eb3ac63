#include "ZELPLMChooserModel.h"

#include "ZELIPLMDmtDocument.h"
#include "ZELPLMDocumentStore.h"
#include "ZELPLMUIBasicServices.h"
#include "ZELPixelImage.h"
#include "ZELPixelImageToQImage.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QTimer>

ZELPLMChooserModel::ZELPLMChooserModel(QObject* parent) : QAbstractListModel(parent) {}

void ZELPLMChooserModel::SetDocuments(const std::vector<const ZELPLMDocumentRecord*>* documents,
                                      ZELPLMDocumentStore* store)
{
    beginResetModel();
    // The pictures are kept by document number, which only means something in one store.
    const std::string storeKey = store ? store->GetRoot() + "\n" + store->GetDatabaseName() : std::string();
    if (store && storeKey != _storeKey) {
        _pictures.clear();
        _failed.clear();
        _storeKey = storeKey;
    }
    _documents = documents;
    _store = store;
    _pending.clear();
    _queued.clear();
    _rowOf.clear();
    _rowsKnown = false;
    endResetModel();
}

void ZELPLMChooserModel::SetIconSide(int side)
{
    if (side == _side)
        return;
    _side = side;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

void ZELPLMChooserModel::SetCellSize(QSize size)
{
    if (size == _cell)
        return;
    _cell = size;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::SizeHintRole});
}

int ZELPLMChooserModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !_documents)
        return 0;
    return static_cast<int>(_documents->size());
}

QPixmap ZELPLMChooserModel::Placeholder() const
{
    if (_placeholder.isNull() || _placeholder.width() != _side)
        _placeholder = QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(_side, _side);
    return _placeholder;
}

void ZELPLMChooserModel::Schedule() const
{
    if (_scheduled || _pending.empty())
        return;
    _scheduled = true;
    auto* self = const_cast<ZELPLMChooserModel*>(this);
    QTimer::singleShot(0, self, [self] {
        self->_scheduled = false;
        self->LoadPending(ThumbnailsPerPass);
        self->Schedule();
    });
}

namespace {

// A name or path as the view shows it: a text of thousands of characters (a damaged or
// hostile store) would cost the view seconds to lay out at every paint, so it is cut.
QString ShownText(const std::string& text)
{
    if (text.size() <= ZELPLMChooserModel::MaxShownBytes)
        return QString::fromStdString(text);
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(ZELPLMChooserModel::MaxShownBytes));
    // A character cut in the middle is dropped.
    if (!shown.isEmpty() && shown.back() == QChar::ReplacementCharacter)
        shown.chop(1);
    return shown + QChar(0x2026);
}

} // namespace

QVariant ZELPLMChooserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !_documents || index.row() < 0 || index.row() >= rowCount())
        return {};
    const ZELPLMDocumentRecord& r = *(*_documents)[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return ShownText(r.name);
    case Qt::SizeHintRole:
        // The view takes one size for all rows from the first (uniform sizes): in the
        // grid, that size is the cell's, so no name is cut to fit a shorter first one.
        return _cell.isValid() ? QVariant(_cell) : QVariant();
    case Qt::ToolTipRole:
        return r.file.empty() ? ShownText(r.name) : ShownText(r.name) + "\n" + ShownText(r.file);
    case Qt::DecorationRole: {
        const auto it = _pictures.find(r.id);
        if (it != _pictures.end())
            return it->second.scaled(_side, _side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!r.file.empty() && !_failed.count(r.id) && !_queued.count(r.id)) {
            _pending.push_back(r.id);
            _queued.insert(r.id);
            Schedule();
        }
        return Placeholder();
    }
    default:
        return {};
    }
}

int ZELPLMChooserModel::LoadPending(int count)
{
    int done = 0;
    while (!_pending.empty() && (count < 0 || done < count)) {
        const std::int64_t id = _pending.front();
        _pending.pop_front();
        _queued.erase(id);
        if (!_documents || !_store)
            continue;
        if (!_rowsKnown) {
            for (std::size_t i = 0; i < _documents->size(); ++i)
                _rowOf.emplace((*_documents)[i]->id, static_cast<int>(i));
            _rowsKnown = true;
        }
        // The row may have moved since it asked (a new search): find it again.
        const auto at = _rowOf.find(id);
        if (at == _rowOf.end())
            continue;
        const int row = at->second;
        std::string path;
        QPixmap picture;
        if (_store->ResolveFile(*(*_documents)[static_cast<std::size_t>(row)], path) == ZELPLMFileResolved) {
            ZELPixelImage* thumbnail = ZELPLMUIBasicServices::CreateThumbnail(path);
            picture = QPixmap::fromImage(ZELPixelImageToQImage(thumbnail));
            if (thumbnail)
                thumbnail->Release();
        }
        ++done;
        ++_reads;
        if (picture.isNull()) {
            _failed.insert(id);
            continue;
        }
        if (_pictures.size() >= MaxThumbnails)
            _pictures.clear();
        _pictures.emplace(id, picture);
        emit dataChanged(index(row), index(row), {Qt::DecorationRole});
    }
    return done;
}
