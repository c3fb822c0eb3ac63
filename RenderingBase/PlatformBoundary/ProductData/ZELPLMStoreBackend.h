#pragma once
// What the document store needs of the database that holds its records. The store (paths,
// the root folder, files, safety) is written once against this interface; each database
// is one implementation: ZELPLMSqliteBackend, the embedded default, and
// ZELPLMPostgresBackend, a team's shared server.
//
// Every call reports by its result (S_OK, or E_FAIL with a reason in `error`), throws
// nothing, and leaves the database as it was when it fails. A backend is used from one
// thread at a time.
#include "ZELProductData_export.h"
#include "ZELPLMDocumentRecord.h"
#include "ZELTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZELPRODUCTDATA_EXPORT ZELPLMStoreBackend
{
public:
    // The schema both backends write (the same tables and meaning in each).
    static constexpr int StoreSchemaVersion = 2;
    // "ZELP": the mark of a document store in either database.
    static constexpr int StoreApplicationId = 0x5A454C50;

    virtual ~ZELPLMStoreBackend() = default;

    // The refusal of a database whose schema is newer than this program reads, in the
    // same words for every backend; `where` names the database (never with a password).
    static std::string NewerSchemaMessage(const std::string& where, std::int64_t found);

    // Opens the database at `location` (for SQLite a file). With `create`, a missing
    // database is made and brought to the current schema; an existing one is migrated
    // from an older schema in one transaction. A database of a newer schema, or one that
    // is not a document store, is refused and never written.
    virtual HRESULT Open(const std::string& location, bool create, std::string& error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The schema this program writes, and the one of the open database.
    virtual int GetCurrentSchemaVersion() const { return StoreSchemaVersion; }
    virtual int GetSchemaVersion() const = 0;

    // Called after each record is written inside an import; returning false abandons the
    // import (nothing of it stays).
    using Progress = std::function<bool(std::size_t done, std::size_t total)>;

    // Writes all `records` (their ids and import ids are set here) as one transaction,
    // with one import entry named `source`: afterwards the database holds all of them or
    // none, even if the process dies on the way. The new ids are returned in order.
    virtual HRESULT ImportDocuments(const std::vector<ZELPLMDocumentRecord>& records, const std::string& source,
                                    std::vector<std::int64_t>& ids, const Progress& progress, std::string& error) = 0;

    virtual HRESULT GetDocument(std::int64_t id, ZELPLMDocumentRecord& record, std::string& error) = 0;
    virtual HRESULT ListDocuments(const ZELPLMDocumentQuery& query, std::vector<ZELPLMDocumentRecord>& records,
                                  std::string& error) = 0;
    virtual HRESULT CountDocuments(std::int64_t& count, std::string& error) = 0;
    // S_FALSE when there is no such document.
    virtual HRESULT RemoveDocument(std::int64_t id, std::string& error) = 0;
    // Points the document at another file (relative path; empty for none).
    virtual HRESULT SetDocumentFile(std::int64_t id, const std::string& file, const std::string& extension,
                                    std::string& error) = 0;

    // The database's own consistency check; `report` is "ok" when it finds nothing.
    virtual HRESULT CheckIntegrity(std::string& report, std::string& error) = 0;

    // For a migration from another database: writes `records` keeping their identifiers,
    // times and files, into a database that holds no documents yet, as one transaction
    // with one import entry named `source` (the records' own imports are not carried).
    virtual HRESULT WriteMigratedDocuments(const std::vector<ZELPLMDocumentRecord>& records, const std::string& source,
                                           std::string& error)
    {
        (void)records;
        (void)source;
        error = "this database cannot take a migration";
        return E_FAIL;
    }

    // Changes made by other users, for a view that stays open (the chooser): a socket
    // that becomes readable when another connection changed the documents (-1 when the
    // database tells nothing), and TakeChanges, true when such a change arrived since the
    // last call. The embedded store has no other users to tell of.
    virtual int GetChangeSocket() const { return -1; }
    virtual bool TakeChanges() { return false; }
};

// The operations that every backend implements, declared once: a backend class names
// this in its public part and defines each of them (IsOpen and GetSchemaVersion, which
// read its own members, it declares itself).
#define ZEL_PLM_STORE_BACKEND_OPERATIONS                                                                         \
    HRESULT Open(const std::string& location, bool create, std::string& error) override;                        \
    void Close() override;                                                                                      \
    HRESULT ImportDocuments(const std::vector<ZELPLMDocumentRecord>& records, const std::string& source,         \
                            std::vector<std::int64_t>& ids, const Progress& progress, std::string& error) override; \
    HRESULT GetDocument(std::int64_t id, ZELPLMDocumentRecord& record, std::string& error) override;            \
    HRESULT ListDocuments(const ZELPLMDocumentQuery& query, std::vector<ZELPLMDocumentRecord>& records,         \
                          std::string& error) override;                                                         \
    HRESULT CountDocuments(std::int64_t& count, std::string& error) override;                                   \
    HRESULT RemoveDocument(std::int64_t id, std::string& error) override;                                       \
    HRESULT SetDocumentFile(std::int64_t id, const std::string& file, const std::string& extension,             \
                            std::string& error) override;                                                       \
    HRESULT CheckIntegrity(std::string& report, std::string& error) override;                                   \
    HRESULT WriteMigratedDocuments(const std::vector<ZELPLMDocumentRecord>& records, const std::string& source, \
                                   std::string& error) override
