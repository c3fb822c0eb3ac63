#pragma once
// The document store's records in one SQLite file: write-ahead logging, foreign keys on,
// synchronous=FULL for the imports, and a schema version (PRAGMA user_version) that
// migrations bring forward one step at a time. Every statement binds its values as
// parameters; no text from outside is ever put into SQL.
//
// The file is marked as ours with PRAGMA application_id; a database with another
// application id, or a schema newer than CurrentSchemaVersion, is refused unchanged.
//
// Schema history:
//   1  documents (id, name, type, file, created, modified) and the type table
//   2  the import journal and each document's import and file extension
#include "ZELProductData_export.h"
#include "ZELPLMStoreBackend.h"

struct sqlite3;

class ZELPRODUCTDATA_EXPORT ZELPLMSqliteBackend final : public ZELPLMStoreBackend
{
public:
    static constexpr int CurrentSchemaVersion = StoreSchemaVersion;
    // "ZELP".
    static constexpr int ApplicationId = 0x5A454C50;

    ZELPLMSqliteBackend() = default;
    ~ZELPLMSqliteBackend() override;
    ZELPLMSqliteBackend(const ZELPLMSqliteBackend&) = delete;
    ZELPLMSqliteBackend& operator=(const ZELPLMSqliteBackend&) = delete;

    HRESULT Open(const std::string& location, bool create, std::string& error) override;
    void Close() override;
    bool IsOpen() const override { return _db != nullptr; }
    int GetCurrentSchemaVersion() const override { return CurrentSchemaVersion; }
    int GetSchemaVersion() const override { return _schema; }

    HRESULT ImportDocuments(const std::vector<ZELPLMDocumentRecord>& records, const std::string& source,
                            std::vector<std::int64_t>& ids, const Progress& progress, std::string& error) override;
    HRESULT GetDocument(std::int64_t id, ZELPLMDocumentRecord& record, std::string& error) override;
    HRESULT ListDocuments(const ZELPLMDocumentQuery& query, std::vector<ZELPLMDocumentRecord>& records,
                          std::string& error) override;
    HRESULT CountDocuments(std::int64_t& count, std::string& error) override;
    HRESULT RemoveDocument(std::int64_t id, std::string& error) override;
    HRESULT SetDocumentFile(std::int64_t id, const std::string& file, const std::string& extension,
                            std::string& error) override;
    HRESULT CheckIntegrity(std::string& report, std::string& error) override;
    HRESULT WriteMigratedDocuments(const std::vector<ZELPLMDocumentRecord>& records, const std::string& source,
                                   std::string& error) override;

    // For tests of the migrations: creates a database of schema `version` (1 ...
    // CurrentSchemaVersion) at `location`, as that version of the program did.
    static HRESULT CreateAtVersion(const std::string& location, int version, std::string& error);

private:
    class Statement;
    HRESULT Exec(const char* sql, std::string& error);
    HRESULT Migrate(int from, std::string& error);
    std::string Message(const char* what) const;

    sqlite3* _db = nullptr;
    int _schema = 0;
};
