#pragma once
// The document store's records on a PostgreSQL server (libpq), for a team that shares
// one library: the same tables and schema version as the embedded store, every value
// bound as a parameter, every import one SERIALIZABLE transaction (retried a few times
// when the server reports a conflict with another user's import) whose rows go to the
// server through one prepared statement in pipeline mode, a few round trips in all.
//
// The location is a libpq connection URI ("postgresql://user@host:5432/library",
// "postgres://..."). The password comes from the environment (PGPASSWORD) or a pgpass
// file (PGPASSFILE, ~/.pgpass), as libpq reads them; one written into the connection
// string still works but is warned about, and every message shows the string with its
// password masked (MaskPassword). Nothing the store writes holds the connection string.
//
// The store is marked as ours by the table zel_store (application id and schema
// version); a database with other tables and no such mark, or a newer schema, is refused
// unchanged. Each change (import, removal, relink) sends the notification
// "zel_documents" with its commit, which other open stores receive (GetChangeSocket).
//
// A connection that breaks is re-opened once at the next call (a call that finds it broken
// re-opens it and goes on, unless it was inside a transaction); while the server cannot
// be reached the session goes offline (ZELOmyOnlineOfflineSwitch) and calls fail with a
// clear message, and the session comes back online when the server answers again.
#include "ZELProductData_export.h"
#include "ZELPLMStoreBackend.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

struct pg_conn;
struct pg_result;

class ZELPRODUCTDATA_EXPORT ZELPLMPostgresBackend final : public ZELPLMStoreBackend
{
public:
    static constexpr int CurrentSchemaVersion = StoreSchemaVersion;
    static constexpr int ApplicationId = StoreApplicationId;
    // The channel of the change notifications.
    static constexpr const char* ChangeChannel = "zel_documents";
    // An import that meets a serialization conflict is tried this many times in all.
    static constexpr int ImportAttempts = 5;

    ZELPLMPostgresBackend() = default;
    ~ZELPLMPostgresBackend() override;
    ZELPLMPostgresBackend(const ZELPLMPostgresBackend&) = delete;
    ZELPLMPostgresBackend& operator=(const ZELPLMPostgresBackend&) = delete;

    // True when `location` names a PostgreSQL database rather than a file.
    static bool IsConnectionString(const std::string& location);
    // `connection` with any password in it replaced by "***" (URI user info, the query
    // parameter and the keyword form).
    static std::string MaskPassword(const std::string& connection);

    ZEL_PLM_STORE_BACKEND_OPERATIONS;
    bool IsOpen() const override { return _conn != nullptr; }
    int GetSchemaVersion() const override { return _schema; }

    int GetChangeSocket() const override;
    bool TakeChanges() override;

private:
    class Result;
    using Params = std::initializer_list<std::optional<std::string>>;
    // Runs one statement with its parameters bound; the result, or null with `error` set.
    Result Run(const char* sql, Params params, std::string& error);
    // Run, sent once more on a new connection when the old one turns out to be broken;
    // only for a statement outside a transaction (a read, or the BEGIN of one).
    Result RunReconnecting(const char* sql, Params params, std::string& error);
    // True when the connection is usable, re-opening it once when it broke.
    bool Ensure(std::string& error);
    // The rows of one import, inside its transaction, in a few round trips; the new ids in
    // order (`keepIds`: each record's own id, for a migration). Not ok: `error` says why and `state` is the server's SQLSTATE (a conflict to
    // try again after), or the progress callback abandoned the import.
    struct RowsWritten
    {
        bool ok = false;
        bool abandoned = false;
        // The session ended on the way (a call of the progress callback may have connected
        // again): what was written went with it.
        bool lost = false;
        std::string state;
    };
    RowsWritten WriteRows(const std::vector<ZELPLMDocumentRecord>& records, const std::string& importId,
                          std::int64_t now, bool keepIds, std::vector<std::int64_t>& ids, const Progress& progress,
                          std::string& error);
    // True (with `what` and the reason in `error`) while a transaction of this connection
    // is open: a unit of work cannot begin inside another.
    bool InUnitOfWork(const std::string& what, std::string& error) const;
    HRESULT ModifyOne(const char* sql, Params params, const char* what, std::string& error);
    HRESULT CheckSchema(bool create, std::string& error);
    HRESULT CreateSchema(std::string& error);
    std::string Lost(const std::string& what);

    pg_conn* _conn = nullptr;
    // Server sessions begun again on the connection (Ensure): a unit of work that sees it
    // change lost its transaction.
    std::uint64_t _sessions = 0;
    std::string _where; // the connection string, password masked, quoted
    int _schema = 0;
};
