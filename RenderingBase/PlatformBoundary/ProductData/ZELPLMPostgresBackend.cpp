/*
 * Keeps the document records in a PostgreSQL database over a single libpq connection. Open
 * connects, verifies or creates the schema, and subscribes to change notices. Calls that read or
 * write documents first pass Ensure, which revives a dead connection, then send their opening
 * statement through RunReconnecting; later statements of a transaction go through Run, because
 * repeating them on a new session would lose the work before them. Writers send their notice
 * inside the transaction, so listeners hear of it at the commit. The connection, the session
 * counter and the transaction state are shared by all calls, including those a progress callback
 * makes during an import.
 */
#include "ZELPLMPostgresBackend.h"

#include "QRNSysTrace.h"
#include "ZELOmyOnlineOfflineSwitch.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <vector>

// One result of the server, cleared when it goes.
class ZELPLMPostgresBackend::Result
{
public:
    explicit Result(PGresult* r = nullptr) : _r(r) {}
    // PQclear accepts null, so empty and moved-from results need no test.
    ~Result() { PQclear(_r); }
    Result(Result&& o) noexcept : _r(o._r) { o._r = nullptr; }
    Result& operator=(Result&& o) noexcept
    {
        // The swap hands the old result to the expiring object, whose destructor clears it.
        std::swap(_r, o._r);
        return *this;
    }
    // The statement ran (with or without rows).
    bool Ok() const
    {
        // Pipeline states such as PGRES_PIPELINE_SYNC do not count as Ok; WriteRows therefore
        // tests the raw status through Get().
        const ExecStatusType s = PQresultStatus(_r);
        return _r && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
    }
    // The server's SQLSTATE of a failure; empty when there is none (or no answer at all).
    std::string State() const
    {
        const char* s = _r ? PQresultErrorField(_r, PG_DIAG_SQLSTATE) : nullptr;
        return s ? s : "";
    }
    int Rows() const { return PQntuples(_r); }
    bool IsNull(int row, int col) const { return PQgetisnull(_r, row, col) != 0; }
    // An SQL NULL also reads as an empty string here, and as 0 through Int, so nullable columns
    // have to be tested with IsNull first.
    std::string Text(int row, int col) const { return PQgetvalue(_r, row, col); }
    std::int64_t Int(int row, int col) const { return std::strtoll(PQgetvalue(_r, row, col), nullptr, 10); }
    // libpq gives the count as text, "0" when the statement matched no row.
    const char* RowsChanged() const { return PQcmdTuples(_r); }
    PGresult* Get() const { return _r; }

private:
    PGresult* _r;
};

namespace {

// ReadRecord reads these columns by position, so the order here and its indexes must change
// together.
constexpr const char* DocumentColumns = "id, name, type, file, extension, created, modified, import_id";
// After either of these two SQLSTATEs the transaction is lost but its work is sound, so
// ImportDocuments runs the whole import again.
constexpr const char* SerializationFailure = "40001";
constexpr const char* DeadlockDetected = "40P01";

// The schema, as one script run in the transaction that makes the store.
constexpr const char* Schema =
    "CREATE TABLE zel_store(key TEXT PRIMARY KEY, value BIGINT NOT NULL);"
    "CREATE TABLE document_types(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "INSERT INTO document_types(id, name) VALUES (1, 'texture'), (2, 'shader-image'), (3, 'shader'),"
    " (4, 'light-profile'), (5, 'environment');"
    "CREATE TABLE imports("
    " id BIGSERIAL PRIMARY KEY,"
    " source TEXT NOT NULL,"
    " started BIGINT NOT NULL,"
    " count BIGINT NOT NULL);"
    "CREATE TABLE documents("
    " id BIGSERIAL PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " type INTEGER NOT NULL REFERENCES document_types(id),"
    " file TEXT,"
    " created BIGINT NOT NULL,"
    " modified BIGINT NOT NULL,"
    " import_id BIGINT REFERENCES imports(id) ON DELETE SET NULL,"
    " extension TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX documents_by_type ON documents(type);"
    "CREATE INDEX documents_by_name ON documents(name);";

// Wall-clock milliseconds since the Unix epoch, the unit of the started, created and modified
// columns.
std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// libpq ends its messages with a newline, which would break up the sentences they are put into.
// Null becomes an empty text.
std::string Trimmed(const char* message)
{
    std::string m = message ? message : "";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' '))
        m.pop_back();
    return m;
}

void ReadRecord(const auto& r, int row, ZELPLMDocumentRecord& d)
{
    d.id = r.Int(row, 0);
    d.name = r.Text(row, 1);
    d.type = static_cast<ZELPLMDocumentType>(r.Int(row, 2));
    // "No file" is NULL in the database and an empty string in the record; "no import" is NULL
    // there and 0 here.
    d.file = r.IsNull(row, 3) ? std::string() : r.Text(row, 3);
    d.extension = r.Text(row, 4);
    d.created = r.Int(row, 5);
    d.modified = r.Int(row, 6);
    d.importId = r.IsNull(row, 7) ? 0 : r.Int(row, 7);
}

} // namespace

