/*
 * Runs the store commands of rba-pdm: create, import, list, show, remove, check, relink and
 * migrate. A command checks its arguments, opens the store through a StoreHandle, which releases
 * it on every return, and turns the store's answer into PdmOk, PdmFailed, PdmUsage or PdmProblems.
 * Results go to o.out, errors and the progress bar to o.err, so the output can be piped on its
 * own. The database is one choice for the whole process, set by PdmSetDatabase before a command
 * runs, or else the configured one.
 */
#include "PdmCommands.h"

#include "ZELIPLMDmtDocument.h"
#include "ZELPLMDocumentStore.h"
#include "ZELPLMPostgresBackend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <map>
#include <set>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Empty until PdmSetDatabase is called. The optional tells "nothing chosen" from a chosen string,
// which Database() prefers whatever it holds.
std::optional<std::string>& ChosenDatabase()
{
    static std::optional<std::string> database;
    return database;
}

std::string Database()
{
    return ChosenDatabase() ? *ChosenDatabase() : ZELPLMDocumentStore::ConfiguredDatabase();
}

// Owns one reference to a store and gives it back when the scope ends, so the commands can return
// early at any point.
class StoreHandle
{
public:
    ~StoreHandle()
    {
        if (_store)
            _store->Release();
    }
    bool Open(const std::string& root, PdmOutput& o)
    {
        std::string error;
        // The error is printed here, so a caller only has to return PdmFailed.
        if (FAILED(ZELPLMDocumentStore::Open(root, Database(), &_store, error))) {
            o.err << "rba-pdm: " << error << "\n";
            return false;
        }
        return true;
    }
    ZELPLMDocumentStore* operator->() const { return _store; }
    // The slot for Create's out parameter. Use it on an empty handle: a pointer overwritten here
    // would not be released.
    ZELPLMDocumentStore*& Ref() { return _store; }
    // Closes the store now (its database files can then go).
    void Reset()
    {
        if (_store)
            _store->Release();
        // Cleared so that the destructor does not release the store a second time.
        _store = nullptr;
    }

private:
    ZELPLMDocumentStore* _store = nullptr;
};

// Writes milliseconds since 1970 as UTC, whole seconds only: 1500 becomes 1970-01-01T00:00:01Z.
std::string Time(std::int64_t ms)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

QJsonObject ToJson(const ZELPLMDocumentRecord& r, int state, const std::string& full)
{
    QJsonObject o;
    o["id"] = static_cast<qint64>(r.id);
    o["name"] = QString::fromStdString(r.name);
    o["type"] = ZELPLMDocumentTypeName(r.type);
    // A record without a file gets a JSON null, so the key is there either way; "path" below is
    // left out when there is none.
    o["file"] = r.file.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(r.file));
    o["state"] = PdmStateName(state);
    if (!full.empty())
        o["path"] = QString::fromStdString(full);
    o["created"] = QString::fromStdString(Time(r.created));
    o["modified"] = QString::fromStdString(Time(r.modified));
    return o;
}

void WriteJson(std::ostream& out, const QJsonValue& value)
{
    // A JSON document holds an array or an object. Any other value would come out here as an empty
    // object, so pass only those two.
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << doc.toJson(QJsonDocument::Indented).toStdString();
}

// One line of text: a name with a line break or a control character would split the
// tool's own output into lines of its own.
std::string OneLine(const std::string& text)
{
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative, fall
    // below 0x20 and turn into question marks.
    std::string s;
    for (char c : text)
        s += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return s;
}

void DrawBar(PdmOutput& o, std::size_t done, std::size_t total)
{
    constexpr int width = 30;
    // 15 of 60 fills 15 * 30 / 60 = 7 of the 30 cells. A total of zero shows a full bar instead of
    // dividing by it.
    const int filled = total ? static_cast<int>(done * width / total) : width;
    // The carriage return takes the cursor back to the line's start, so each bar overwrites the
    // last; the caller ends the line.
    o.err << "\r[" << std::string(filled, '#') << std::string(width - filled, ' ') << "] " << done << "/" << total
          << std::flush;
}

} // namespace

void PdmSetDatabase(const std::string& database)
{
    ChosenDatabase() = database;
}

namespace {

// Compares two files byte by byte. A file that cannot be opened counts as different, and both must
// end together, so a copy cut short does not pass as equal.
bool SameBytes(const std::string& a, const std::string& b)
{
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb)
        return false;
    std::istreambuf_iterator<char> ia(fa), ib(fb), end;
    for (; ia != end && ib != end; ++ia, ++ib)
        if (*ia != *ib)
            return false;
    return ia == end && ib == end;
}

