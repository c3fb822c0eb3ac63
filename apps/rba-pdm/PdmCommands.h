#pragma once
// The commands of rba-pdm, each on a store folder, writing what it has to say to `out`
// and its complaints to `err`, and returning the program's exit code:
//
//   0  done
//   1  failed: the store cannot be made or opened, no such document, a file cannot be read
//   2  the command line is wrong (from the parser)
//   3  check found unresolved documents or files missing from the store
#include "ZELPLMDocumentRecord.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

enum PdmExit : int { PdmOk = 0, PdmFailed = 1, PdmUsage = 2, PdmProblems = 3 };

struct PdmOutput
{
    std::ostream& out;
    std::ostream& err;
    // Progress is drawn as a bar on a terminal; elsewhere only the summary line is written.
    bool terminal = false;
};

struct PdmListOptions
{
    std::string type;   // a type name (texture, shader-image, shader, light-profile, environment); empty: all
    std::string name;   // part of the name, any case; empty: all
    std::string state;  // resolved, unresolved, none; empty: all
    bool json = false;
};

// The database of the stores the commands open: a PostgreSQL connection URI (the store
// folder then is the shared folder of the documents' files), or empty for the folder's
// own file. Until set: the configured one (ZELPLMDocumentStore::ConfiguredDatabase).
void PdmSetDatabase(const std::string& database);

int PdmInit(const std::string& store, PdmOutput& o);
// Files and folders (whose files are all taken, in name order); `type` empty: from each
// file's extension.
int PdmImport(const std::string& store, const std::vector<std::string>& paths, const std::string& type, PdmOutput& o);
int PdmList(const std::string& store, const PdmListOptions& options, PdmOutput& o);
int PdmShow(const std::string& store, std::int64_t id, bool json, PdmOutput& o);
int PdmRemove(const std::string& store, std::int64_t id, PdmOutput& o);
int PdmCheck(const std::string& store, bool json, PdmOutput& o);
// Points document `id` at `path`.
int PdmRelink(const std::string& store, std::int64_t id, const std::string& path, PdmOutput& o);
// Points every unresolved document at the file of the same name found below `folder`
// (the first in name order).
int PdmRelinkSearch(const std::string& store, const std::string& folder, PdmOutput& o);

// Copies the store (its records in the current database, above) to `target`: a
// PostgreSQL connection URI, whose store then keeps its files in the same folder, or a new
// store folder with its own file, into which the files are copied. Identifiers, names,
// types, files and times are kept; afterwards every document and every file is compared
// with the source. The target must hold no documents yet. A migration into a folder that
// fails (a copy cut short by a full disk, say) leaves the folder as it was.
int PdmMigrate(const std::string& store, const std::string& target, PdmOutput& o);

// The names of the types and of the file states, as the commands take and write them.
std::vector<std::string> PdmTypeNames();
const char* PdmStateName(int state);
