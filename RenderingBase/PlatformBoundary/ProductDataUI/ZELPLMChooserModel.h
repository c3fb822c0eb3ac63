#pragma once
// The chooser's documents as a Qt list model: the name, the file as tooltip, and a
// thumbnail read lazily. A row asks for its picture only when the view paints it; the
// picture is then read on a later pass of the event loop (a few per pass), so that a
// first paint over thousands of documents reads no file at all.
#include "ZELProductDataUI_export.h"
#include "ZELPLMDocumentRecord.h"

#include <QAbstractListModel>
#include <QPixmap>
#include <QSize>

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ZELPLMDocumentStore;

class ZELPRODUCTDATAUI_EXPORT ZELPLMChooserModel final : public QAbstractListModel
{
public:
    static constexpr int ThumbnailsPerPass = 4;
    static constexpr std::size_t MaxThumbnails = 4096;
    // Names and paths longer than this (in UTF-8 bytes) are shown cut, with an ellipsis.
    static constexpr std::size_t MaxShownBytes = 1024;

    explicit ZELPLMChooserModel(QObject* parent);

    // The rows to show (the chooser keeps them alive as long as they are shown).
    void SetDocuments(const std::vector<const ZELPLMDocumentRecord*>* documents, ZELPLMDocumentStore* store);
    void SetIconSide(int side);
    // The size of every row (a grid cell), or none to let the style measure each row.
    void SetCellSize(QSize size);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Reads up to `count` waiting thumbnails (all: -1); returns how many were read.
    int LoadPending(int count);
    int GetPendingCount() const { return static_cast<int>(_pending.size()); }
    int GetReadCount() const { return _reads; }

private:
    QPixmap Placeholder() const;
    void Schedule() const;

    const std::vector<const ZELPLMDocumentRecord*>* _documents = nullptr;
    ZELPLMDocumentStore* _store = nullptr; // the chooser holds the reference
    std::string _storeKey;                 // the store the pictures below come from
    int _side = 20;
    QSize _cell; // invalid: measured by the style
    // The style's file icon at _side, made once per side: the style decodes it anew each time.
    mutable QPixmap _placeholder;
    // The row of each shown document, made when a thumbnail first needs it.
    std::unordered_map<std::int64_t, int> _rowOf;
    bool _rowsKnown = false;
    mutable std::unordered_map<std::int64_t, QPixmap> _pictures; // by document id, at ThumbnailSide
    mutable std::unordered_set<std::int64_t> _failed;
    mutable std::deque<std::int64_t> _pending;
    mutable std::unordered_set<std::int64_t> _queued;
    mutable bool _scheduled = false;
    int _reads = 0;
};