// Ids and both times count too: a migrated record has to be the same document, not a new one with
// the same content.
bool SameRecord(const ZELPLMDocumentRecord& a, const ZELPLMDocumentRecord& b)
{
    return a.id == b.id && a.name == b.name && a.type == b.type && a.file == b.file && a.extension == b.extension &&
           a.created == b.created && a.modified == b.modified;
}

// An operation on document `id` that did not succeed: S_FALSE when there is no such
// document, otherwise its error.
int DocumentFailure(HRESULT rc, std::int64_t id, const std::string& error, PdmOutput& o)
{
    o.err << "rba-pdm: " << (rc == S_FALSE ? "no document " + std::to_string(id) : error) << "\n";
    return PdmFailed;
}

} // namespace

// Copies a store to another folder or to a server in this order: list the source, create the
// target, copy the files, write the records, then read all of it back and compare. The source is
// only read from.
int PdmMigrate(const std::string& store, const std::string& target, PdmOutput& o)
{
    StoreHandle from;
    if (!from.Open(store, o))
        return PdmFailed;
    std::vector<ZELPLMDocumentRecord> records;
    std::string error;
    if (FAILED(from->ListDocuments({}, records, error))) {
        o.err << "rba-pdm: " << error << "\n";
        return PdmFailed;
    }
    const bool toServer = ZELPLMPostgresBackend::IsConnectionString(target);
    StoreHandle to;
    // A server store keeps the source's root, so the files stay where they are and their names
    // resolve as before.
    const std::string toRoot = toServer ? from->GetRoot() : target;
    std::error_code ec;
    // Asked before Create, which may make the folder; undo relies on the answer. symlink_status
    // does not follow links, so a dangling link also counts as being there.
    const bool folderWasThere = fs::exists(fs::symlink_status(toRoot, ec));
    if (FAILED(ZELPLMDocumentStore::Create(toRoot, toServer ? target : std::string(), &to.Ref(), error))) {
        o.err << "rba-pdm: " << error << "\n";
        return PdmFailed;
    }
    // A migration into a folder that fails takes away what it made there (the files it
    // copied, a copy cut short, the new store), so that nothing is left half-done and the
    // next try finds the folder as it was.
    std::vector<fs::path> made;
    auto undo = [&] {
        if (toServer)
            return;
        // The root is copied first, because the handle is empty after Reset.
        const fs::path root = to->GetRoot();
        to.Reset();
        // The folder did not exist before, so everything in it came from this run and can go as a
        // whole.
        if (!folderWasThere) {
            fs::remove_all(root, ec);
            return;
        }
        // The database file and the -wal and -shm files that SQLite may keep beside it.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(root / (std::string(ZELPLMDocumentStore::DatabaseFileName) + suffix), ec);
        // The files, then the folders below the root that held them, deepest first, as far
        // as they are empty now (a folder of the user's own keeps what it held).
        std::set<fs::path> folders{root / ZELPLMDocumentStore::FilesFolderName};
        for (const fs::path& file : made) {
            fs::remove(file, ec);
            // Climbs from the file to the root: for root/files/a/x it adds files/a, then files.
            // The second condition ends the climb at the top of the file system should the root
            // not be met.
            for (fs::path dir = file.parent_path(); dir != root && dir.has_relative_path(); dir = dir.parent_path())
                folders.insert(dir);
        }
        // A path sorts before the paths below it, so the reverse order reaches children first.
        // fs::remove refuses a folder that is not empty and reports that in ec, which is ignored
        // here.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            fs::remove(*it, ec);
    };
    // A new folder gets the files; a server's store shares the folder it came from.
    std::size_t unresolved = 0;
    for (const ZELPLMDocumentRecord& r : records) {
        std::string full;
        const int state = from->ResolveFile(r, full);
        // Adds 1 for an unresolved file and 0 otherwise. Such a document still migrates as a
        // record; it just has no file to copy.
        unresolved += state == ZELPLMFileUnresolved;
        if (toServer || state != ZELPLMFileResolved)
            continue;
        // If r.file is absolute, the / operator yields r.file alone. That is the source file
        // itself, so the check below finds it and nothing is copied.
        const fs::path dest = fs::path(to->GetRoot()) / r.file;
        fs::create_directories(dest.parent_path(), ec);
        // A file already there is neither overwritten nor noted in made, so undo leaves it alone.
        // This also covers two documents that share one file; the comparison at the end tells
        // whether its bytes are right.
        if (fs::exists(fs::symlink_status(dest, ec)))
            continue;
        // Noted before the copy starts, so that undo also removes a file whose copy broke off.
        made.push_back(dest);
        if (!fs::copy_file(full, dest, ec)) {
            o.err << "rba-pdm: copying \"" << OneLine(full) << "\": " << ec.message() << "; nothing was migrated\n";
            undo();
            return PdmFailed;
        }
    }
    // The records follow their files, so a failed copy is undone before any document has been
    // written.
    if (FAILED(to->GetBackend().WriteMigratedDocuments(records, "rba-pdm migrate from " + from->GetDatabaseName(),
                                                        error))) {
        o.err << "rba-pdm: " << error << "; nothing was migrated\n";
        undo();
        return PdmFailed;
    }
    // Read everything back and compare, files included.
    std::vector<ZELPLMDocumentRecord> copied;
    if (FAILED(to->ListDocuments({}, copied, error))) {
        o.err << "rba-pdm: reading the migrated store: " << error << "\n";
        return PdmFailed;
    }
    std::size_t files = 0, wrong = 0;
    // Records are paired by position, so both listings must come in the same order. A shorter copy
    // is caught here, a longer one by the size check after the loop.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i >= copied.size() || !SameRecord(records[i], copied[i])) {
            o.err << "rba-pdm: document " << records[i].id << " differs after the migration\n";
            ++wrong;
            continue;
        }
        std::string a, b;
        const int sa = from->ResolveFile(records[i], a), sb = to->ResolveFile(copied[i], b);
        // A file unresolved on both sides counts as equal; bytes are compared only where both
        // resolve.
        if (sa != sb || (sa == ZELPLMFileResolved && !SameBytes(a, b))) {
            o.err << "rba-pdm: the file of document " << records[i].id << " (" << OneLine(records[i].file)
                  << ") differs after the migration\n";
            ++wrong;
        }
        files += sa == ZELPLMFileResolved;
    }
    if (copied.size() != records.size() || wrong) {
        o.err << "rba-pdm: the migrated store in " << to->GetDatabaseName() << " does not match its source\n";
        return PdmFailed;
    }
    o.out << "migrated " << records.size() << " document" << (records.size() == 1 ? "" : "s") << " to "
          << to->GetDatabaseName() << ", " << files << " file" << (files == 1 ? "" : "s") << " checked";
    if (unresolved)
        o.out << ", " << unresolved << " unresolved as in the source";
    o.out << "\n";
    return PdmOk;
}