ZELPLMPostgresBackend::~ZELPLMPostgresBackend()
{
    Close();
}

bool ZELPLMPostgresBackend::IsConnectionString(const std::string& location)
{
    // rfind with position 0 can match only at the start, so this is a prefix test. It is case
    // sensitive.
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

namespace {

// The text of a URI part with its %XX escapes decoded (an escape that is not one stays).
std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs both its digits inside the text: "p%61ss" becomes "pass", while a
        // trailing "%4" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A connection URI with its password masked, read as libpq reads it: the user info runs
// from after "://" to the first "@", unless a "/" comes first (so a password may hold
// ":" or "?"), and a query keyword is compared once its escapes are decoded.
std::string MaskUri(const std::string& uri)
{
    // Relies on "://" being present, which MaskPassword has established through
    // IsConnectionString.
    const std::size_t start = uri.find("://") + 3;
    std::string masked = uri.substr(0, start);
    std::size_t rest = start;
    const std::size_t end = uri.find_first_of("@/", start);
    if (end != std::string::npos && uri[end] == '@') {
        const std::size_t colon = uri.find(':', start);
        masked += colon < end ? uri.substr(start, colon + 1 - start) + "***@" : uri.substr(start, end + 1 - start);
        rest = end + 1;
    }
    const std::size_t query = uri.find('?', rest);
    masked += uri.substr(rest, query == std::string::npos ? std::string::npos : query + 1 - rest);
    if (query == std::string::npos)
        return masked;
    std::size_t at = query + 1;
    // The bound includes uri.size() so that an empty last pair, as in "?a=b&", is still handled;
    // substr at the very end yields an empty string. At the last pair amp equals the size, which
    // moves `at` past it and ends the loop.
    while (at <= uri.size()) {
        const std::size_t amp = std::min(uri.find('&', at), uri.size());
        const std::string pair = uri.substr(at, amp - at);
        const std::size_t eq = pair.find('=');
        std::string key = PercentDecoded(pair.substr(0, eq));
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The key is written back as it was spelled, escapes included; just the value is replaced.
        // A bare "password" without "=" has no value to hide.
        masked += key == "password" && eq != std::string::npos ? pair.substr(0, eq + 1) + "***" : pair;
        if (amp < uri.size())
            masked += '&';
        at = amp + 1;
    }
    return masked;
}

} // namespace

std::string ZELPLMPostgresBackend::MaskPassword(const std::string& connection)
{
    if (IsConnectionString(connection))
        return MaskUri(connection);
    // The keyword form: "password = secret" or "password='with spaces'".
    static const std::regex keyword(R"((\bpassword\s*=\s*)('(?:[^'\\]|\\.)*'?|[^\s&]*))", std::regex::icase);
    // Group 1, the keyword with its equals sign, is kept and the value replaced: "host=db
    // password='a b'" becomes "host=db password=***". The closing quote is optional in the
    // pattern, so an unterminated value is masked as well.
    return std::regex_replace(connection, keyword, "$1***");
}

void ZELPLMPostgresBackend::Close()
{
    // PQfinish is due even for a connection that failed to open. Setting the pointer to null
    // afterwards lets Open, its failure paths and the destructor call Close in any order.
    if (_conn)
        PQfinish(_conn);
    _conn = nullptr;
    _schema = 0;
}

std::string ZELPLMPostgresBackend::Lost(const std::string& what)
{
    std::string m = what + ": the connection to the database server " + _where + " was lost";
    // The detail is read from the connection as it is now, so this has to be called before another
    // request replaces the message.
    const std::string detail = _conn ? Trimmed(PQerrorMessage(_conn)) : std::string();
    if (!detail.empty())
        m += " (" + detail + ")";
    return m;
}

bool ZELPLMPostgresBackend::Ensure(std::string& error)
{
    if (!_conn) {
        error = "the store is not open";
        return false;
    }
    // PQstatus tells what libpq last noticed and sends nothing. A server that went away since the
    // last call still looks connected here, which is why RunReconnecting checks again after its
    // first statement.
    if (PQstatus(_conn) == CONNECTION_OK)
        return true;
    // PQreset reconnects with the parameters given to Open. When it fails, _conn stays set, so the
    // next call tries again.
    PQreset(_conn);
    if (PQstatus(_conn) != CONNECTION_OK) {
        error = "the database server " + _where + " cannot be reached: " + Trimmed(PQerrorMessage(_conn));
        ZELHostTrace().Warning("product data: %s; working offline", error.c_str());
        ZELOmyOnlineOfflineSwitch::GoOfflineAutomatically(error);
        return false;
    }
    // A new server session: listen again.
    ++_sessions;
    // Subscriptions belong to a server session and ended with the old one. A failure to listen is
    // not reported, since the store works without notices.
    std::string ignored;
    Run((std::string("LISTEN ") + ChangeChannel).c_str(), {}, ignored);
    ZELHostTrace().Info("product data: connected again to %s", _where.c_str());
    ZELOmyOnlineOfflineSwitch::ClearAutomaticOffline();
    return true;
}

// Sends one statement with its values bound as text. `error` is written on failure and otherwise
// left alone. libpq takes a single command per call here, so a script of several has to go through
// PQexec, as in CreateSchema.
ZELPLMPostgresBackend::Result ZELPLMPostgresBackend::Run(const char* sql, Params params, std::string& error)
{
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers refer to strings owned by `params`, which outlives the call. An absent value
    // becomes a null pointer, which libpq sends as SQL NULL.
    for (const auto& p : params)
        values.push_back(p ? p->c_str() : nullptr);
    // No parameter types are given, so the server infers them; that is why the statements cast
    // numbers, as in $1::bigint. The final 0 asks for results as text, which Int and Text rely on.
    Result r(PQexecParams(_conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
    if (!r.Ok())
        error = PQstatus(_conn) != CONNECTION_OK ? Lost("the request failed") : Trimmed(PQerrorMessage(_conn));
    return r;
}

// For a statement outside a transaction, or the BEGIN of one. If no new connection can be made,
// the first failed result is returned and `error` holds the message from Ensure.
ZELPLMPostgresBackend::Result ZELPLMPostgresBackend::RunReconnecting(const char* sql, Params params,
                                                                     std::string& error)
{
    Result r = Run(sql, params, error);
    // The server restarted, or ended the session, since the last call: a statement that
    // opens a unit of work has nothing to lose, so it is sent once more on a new
    // connection (or the session goes offline when there is none).
    if (!r.Ok() && PQstatus(_conn) != CONNECTION_OK && Ensure(error))
        r = Run(sql, params, error);
    return r;
}

HRESULT ZELPLMPostgresBackend::Open(const std::string& location, bool create, std::string& error)
{
    Close();
    // Messages and traces name the database by this text, so it is masked before anything can
    // fail.
    _where = "\"" + MaskPassword(location) + "\"";
    // libpq reads the string up to the first NUL, so anything behind one would be dropped
    // silently.
    if (!IsConnectionString(location) || location.find('\0') != std::string::npos) {
        error = _where + " is not a PostgreSQL connection URI (postgresql://...)";
        return E_FAIL;
    }
    // A password written into the connection string is used, but belongs elsewhere.
    char* parseError = nullptr;
    if (PQconninfoOption* options = PQconninfoParse(location.c_str(), &parseError)) {
        // PQconninfoParse fills in just what the string itself names, without defaults, so a
        // password from PGPASSWORD does not trigger the warning. The array ends at a null keyword.
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (std::string(o->keyword) == "password" && o->val && *o->val)
                ZELHostTrace().Warning("product data: the connection string %s names a password; keep it in "
                                       "PGPASSWORD or a pgpass file instead",
                                       _where.c_str());
        PQconninfoFree(options);
    } else {
        error = "the connection string " + _where + " is not valid: " + Trimmed(parseError);
        PQfreemem(parseError);
        return E_FAIL;
    }
    // The caller's string comes last, so that a connect_timeout written there wins.
    const char* keywords[] = {"connect_timeout", "fallback_application_name", "dbname", nullptr};
    const char* values[] = {"10", "ZELRbaDlgComponent", location.c_str(), nullptr};
    // The last argument makes libpq expand dbname as a full connection string. Later entries
    // override earlier ones: "?connect_timeout=30" in the URI replaces the 10 seconds set here.
    _conn = PQconnectdbParams(keywords, values, 1);
    if (!_conn || PQstatus(_conn) != CONNECTION_OK) {
        error = "cannot connect to the document database " + _where + ": " +
                (_conn ? Trimmed(PQerrorMessage(_conn)) : std::string("out of memory"));
        Close();
        return E_FAIL;
    }
    // A database that fails the check must not stay connected, or later calls would take it for an
    // open store.
    if (FAILED(CheckSchema(create, error))) {
        Close();
        return E_FAIL;
    }
    // Losing the notices is no reason to refuse the store: reading and writing work without them,
    // so this failure ends in a warning.
    std::string listenError;
    if (!Run((std::string("LISTEN ") + ChangeChannel).c_str(), {}, listenError).Ok())
        ZELHostTrace().Warning("product data: %s will not tell of other users' changes: %s", _where.c_str(),
                               listenError.c_str());
    return S_OK;
}

// Decides from the zel_store table what the database is. Without that table, a schema that holds
// tables belongs to something else and is refused, and an empty one is filled if `create` is set.
// With it, the application mark and then the version must match. A database that already holds a
// store passes even when `create` is set.
HRESULT ZELPLMPostgresBackend::CheckSchema(bool create, std::string& error)
{
    // to_regclass gives NULL for a missing table where a plain SELECT from it would fail, so an
    // empty database can be told from an error.
    Result r = Run("SELECT to_regclass('zel_store') IS NOT NULL,"
                   " (SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema())",
                   {}, error);
    if (!r.Ok() || r.Rows() != 1) {
        error = "reading " + _where + ": " + error;
        return E_FAIL;
    }
    const bool marked = r.Text(0, 0) == "t";
    const std::int64_t tables = r.Int(0, 1);
    if (!marked) {
        if (tables > 0) {
            error = _where + " holds tables but is not a document store; it was left unchanged";
            return E_FAIL;
        }
        if (!create) {
            error = _where + " holds no document store";
            return E_FAIL;
        }
        return CreateSchema(error);
    }
    Result mark = Run("SELECT key, value FROM zel_store WHERE key IN ('application_id', 'schema_version')", {}, error);
    if (!mark.Ok()) {
        error = "reading " + _where + ": " + error;
        return E_FAIL;
    }
    std::int64_t appId = 0, version = 0;
    // The conditional picks the variable to assign: the application_id row sets appId, the other
    // sets version. Rows may come in either order, and a missing one leaves its 0.
    for (int i = 0; i < mark.Rows(); ++i)
        (mark.Text(i, 0) == "application_id" ? appId : version) = mark.Int(i, 1);
    // The mark is tested before the version, because the version number of a foreign database
    // means nothing here.
    if (appId != ApplicationId) {
        error = _where + " is marked as another program's database, not a document store; it was left unchanged";
        return E_FAIL;
    }
    if (version > CurrentSchemaVersion) {
        error = NewerSchemaMessage(_where, version);
        return E_FAIL;
    }
    if (version < CurrentSchemaVersion) {
        // The shared store begins at the current schema; an older mark is damage.
        error = _where + " has the unknown schema " + std::to_string(version) + "; it was left unchanged";
        return E_FAIL;
    }
    _schema = static_cast<int>(version);
    return S_OK;
}

// Makes the tables and the marks in one transaction, so a failure halfway leaves the database
// empty and Open can try again.
HRESULT ZELPLMPostgresBackend::CreateSchema(std::string& error)
{
    // Two users making the store at once: the lock orders them, and the second finds
    // the store made.
    std::string e;
    if (!Run("BEGIN", {}, e).Ok() || !Run("SELECT pg_advisory_xact_lock($1::bigint)", {std::to_string(ApplicationId)}, e).Ok()) {
        error = "making the store in " + _where + ": " + e;
        Run("ROLLBACK", {}, e);
        return E_FAIL;
    }
    Result again = Run("SELECT to_regclass('zel_store') IS NOT NULL", {}, e);
    // The caller's check ran before the lock was held. If A and B both saw an empty database, B
    // waits for the lock until A commits, finds the table here and goes back to the ordinary
    // check. Passing false for `create` keeps the two methods from calling each other again.
    if (again.Ok() && again.Rows() == 1 && again.Text(0, 0) == "t") {
        Run("ROLLBACK", {}, e);
        return CheckSchema(false, error);
    }
    // PQexec accepts several statements in one string, which PQexecParams does not. The BEGIN
    // above keeps them in the open transaction.
    Result made(PQexec(_conn, Schema));
    if (!made.Ok() ||
        !Run("INSERT INTO zel_store(key, value) VALUES ('application_id', $1::bigint), ('schema_version', $2::bigint)",
             {std::to_string(ApplicationId), std::to_string(CurrentSchemaVersion)}, e)
             .Ok() ||
        !Run("COMMIT", {}, e).Ok()) {
        // This failure did not pass through Run, so `e` is unset. The short-circuit above sent
        // nothing after it, and the connection still holds its message.
        if (!made.Ok())
            e = Trimmed(PQerrorMessage(_conn));
        error = "making the store in " + _where + ": " + e;
        std::string ignored;
        Run("ROLLBACK", {}, ignored);
        return E_FAIL;
    }
    _schema = CurrentSchemaVersion;
    return S_OK;
}

// Needs a transaction opened by the caller, who also commits it or rolls it back. On success `ids`
// follows the order of `records`. On failure it is empty and the result tells the kinds apart:
// abandoned by the callback, lost with the session, or refused by the server with an SQLSTATE in
// `state`.
ZELPLMPostgresBackend::RowsWritten ZELPLMPostgresBackend::WriteRows(const std::vector<ZELPLMDocumentRecord>& records,
                                                                   const std::string& importId, std::int64_t now,
                                                                   bool keepIds, std::vector<std::int64_t>& ids,
                                                                   const Progress& progress, std::string& error)
{
    // The rows go out in pipeline mode: one prepared statement (the unnamed one), each
    // row's values bound, a chunk of rows sent before their results are read. A chunk
    // of results stays far below what the socket holds, so neither side ever waits for
    // the other to read while both are writing.
    // The progress of a chunk's rows is told once the chunk is done and the connection out
    // of pipeline mode again: the callback may ask the store something, which cannot be
    // asked in the middle of a pipeline and which takes the unnamed statement, so every
    // chunk prepares it anew.
    constexpr std::size_t Chunk = 256;
    // A migration keeps each record's id (given as the first value).
    constexpr const char* Insert = "INSERT INTO documents(name, type, file, extension, created, modified, import_id)"
                                   " VALUES ($1, $2::integer, $3, $4, $5::bigint, $6::bigint, $7::bigint) RETURNING id";
    constexpr const char* InsertKeepingId =
        "INSERT INTO documents(id, name, type, file, extension, created, modified, import_id)"
        " VALUES ($1::bigint, $2, $3::integer, $4, $5, $6::bigint, $7::bigint, $8::bigint) RETURNING id";
    const int count = keepIds ? 8 : 7;
    RowsWritten out;
    ids.clear();
    ids.reserve(records.size());
    if (records.empty()) {
        out.ok = true;
        return out;
    }
    bool failed = false, sent = true;
    // A progress callback may call the store, and Ensure may then reconnect. The new session looks
    // healthy but lacks the caller's transaction; a changed counter is the sign of that.
    const std::uint64_t session = _sessions;
    // Keeps the first failure, since later ones are mostly its consequences, and the first
    // SQLSTATE decides whether an import is tried again.
    auto failOnce = [&](PGresult* r, const std::string& what) {
        if (failed)
            return;
        failed = true;
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        out.state = state ? state : "";
        error = what + ": " + (r ? Trimmed(PQresultErrorMessage(r)) : Trimmed(PQerrorMessage(_conn)));
    };
    // With 600 records the chunks cover the indexes 0 to 255, 256 to 511 and 512 to 599.
    for (std::size_t first = 0; first < records.size() && !failed && !out.abandoned; first += Chunk) {
        const std::size_t last = std::min(records.size(), first + Chunk);
        if (!PQenterPipelineMode(_conn)) {
            failOnce(nullptr, "sending the documents");
            break;
        }
        // This queues the statement without waiting for its answer. Preparing under the empty name
        // replaces the previous unnamed statement.
        sent = PQsendPrepare(_conn, "", keepIds ? InsertKeepingId : Insert, count, nullptr) != 0;
        for (std::size_t i = first; i < last && sent; ++i) {
            const ZELPLMDocumentRecord& r = records[i];
            const std::string type = std::to_string(static_cast<int>(r.type));
            // A record without a file is stored with a NULL file, and its extension is dropped so
            // that the two agree.
            const std::string extension = r.file.empty() ? std::string() : r.extension;
            // A migrated record keeps its times as they were.
            const std::string created = std::to_string(r.created || keepIds ? r.created : now);
            const std::string modified = std::to_string(r.modified || keepIds ? r.modified : now);
            const std::string id = std::to_string(r.id);
            // The strings need to live just until PQsendQueryPrepared returns, because libpq
            // copies them into its output buffer.
            const char* values[8] = {id.c_str(), r.name.c_str(), type.c_str(), r.file.empty() ? nullptr : r.file.c_str(),
                                     extension.c_str(), created.c_str(), modified.c_str(), importId.c_str()};
            // Both statements share one array: the insert that lets the server number the rows
            // starts one entry later, skipping the id.
            sent = PQsendQueryPrepared(_conn, "", count, keepIds ? values : values + 1, nullptr, nullptr, 0) != 0;
        }
        // The sync sends what is queued and marks where the server resumes after an error. It
        // commits nothing, because the caller's explicit BEGIN is still in force.
        sent = sent && PQpipelineSync(_conn) != 0;
        if (!sent)
            break;
        // The answers, in the order sent: the statement's, one per row, then the sync. A
        // broken connection ends the reading at once.
        {
            Result r(PQgetResult(_conn));
            if (PQresultStatus(r.Get()) != PGRES_COMMAND_OK)
                failOnce(r.Get(), "preparing the import");
            // In pipeline mode the results of each statement end with a null, which has to be read
            // before those of the next become available.
            while (PGresult* more = PQgetResult(_conn))
                PQclear(more);
        }
        const std::size_t before = ids.size();
        for (std::size_t i = first; i < last && PQstatus(_conn) == CONNECTION_OK; ++i) {
            Result r(PQgetResult(_conn));
            if (PQresultStatus(r.Get()) == PGRES_TUPLES_OK && PQntuples(r.Get()) == 1)
                ids.push_back(r.Int(0, 0));
            else if (PQresultStatus(r.Get()) != PGRES_PIPELINE_ABORTED)
                failOnce(r.Get(), "writing \"" + records[i].name + "\"");
            while (PGresult* more = PQgetResult(_conn))
                PQclear(more);
        }
        if (PQstatus(_conn) != CONNECTION_OK)
            break;
        // The sync answer is a single result with no null behind it, so one read is enough.
        Result sync(PQgetResult(_conn));
        if (PQresultStatus(sync.Get()) != PGRES_PIPELINE_SYNC)
            failOnce(sync.Get(), "writing the documents");
        // libpq refuses to leave pipeline mode while results are unread, so this has to follow the
        // reads above. The callbacks below need the ordinary mode.
        if (!PQexitPipelineMode(_conn)) {
            failOnce(nullptr, "ending the batch");
            break;
        }
        // Counts the rows that got an id in this chunk. For the third chunk of 600 records the
        // callback hears 513 to 600, each of 600.
        for (std::size_t i = first; i < first + (ids.size() - before) && !failed && !out.abandoned; ++i)
            if (progress && !progress(i + 1, records.size()))
                out.abandoned = true;
        if (_sessions != session || PQstatus(_conn) != CONNECTION_OK) {
            out.lost = true;
            failOnce(nullptr, Lost("importing"));
            break;
        }
    }
    if (!sent)
        failOnce(nullptr, "sending the documents");
    if (PQstatus(_conn) == CONNECTION_OK && PQpipelineStatus(_conn) != PQ_PIPELINE_OFF && !PQexitPipelineMode(_conn))
        failOnce(nullptr, "ending the batch");
    out.ok = !failed && !out.abandoned && PQstatus(_conn) == CONNECTION_OK;
    // The ids of rows that will be rolled back must not reach the caller.
    if (!out.ok)
        ids.clear();
    return out;
}

// Writes the import row, its documents and the notice in one serializable transaction. A conflict
// with another user rolls it back and starts over, up to ImportAttempts times, and `progress` then
// counts from 1 again. Other failures end the import at once.
HRESULT ZELPLMPostgresBackend::ImportDocuments(const std::vector<ZELPLMDocumentRecord>& records,
                                               const std::string& source, std::vector<std::int64_t>& ids,
                                               const Progress& progress, std::string& error)
{
    ids.clear();
    std::string e;
    for (int attempt = 1; attempt <= ImportAttempts; ++attempt) {
        ids.clear();
        if (attempt > 1)
            ZELHostTrace().Info("product data: import from \"%s\" met another user's change; trying again (%d of %d)",
                                source.c_str(), attempt, ImportAttempts);
        if (!Ensure(error))
            return E_FAIL;
        // Tells the two meanings of a lost connection apart: before COMMIT was sent nothing can
        // have been kept, afterwards the outcome is unknown.
        bool committing = false;
        std::string state;
        // Without a connection there is nothing to roll back, as the server discards the
        // transaction of a session that ended.
        auto fail = [&](const std::string& what) {
            std::string ignored;
            if (PQstatus(_conn) == CONNECTION_OK)
                Run("ROLLBACK", {}, ignored);
            ids.clear();
            error = what;
            return E_FAIL;
        };
        auto failed = [&](const Result& r, const std::string& what) {
            // The state is taken from the result itself, before the ROLLBACK in `fail`, and the
            // retry decisions below read it.
            state = r.State();
            if (PQstatus(_conn) != CONNECTION_OK)
                return fail(committing ? Lost("committing the import") +
                                             "; the import may or may not have been kept: list the store to see"
                                       : Lost("importing") + "; nothing of the import was kept");
            return fail(what + ": " + e);
        };
        // Returns directly and not through `fail`, whose ROLLBACK would end the outer import that
        // this call came from.
        if (InUnitOfWork("importing", error))
            return E_FAIL;
        Result begun = RunReconnecting("BEGIN ISOLATION LEVEL SERIALIZABLE", {}, e);
        if (!begun.Ok())
            return failed(begun, "starting the import");
        // One time serves the import row and its documents, so they agree however long the writing
        // takes.
        const std::int64_t now = NowMs();
        Result imp = Run("INSERT INTO imports(source, started, count) VALUES ($1, $2::bigint, $3::bigint) RETURNING id",
                         {source, std::to_string(now), std::to_string(records.size())}, e);
        if (!imp.Ok() || imp.Rows() != 1) {
            failed(imp, "recording the import");
            if (state == SerializationFailure || state == DeadlockDetected)
                continue;
            return E_FAIL;
        }
        const std::string importId = imp.Text(0, 0);
        const RowsWritten rows = WriteRows(records, importId, now, false, ids, progress, e);
        // A refusal by the callback is final and is not tried again.
        if (rows.abandoned && !rows.lost)
            return fail("the import was abandoned");
        if (!rows.ok) {
            state = rows.state;
            if (rows.lost) {
                // The new session has no transaction to roll back.
                ids.clear();
                error = Lost("importing") + "; nothing of the import was kept";
                return E_FAIL;
            }
            if (PQstatus(_conn) != CONNECTION_OK)
                return fail(Lost("importing") + "; nothing of the import was kept");
            // Rolls back before the next attempt; otherwise its check for an open unit of work
            // would refuse to go on.
            fail(e);
            if (state == SerializationFailure || state == DeadlockDetected)
                continue;
            return E_FAIL;
        }
        // The server delivers a notice when its transaction commits, so listeners never hear of an
        // import that was rolled back.
        Result told = Run("SELECT pg_notify($1, 'import')", {std::string(ChangeChannel)}, e);
        if (!told.Ok())
            return failed(told, "telling of the import");
        committing = true;
        // Under serializable isolation the conflict may show up as late as the commit, so its
        // failure can lead to another attempt too. A commit whose answer was lost is not repeated,
        // since that could import everything twice.
        Result done = Run("COMMIT", {}, e);
        if (done.Ok())
            return S_OK;
        failed(done, "committing the import");
        if (state != SerializationFailure && state != DeadlockDetected)
            return E_FAIL;
    }
    error = "the import met other users' changes " + std::to_string(ImportAttempts) +
            " times and was given up; nothing of it was kept: " + error;
    return E_FAIL;
}

HRESULT ZELPLMPostgresBackend::GetDocument(std::int64_t id, ZELPLMDocumentRecord& record, std::string& error)
{
    if (!Ensure(error))
        return E_FAIL;
    const std::string sql = std::string("SELECT ") + DocumentColumns + " FROM documents WHERE id = $1::bigint";
    std::string e;
    Result r = RunReconnecting(sql.c_str(), {std::to_string(id)}, e);
    if (!r.Ok()) {
        error = "reading a document: " + e;
        return E_FAIL;
    }
    // A missing document is no error: S_FALSE, with `record` untouched.
    if (r.Rows() == 0)
        return S_FALSE;
    ReadRecord(r, 0, record);
    return S_OK;
}

HRESULT ZELPLMPostgresBackend::ListDocuments(const ZELPLMDocumentQuery& query,
                                             std::vector<ZELPLMDocumentRecord>& records, std::string& error)
{
    records.clear();
    if (!Ensure(error))
        return E_FAIL;
    // As in the embedded store: each filter a bound value, the SQL text fixed.
    const std::string sql = std::string("SELECT ") + DocumentColumns +
                            " FROM documents"
                            " WHERE ($1::integer = 0 OR type = $1::integer)"
                            " AND ($2::text = '' OR strpos(lower(name), lower($2::text)) > 0)"
                            " AND ($3::text = '' OR extension = $3::text)"
                            " ORDER BY id LIMIT $4::bigint";
    std::string e;
    // Unused filters are sent as values that switch their condition off: type 0, which no document
    // type has, and empty texts. A negative limit becomes NULL, which PostgreSQL takes as no
    // limit, while 0 returns no rows. Because strpos does the name search, "%" and "_" in it are
    // ordinary characters.
    Result r = RunReconnecting(sql.c_str(),
                   {std::to_string(query.type ? static_cast<int>(*query.type) : 0), query.nameContains, query.extension,
                    query.limit < 0 ? std::nullopt : std::optional<std::string>(std::to_string(query.limit))},
                   e);
    if (!r.Ok()) {
        error = "listing documents: " + e;
        return E_FAIL;
    }
    records.resize(static_cast<std::size_t>(r.Rows()));
    for (int i = 0; i < r.Rows(); ++i)
        ReadRecord(r, i, records[static_cast<std::size_t>(i)]);
    return S_OK;
}

HRESULT ZELPLMPostgresBackend::CountDocuments(std::int64_t& count, std::string& error)
{
    count = 0;
    if (!Ensure(error))
        return E_FAIL;
    std::string e;
    Result r = RunReconnecting("SELECT count(*) FROM documents", {}, e);
    if (!r.Ok() || r.Rows() != 1) {
        error = "counting documents: " + e;
        return E_FAIL;
    }
    count = r.Int(0, 0);
    return S_OK;
}

bool ZELPLMPostgresBackend::InUnitOfWork(const std::string& what, std::string& error) const
{
    // An import's progress callback that asks for a change: its BEGIN would be ignored and
    // its COMMIT would keep the import's rows so far, whatever became of the rest.
    const PGTransactionStatusType status = PQtransactionStatus(_conn);
    if (status != PQTRANS_INTRANS && status != PQTRANS_INERROR)
        return false;
    error = what + ": the store is in the middle of an import; ask again once it is done";
    return true;
}

// Runs one change and its notice in a transaction. `what` serves both as the start of error
// messages and as the text of the notice. S_FALSE means that the statement ran but matched no row;
// the notice goes out in that case as well.
HRESULT ZELPLMPostgresBackend::ModifyOne(const char* sql, Params params, const char* what, std::string& error)
{
    if (!Ensure(error))
        return E_FAIL;
    std::string e, ignored;
    if (InUnitOfWork(what, error))
        return E_FAIL;
    if (!RunReconnecting("BEGIN", {}, e).Ok()) {
        error = std::string(what) + ": " + e;
        return E_FAIL;
    }
    Result r = Run(sql, params, e);
    Result told = r.Ok() ? Run("SELECT pg_notify($1, $2)", {std::string(ChangeChannel), std::string(what)}, e) : Result();
    if (!r.Ok() || !told.Ok() || !Run("COMMIT", {}, e).Ok()) {
        if (PQstatus(_conn) == CONNECTION_OK)
            Run("ROLLBACK", {}, ignored);
        error = std::string(what) + ": " + e;
        return E_FAIL;
    }
    // The result holds its own copy of the count, so it can still be read after the COMMIT.
    return std::string(r.RowsChanged()) == "0" ? S_FALSE : S_OK;
}

HRESULT ZELPLMPostgresBackend::RemoveDocument(std::int64_t id, std::string& error)
{
    return ModifyOne("DELETE FROM documents WHERE id = $1::bigint", {std::to_string(id)}, "removing a document", error);
}

HRESULT ZELPLMPostgresBackend::SetDocumentFile(std::int64_t id, const std::string& file, const std::string& extension,
                                               std::string& error)
{
    // An empty `file` detaches the document: the column becomes NULL and the extension is cleared
    // with it. The modified time is set either way.
    return ModifyOne("UPDATE documents SET file = $1, extension = $2, modified = $3::bigint WHERE id = $4::bigint",
                     {file.empty() ? std::nullopt : std::optional<std::string>(file),
                      file.empty() ? std::string() : extension, std::to_string(NowMs()), std::to_string(id)},
                     "changing a document's file", error);
}

// S_OK says that the check could be made, not that it passed; the findings are in `report`, one
// per line, or "ok".
HRESULT ZELPLMPostgresBackend::CheckIntegrity(std::string& report, std::string& error)
{
    report.clear();
    if (!Ensure(error))
        return E_FAIL;
    // The server keeps its own pages sound; what can go wrong here is our data.
    std::string e;
    // The left joins count documents whose type or import row does not exist. A NULL import_id is
    // legitimate, since deleting an import sets it, and is left out of the second count.
    Result r = RunReconnecting("SELECT"
                   " (SELECT count(*) FROM documents d LEFT JOIN document_types t ON t.id = d.type WHERE t.id IS NULL),"
                   " (SELECT count(*) FROM documents d LEFT JOIN imports i ON i.id = d.import_id"
                   "   WHERE d.import_id IS NOT NULL AND i.id IS NULL)",
                   {}, e);
    if (!r.Ok() || r.Rows() != 1) {
        error = "checking the database: " + e;
        return E_FAIL;
    }
    if (r.Int(0, 0) != 0)
        report = std::to_string(r.Int(0, 0)) + " documents of unknown type";
    if (r.Int(0, 1) != 0)
        report += (report.empty() ? "" : "\n") + std::to_string(r.Int(0, 1)) + " documents of unknown imports";
    if (report.empty())
        report = "ok";
    return S_OK;
}

// For waiting until the server sends something, after which TakeChanges reads it. A reconnect
// replaces the socket, so a stored number goes stale and has to be asked for again. The result is
// -1 while the store is closed.
int ZELPLMPostgresBackend::GetChangeSocket() const
{
    return _conn ? PQsocket(_conn) : -1;
}

// Reads what has already arrived without waiting. Several notices collapse into one true. The
// sender is not compared, so this session's own changes, which PostgreSQL reports back to it,
// count too.
bool ZELPLMPostgresBackend::TakeChanges()
{
    if (!_conn || !PQconsumeInput(_conn))
        return false;
    bool any = false;
    while (PGnotify* n = PQnotifies(_conn)) {
        any = true;
        PQfreemem(n);
    }
    return any;
}

// Copies the records of another store into an empty one, keeping ids and times. Rows written with
// explicit ids do not advance the sequence, so setval moves it to the highest: after ids up to 7
// the next document gets 8. For an empty migration max(id) is NULL, which GREATEST ignores, so the
// sequence is set to 1.
HRESULT ZELPLMPostgresBackend::WriteMigratedDocuments(const std::vector<ZELPLMDocumentRecord>& records,
                                                      const std::string& source, std::string& error)
{
    if (!Ensure(error))
        return E_FAIL;
    std::string e;
    auto fail = [&](const std::string& what) {
        std::string ignored;
        if (PQstatus(_conn) == CONNECTION_OK)
            Run("ROLLBACK", {}, ignored);
        error = what + (e.empty() ? std::string() : ": " + e);
        return E_FAIL;
    };
    if (InUnitOfWork("migrating", error))
        return E_FAIL;
    if (!RunReconnecting("BEGIN ISOLATION LEVEL SERIALIZABLE", {}, e).Ok())
        return fail("starting the migration");
    // Counting inside the serializable transaction ties the result to the writes that follow, so
    // two migrations at once cannot both find the store empty and commit.
    Result count = Run("SELECT count(*) FROM documents", {}, e);
    if (!count.Ok() || count.Rows() != 1)
        return fail("counting documents");
    if (count.Int(0, 0) != 0) {
        // The server reported no error here, so no detail may be appended to the message.
        e.clear();
        return fail("the target store already holds documents");
    }
    Result imp = Run("INSERT INTO imports(source, started, count) VALUES ($1, $2::bigint, $3::bigint) RETURNING id",
                     {source, std::to_string(NowMs()), std::to_string(records.size())}, e);
    if (!imp.Ok() || imp.Rows() != 1)
        return fail("recording the migration");
    const std::string importId = imp.Text(0, 0);
    std::vector<std::int64_t> ids;
    if (!WriteRows(records, importId, NowMs(), true, ids, nullptr, e).ok)
        return fail("writing the documents");
    // New documents are numbered after the migrated ones.
    if (!Run("SELECT setval(pg_get_serial_sequence('documents', 'id'), GREATEST((SELECT max(id) FROM documents), 1))",
             {}, e)
             .Ok() ||
        !Run("SELECT pg_notify($1, 'import')", {std::string(ChangeChannel)}, e).Ok() || !Run("COMMIT", {}, e).Ok())
        return fail("committing the migration");
    return S_OK;
}
