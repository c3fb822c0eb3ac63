/*
 * Gives each object its own throwaway PostgreSQL database through libpq and drops it in the
 * destructor. The server's folder and port come from a text file read once per process; when that
 * fails, the reason is kept and no database is attempted. Every statement runs in a connection of
 * its own, and a failure comes back as text that starts with "error: ". Creating and dropping go
 * through the postgres database, because a session cannot drop the database it is connected to.
 */
#include "PostgresTestDatabase.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace ZELPLMTest {

namespace {

struct ServerInfo
{
    std::string folder, port, problem;
};

const ServerInfo& Info()
{
    static const ServerInfo info = [] {
        ServerInfo i;
        // Written by the ctest fixture that starts the server; another run's file can be
        // named in ZELTestPostgres.
        const char* named = std::getenv("ZELTestPostgres");
        const std::string file = named && *named ? named : ZEL_PG_TEST_INFO;
        std::ifstream in(file);
        if (!in) {
            i.problem = "no PostgreSQL test server (no " + file +
                        "): PostgreSQL is not installed (scripts/bootstrap.sh installs it), or the suite was run "
                        "outside ctest, which starts the server";
            return i;
        }
        if (!std::getline(in, i.folder) || !std::getline(in, i.port))
            i.problem = "the PostgreSQL test server's file " + file + " is unreadable";
        return i;
    }();
    return info;
}

std::string Run(const std::string& uri, const std::string& sql)
{
    // PQconnectdb normally hands back a connection object even when connecting fails, so the
    // message can be read from it and PQfinish is due on both paths.
    PGconn* c = PQconnectdb(uri.c_str());
    std::string out;
    if (PQstatus(c) != CONNECTION_OK) {
        out = std::string("error: ") + PQerrorMessage(c);
    } else {
        PGresult* r = PQexec(c, sql.c_str());
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            out = std::string("error: ") + PQerrorMessage(c);
        else if (PQntuples(r) > 0 && PQnfields(r) > 0)
            out = PQgetvalue(r, 0, 0);
        // PQgetvalue points into the result, so the text has to be copied to out before this
        // clears it.
        PQclear(r);
    }
    PQfinish(c);
    return out;
}

int& Counter()
{
    static int n = 0;
    return n;
}

} // namespace

std::string PostgresTestDatabase::Unavailable()
{
    return Info().problem;
}

std::string PostgresTestDatabase::UriOf(const std::string& database)
{
    return "postgresql://zeltest@/" + database + "?host=" + Info().folder + "&port=" + Info().port;
}

PostgresTestDatabase::PostgresTestDatabase()
{
    if (!Info().problem.empty()) {
        _problem = Info().problem;
        return;
    }
    // Process id and counter keep names apart between parallel runs and within one: the second
    // database of process 4711 is zt_4711_2.
    _name = "zt_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter());
    _uri = UriOf(_name);
    const std::string made = Run(UriOf("postgres"), "CREATE DATABASE " + _name + " TEMPLATE template0");
    if (made.rfind("error: ", 0) == 0)
        _problem = made;
}

PostgresTestDatabase::~PostgresTestDatabase()
{
    // The name stays empty when there was no server. IF EXISTS covers a failed creation, and FORCE
    // ends sessions still connected, which would otherwise block the drop.
    if (!_name.empty())
        Run(UriOf("postgres"), "DROP DATABASE IF EXISTS " + _name + " WITH (FORCE)");
}

std::string PostgresTestDatabase::Query(const std::string& sql) const
{
    return Run(_uri, sql);
}

std::string PostgresTestDatabase::QueryOn(const std::string& uri, const std::string& sql)
{
    return Run(uri, sql);
}

bool PostgresTestDatabase::WaitForOtherSessions() const
{
    // The server ends a killed client's session when it reads the closed socket; that
    // takes a moment, never long.
    for (int i = 0; i < 1000; ++i) {
        // At most 1000 tries with 10 ms between them, so at least ten seconds before giving up. An
        // error text is not "0" either and just leads to another try.
        if (Query("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                  "pg_backend_pid()") == "0")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace ZELPLMTest