std::vector<std::string> PdmTypeNames()
{
    std::vector<std::string> names;
    for (ZELPLMDocumentType t : ZELPLMAllDocumentTypes)
        names.push_back(ZELPLMDocumentTypeName(t));
    return names;
}

const char* PdmStateName(int state)
{
    // Every value other than the two named states reads as "none", so a new state needs its own
    // case here.
    switch (state) {
    case ZELPLMFileResolved: return "resolved";
    case ZELPLMFileUnresolved: return "unresolved";
    default: return "none";
    }
}

// Fails with the store's own error if it cannot be created. Create hands over a reference, which
// is released only after GetRoot has been read.
int PdmInit(const std::string& store, PdmOutput& o)
{
    ZELPLMDocumentStore* made = nullptr;
    std::string error;
    if (FAILED(ZELPLMDocumentStore::Create(store, Database(), &made, error))) {
        o.err << "rba-pdm: " << error << "\n";
        return PdmFailed;
    }
    o.out << "created an empty store in " << made->GetRoot() << "\n";
    made->Release();
    return PdmOk;
}

// Imports files and whole folders in one call to the store. An unknown type is a usage error,
// found before the store is opened, and one missing path stops the command before anything is
// imported.
int PdmImport(const std::string& store, const std::vector<std::string>& paths, const std::string& type, PdmOutput& o)
{
    // Stays empty when no type is given, and goes into every item that way.
    std::optional<ZELPLMDocumentType> forced;
    if (!type.empty()) {
        forced = ZELPLMDocumentTypeFromName(type);
        if (!forced) {
            o.err << "rba-pdm: unknown type \"" << OneLine(type) << "\"\n";
            return PdmUsage;
        }
    }
    StoreHandle s;
    if (!s.Open(store, o))
        return PdmFailed;
    std::vector<ZELPLMDocumentStore::ImportItem> items;
    std::vector<std::string> missing;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            for (const std::string& file : ZELPLMDocumentStore::CollectFiles(path))
                items.push_back({file, forced, ""});
        } else if (fs::exists(path, ec)) {
            items.push_back({path, forced, ""});
        } else {
            missing.push_back(path);
        }
    }
    // All the missing paths are named before giving up, so the user can correct them in one go.
    for (const std::string& m : missing)
        o.err << "rba-pdm: " << OneLine(m) << ": no such file or folder\n";
    if (!missing.empty())
        return PdmFailed;

    ZELPLMDocumentStore::ImportResult result;
    std::string error;
    ZELPLMStoreBackend::Progress progress;
    // Without a terminal the callback stays empty and no bar gets into a log.
    if (o.terminal)
        progress = [&o](std::size_t done, std::size_t total) {
            // A few hundred redraws at most, whatever the number of files.
            if (done == total || done % std::max<std::size_t>(1, total / 200) == 0)
                DrawBar(o, done, total);
            return true;
        };
    const HRESULT rc = s->Import(items, "rba-pdm import", result, progress, error);
    // Ends the line that the bar leaves open, so that the messages below start on their own.
    if (o.terminal && !items.empty())
        o.err << "\n";
    for (const std::string& skipped : result.skipped)
        o.err << "rba-pdm: skipped " << OneLine(skipped) << "\n";
    if (FAILED(rc)) {
        o.err << "rba-pdm: " << error << "; nothing was imported\n";
        return PdmFailed;
    }
    o.out << "imported " << result.ids.size() << " document" << (result.ids.size() == 1 ? "" : "s");
    // front and back need at least one id; an import that skipped everything has none.
    if (!result.ids.empty())
        o.out << " (" << result.ids.front() << " ... " << result.ids.back() << ")";
    o.out << ", skipped " << result.skipped.size() << "\n";
    return PdmOk;
}

