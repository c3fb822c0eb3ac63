#pragma once
// The product-data document store: a folder (the store's root) holding the database of
// documents and the files they stand for. Files are recorded by their path relative to
// the root, so a store folder can be moved or copied whole.
//
//     <root>/documents.zelpdm        the database (ZELPLMSqliteBackend by default)
//     <root>/files/...               the files that imports copied in
//
// A team's store keeps its records on a PostgreSQL server instead (ZELPLMPostgresBackend,
// a "postgresql://..." database given to Create and Open) and its files in a shared
// folder, the root, that every member reaches; the paths stay relative to it.
//
// Imports: a file already inside the root is recorded where it is; any other file is
// copied into files/ under its own name (made unique with "-2", "-3" ... before the
// extension). All documents of one import are written in one transaction: a process that
// dies during an import leaves the store with all or none of them (files it had copied
// stay behind as files missing from the store, which Check reports).
//
// Safety: a recorded path resolves only inside the root. Absolute paths, paths with a
// ".." part, backslashes or NUL, and paths that reach outside the root through a
// symbolic link are refused: such a document reads as unresolved and its file is never
// opened. Copies go only into a files/ folder of the store's own: one that is a link is
// refused, and the import or relink with it. The database is never handed text as SQL
// (see the backend).
//
// A store is reference counted; documents made from it hold a reference.
#include "ZELProductData_export.h"
#include "ZELBaseUnknown.h"
#include "ZELPLMDocumentRecord.h"
#include "ZELPLMStoreBackend.h"
#include "ZELTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZELIPLMDmtDocument;

class ZELPRODUCTDATA_EXPORT ZELPLMDocumentStore : public ZELBaseUnknown
{
public:
    static constexpr const char* DatabaseFileName = "documents.zelpdm";
    static constexpr const char* FilesFolderName = "files";

    // Makes a new store at `root` (the folder is created when missing; it must not hold
    // a store already). *store gets a new reference, or null with the reason in `error`.
    static HRESULT Create(const std::string& root, ZELPLMDocumentStore** store, std::string& error);
    // Opens the store at `root`, migrating an older schema; a newer one is refused.
    static HRESULT Open(const std::string& root, ZELPLMDocumentStore** store, std::string& error);
    // The same on a backend of the caller's (the database it opens is <root>/documents.zelpdm).
    static HRESULT Open(const std::string& root, std::unique_ptr<ZELPLMStoreBackend> backend, bool create,
                        ZELPLMDocumentStore** store, std::string& error);
    // The same with the records in `database`: a PostgreSQL connection URI, or empty
    // for the embedded database in the folder (as above). Create refuses a database that
    // holds a store already.
    static HRESULT Create(const std::string& root, const std::string& database, ZELPLMDocumentStore** store,
                          std::string& error);
    static HRESULT Open(const std::string& root, const std::string& database, ZELPLMDocumentStore** store,
                        std::string& error);
    // The backend for `database` (as Create and Open take it), not yet open.
    static std::unique_ptr<ZELPLMStoreBackend> MakeBackend(const std::string& database);
    // The session's store as configured: the folder from the setting ZELPLMSession.StoreRoot
    // (or the environment's ZELPLMStore), the database from ZELPLMSession.Database (or
    // ZELPLMDatabase; empty: the embedded one).
    static std::string ConfiguredDatabase();

    const std::string& GetRoot() const { return _root; }
    std::string GetDatabasePath() const;
    // The database for messages: the embedded file, or the server's connection string with
    // any password masked.
    std::string GetDatabaseName() const;
    // True when the records live on a server shared with other users.
    bool IsShared() const { return !_database.empty(); }
    ZELPLMStoreBackend& GetBackend() { return *_backend; }

    // One file for an import.
    struct ImportItem
    {
        std::string path;                         // the file, anywhere
        std::optional<ZELPLMDocumentType> type;   // none: from the extension
        std::string name;                         // empty: the file name without extension
    };
    struct ImportResult
    {
        std::vector<std::int64_t> ids;      // of the new documents, in the order given
        std::vector<std::string> skipped;   // "<path>: <reason>" for each file left out
    };
    // Imports the items as one transaction (above). Items that are not regular files, or
    // whose type is unknown, are skipped and listed; the rest go in together or not at
    // all. `progress` is called after each document is written (false abandons).
    HRESULT Import(const std::vector<ImportItem>& items, const std::string& source, ImportResult& result,
                   const ZELPLMStoreBackend::Progress& progress, std::string& error);
    // The regular files below `folder`, in name order, for an import of a whole folder.
    // Symbolic links are not followed.
    static std::vector<std::string> CollectFiles(const std::string& folder);

    HRESULT GetDocument(std::int64_t id, ZELPLMDocumentRecord& record, std::string& error);
    HRESULT ListDocuments(const ZELPLMDocumentQuery& query, std::vector<ZELPLMDocumentRecord>& records,
                          std::string& error);
    // Removes the record, and its file when the file lies in files/ and no other
    // document records it. S_FALSE when there is no such document.
    HRESULT RemoveDocument(std::int64_t id, std::string& error);
    // Points the document at `path` (copied into files/ when it lies outside the root).
    HRESULT RelinkDocument(std::int64_t id, const std::string& path, std::string& error);

    // The full path of a record's file and its state (ZELPLMFileNone, ZELPLMFileResolved,
    // ZELPLMFileUnresolved, see ZELIPLMDmtDocument.h); `fullPath` empty unless resolved.
    int ResolveFile(const ZELPLMDocumentRecord& record, std::string& fullPath) const;
    // True when `relative` is a path the store accepts (no "..", not absolute, ...).
    static bool IsAcceptableRelativePath(const std::string& relative);

    struct CheckReport
    {
        std::vector<ZELPLMDocumentRecord> unresolved;   // documents whose file cannot be found
        std::vector<std::string> filesNotInStore;       // files under files/ no document records
        std::string integrity;                          // the database's own check, "ok" when sound
    };
    HRESULT Check(CheckReport& report, std::string& error);

    // A new reference on a document object for the record `id`; null (and S_FALSE) when
    // there is no such document.
    HRESULT CreateDocument(std::int64_t id, ZELIPLMDmtDocument** document, std::string& error);
    ZELIPLMDmtDocument* CreateDocument(const ZELPLMDocumentRecord& record);

protected:
    ~ZELPLMDocumentStore() override;

private:
    ZELPLMDocumentStore(std::string root, std::unique_ptr<ZELPLMStoreBackend> backend);
    static HRESULT OpenWith(const std::string& root, const std::string& database,
                            std::unique_ptr<ZELPLMStoreBackend> backend, bool create, ZELPLMDocumentStore** store,
                            std::string& error);
    // Relative path under the root of `path` when it lies inside; nullopt otherwise.
    std::optional<std::string> RelativeToRoot(const std::string& path) const;

    std::string _root;      // absolute, canonical
    std::unique_ptr<ZELPLMStoreBackend> _backend;
    std::string _database;  // the server's connection string; empty for the embedded file
};
