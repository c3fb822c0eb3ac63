// rba-pdm: the product-data document store from the command line.
//
//   rba-pdm init STORE
//   rba-pdm import STORE PATH... [--type TYPE]
//   rba-pdm list STORE [--type TYPE] [--name TEXT] [--state STATE] [--json]
//   rba-pdm show STORE ID [--json]
//   rba-pdm remove STORE ID
//   rba-pdm check STORE [--json]
//   rba-pdm relink STORE ID PATH  |  rba-pdm relink STORE --search FOLDER
//   rba-pdm migrate STORE TARGET
//
// --store postgresql://... before the command keeps the records on a PostgreSQL server;
// STORE is then the shared folder of the documents' files.
#include "PdmCommands.h"
#include "ZELPLMPostgresBackend.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    CLI::App app{"The product-data document store: a folder with the documents' database and their files."};
    app.name("rba-pdm");
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 failed, 2 wrong command line, 3 check or relink found problems.\n");

    PdmOutput o{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
    std::string store;
    std::int64_t id = 0;
    std::vector<std::string> paths;
    std::string type, path, search;
    PdmListOptions list;
    bool json = false;
    std::string typeHelp = "document type:";
    for (const auto& name : PdmTypeNames())
        typeHelp += " " + name;

    std::string database;
    auto* databaseOption = app.add_option("--store", database,
                                          "the records' database: a PostgreSQL connection URI (postgresql://user@host/db; "
                                          "the password from PGPASSWORD or ~/.pgpass), STORE then being the shared folder "
                                          "of the files; default: the configured one, else the folder's own file");
    std::string target;
    auto* migrate = app.add_subcommand("migrate", "Copy the store to a PostgreSQL database or into a new store folder, "
                                                  "and check every document and file");
    migrate->add_option("STORE", store, "store folder")->required();
    migrate->add_option("TARGET", target, "postgresql://... (the files stay in STORE), or a new store folder")->required();

    auto* init = app.add_subcommand("init", "Make an empty store in the folder STORE");
    init->add_option("STORE", store, "store folder")->required();

    auto* import = app.add_subcommand("import", "Import files and folders (their files, in name order) in one transaction");
    import->add_option("STORE", store, "store folder")->required();
    import->add_option("PATH", paths, "files or folders")->required();
    import->add_option("--type", type, typeHelp + " (default: from each file's extension)");

    auto* lister = app.add_subcommand("list", "List the documents");
    lister->add_option("STORE", store, "store folder")->required();
    lister->add_option("--type", list.type, typeHelp);
    lister->add_option("--name", list.name, "part of the name, any case");
    lister->add_option("--state", list.state, "file state: resolved, unresolved or none");
    lister->add_flag("--json", list.json, "write JSON");

    auto* show = app.add_subcommand("show", "Show one document");
    show->add_option("STORE", store, "store folder")->required();
    show->add_option("ID", id, "document identifier")->required();
    show->add_flag("--json", json, "write JSON");

    auto* remove = app.add_subcommand("remove", "Remove a document (and its file in the store when no other document uses it)");
    remove->add_option("STORE", store, "store folder")->required();
    remove->add_option("ID", id, "document identifier")->required();

    auto* check = app.add_subcommand("check", "Report unresolved documents, files missing from the store and database damage");
    check->add_option("STORE", store, "store folder")->required();
    check->add_flag("--json", json, "write JSON");

    auto* relink = app.add_subcommand("relink", "Point a document at a file, or every unresolved document at a file of the same name");
    relink->add_option("STORE", store, "store folder")->required();
    auto* relinkId = relink->add_option("ID", id, "document identifier");
    auto* relinkPath = relink->add_option("PATH", path, "the document's file");
    auto* relinkSearch = relink->add_option("--search", search, "folder searched for the files of unresolved documents");
    relinkId->excludes(relinkSearch);
    relinkPath->needs(relinkId);
    relinkId->needs(relinkPath);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int rc = app.exit(e);
        return rc == 0 ? PdmOk : PdmUsage;
    }

    if (databaseOption->count()) {
        if (!ZELPLMPostgresBackend::IsConnectionString(database)) {
            std::cerr << "rba-pdm: --store takes a PostgreSQL connection URI (postgresql://...)\n";
            return PdmUsage;
        }
        PdmSetDatabase(database);
    }
    if (*init)
        return PdmInit(store, o);
    if (*migrate)
        return PdmMigrate(store, target, o);
    if (*import)
        return PdmImport(store, paths, type, o);
    if (*lister)
        return PdmList(store, list, o);
    if (*show)
        return PdmShow(store, id, json, o);
    if (*remove)
        return PdmRemove(store, id, o);
    if (*check)
        return PdmCheck(store, json, o);
    if (*relink) {
        if (!search.empty())
            return PdmRelinkSearch(store, search, o);
        if (relinkId->count() == 0) {
            std::cerr << "rba-pdm relink: give ID and PATH, or --search FOLDER\n" << relink->help();
            return PdmUsage;
        }
        return PdmRelink(store, id, path, o);
    }
    return PdmUsage;
}