int PdmList(const std::string& store, const PdmListOptions& options, PdmOutput& o)
{
    ZELPLMDocumentQuery query;
    if (!options.type.empty()) {
        query.type = ZELPLMDocumentTypeFromName(options.type);
        if (!query.type) {
            o.err << "rba-pdm: unknown type \"" << OneLine(options.type) << "\"\n";
            return PdmUsage;
        }
    }
    // The state is no part of the query: it is worked out per record by ResolveFile, so this
    // filter is applied in the loop below.
    if (!options.state.empty() && options.state != "resolved" && options.state != "unresolved" && options.state != "none") {
        o.err << "rba-pdm: unknown state \"" << OneLine(options.state) << "\" (resolved, unresolved, none)\n";
        return PdmUsage;
    }
    query.nameContains = options.name;
    StoreHandle s;
    if (!s.Open(store, o))
        return PdmFailed;
    std::vector<ZELPLMDocumentRecord> records;
    std::string error;
    if (FAILED(s->ListDocuments(query, records, error))) {
        o.err << "rba-pdm: " << error << "\n";
        return PdmFailed;
    }
    QJsonArray array;
    for (const auto& r : records) {
        std::string full;
        const int state = s->ResolveFile(r, full);
        if (!options.state.empty() && options.state != PdmStateName(state))
            continue;
        if (options.json) {
            array.append(ToJson(r, state, full));
            continue;
        }
        char id[32];
        // Right-aligned to six places, so 42 gets four spaces in front. A longer id is not cut, it
        // only shifts its line.
        std::snprintf(id, sizeof id, "%6lld", static_cast<long long>(r.id));
        o.out << id << "  " << ZELPLMDocumentTypeName(r.type) << "  " << PdmStateName(state) << "  "
              << OneLine(r.name) << (r.file.empty() ? "" : "  " + OneLine(r.file)) << "\n";
    }
    // Written once after the loop, so that a list without matches is still valid JSON, an empty
    // array.
    if (options.json)
        WriteJson(o.out, array);
    return PdmOk;
}

int PdmShow(const std::string& store, std::int64_t id, bool json, PdmOutput& o)
{
    StoreHandle s;
    if (!s.Open(store, o))
        return PdmFailed;
    ZELPLMDocumentRecord r;
    std::string error;
    const HRESULT rc = s->GetDocument(id, r, error);
    // Compared with S_OK and not tested with FAILED: S_FALSE, for a document that does not exist,
    // is a success code and would otherwise print an empty record.
    if (rc != S_OK)
        return DocumentFailure(rc, id, error, o);
    std::string full;
    const int state = s->ResolveFile(r, full);
    if (json) {
        WriteJson(o.out, ToJson(r, state, full));
        return PdmOk;
    }
    o.out << "id:        " << r.id << "\n"
          << "name:      " << OneLine(r.name) << "\n"
          << "type:      " << ZELPLMDocumentTypeName(r.type) << "\n"
          << "file:      " << (r.file.empty() ? "(none)" : OneLine(r.file)) << "\n"
          << "state:     " << PdmStateName(state) << "\n";
    if (!full.empty())
        o.out << "path:      " << OneLine(full) << "\n";
    o.out << "created:   " << Time(r.created) << "\n"
          << "modified:  " << Time(r.modified) << "\n";
    return PdmOk;
}

