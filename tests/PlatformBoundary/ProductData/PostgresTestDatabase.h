#pragma once
// A fresh, empty database on the suite's private PostgreSQL server (started by the ctest
// fixture in tests/support/postgres-test-server.sh), dropped again at the end.
#include <string>

namespace ZELPLMTest {

class PostgresTestDatabase
{
public:
    // Why the PostgreSQL cases cannot run here; empty when they can.
    static std::string Unavailable();

    PostgresTestDatabase();
    ~PostgresTestDatabase();
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    // False (with the reason) when the database could not be made.
    bool Ok() const { return _problem.empty(); }
    const std::string& Problem() const { return _problem; }
    // The connection URI of this database, as the store takes it.
    const std::string& Uri() const { return _uri; }
    // The URI of another database of the same server.
    static std::string UriOf(const std::string& database);

    // Runs `sql` on this database in a connection of its own; the first value of the
    // first row (empty when none), or "error: ..." when it fails.
    std::string Query(const std::string& sql) const;
    // The same on the database of `uri`.
    static std::string QueryOn(const std::string& uri, const std::string& sql);
    // Waits (bounded) until no other session is connected to this database, so that
    // the server has finished with a client that was killed. False when they linger.
    bool WaitForOtherSessions() const;

private:
    std::string _name;
    std::string _uri;
    std::string _problem;
};

} // namespace ZELPLMTest