int PdmRemove(const std::string& store, std::int64_t id, PdmOutput& o)
{
    StoreHandle s;
    if (!s.Open(store, o))
        return PdmFailed;
    std::string error;
    const HRESULT rc = s->RemoveDocument(id, error);
    if (rc != S_OK)
        return DocumentFailure(rc, id, error, o);
    o.out << "removed document " << id << "\n";
    return PdmOk;
}

// Reports unresolved documents, files the store does not know and the state of the database. A
// damaged database gives PdmFailed and outranks the rest; otherwise a finding of either other kind
// gives PdmProblems. The result is the same with and without JSON.
int PdmCheck(const std::string& store, bool json, PdmOutput& o)
{
    StoreHandle s;
    if (!s.Open(store, o))
        return PdmFailed;
    ZELPLMDocumentStore::CheckReport report;
    std::string error;
    if (FAILED(s->Check(report, error))) {
        o.err << "rba-pdm: " << error << "\n";
        return PdmFailed;
    }
    const bool sound = report.integrity == "ok";
    if (json) {
        QJsonObject obj;
        obj["integrity"] = QString::fromStdString(report.integrity);
        QJsonArray unresolved, stray;
        // The report has already sorted these out as unresolved, so the state is given as a
        // constant, and the empty path keeps "path" out of the object.
        for (const auto& r : report.unresolved)
            unresolved.append(ToJson(r, ZELPLMFileUnresolved, ""));
        for (const auto& f : report.filesNotInStore)
            stray.append(QString::fromStdString(f));
        obj["unresolved"] = unresolved;
        obj["filesNotInStore"] = stray;
        WriteJson(o.out, obj);
    } else {
        for (const auto& r : report.unresolved)
            o.out << "unresolved: " << r.id << "  " << OneLine(r.name) << "  " << OneLine(r.file) << "\n";
        for (const auto& f : report.filesNotInStore)
            o.out << "not in the store: " << OneLine(f) << "\n";
        if (!sound)
            o.out << "database: " << OneLine(report.integrity) << "\n";
        o.out << report.unresolved.size() << " unresolved, " << report.filesNotInStore.size()
              << " files not in the store, database " << (sound ? "sound" : "damaged") << "\n";
    }
    if (!sound)
        return PdmFailed;
    return report.unresolved.empty() && report.filesNotInStore.empty() ? PdmOk : PdmProblems;
}

int PdmRelink(const std::string& store, std::int64_t id, const std::string& path, PdmOutput& o)
{
    StoreHandle s;
    if (!s.Open(store, o))
        return PdmFailed;
    std::string error;
    const HRESULT rc = s->RelinkDocument(id, path, error);
    if (rc != S_OK)
        return DocumentFailure(rc, id, error, o);
    o.out << "document " << id << " now points at " << OneLine(path) << "\n";
    return PdmOk;
}

// Looks for the files of all unresolved documents in one folder, by file name alone: a record for
// old/gear.dat is pointed at any gear.dat found there, whatever its subfolder or content.
int PdmRelinkSearch(const std::string& store, const std::string& folder, PdmOutput& o)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        o.err << "rba-pdm: " << OneLine(folder) << ": not a folder\n";
        return PdmFailed;
    }
    StoreHandle s;
    if (!s.Open(store, o))
        return PdmFailed;
    ZELPLMDocumentStore::CheckReport report;
    std::string error;
    if (FAILED(s->Check(report, error))) {
        o.err << "rba-pdm: " << error << "\n";
        return PdmFailed;
    }
    std::map<std::string, std::string> byName;
    // emplace does not replace an existing key, so a later file of the same name is ignored.
    for (const std::string& f : ZELPLMDocumentStore::CollectFiles(folder))
        byName.emplace(fs::path(f).filename().string(), f); // the first in name order wins
    std::size_t relinked = 0, left = 0;
    for (const auto& r : report.unresolved) {
        const auto it = byName.find(fs::path(r.file).filename().string());
        // A document without a match, or whose relinking fails, is counted and the loop goes on
        // with the next.
        if (it == byName.end() || FAILED(s->RelinkDocument(r.id, it->second, error))) {
            ++left;
            continue;
        }
        o.out << "document " << r.id << " now points at " << OneLine(it->second) << "\n";
        ++relinked;
    }
    o.out << "relinked " << relinked << ", still unresolved " << left << "\n";
    // A store that had nothing unresolved also ends here with 0 left, and so with PdmOk.
    return left == 0 ? PdmOk : PdmProblems;
}
