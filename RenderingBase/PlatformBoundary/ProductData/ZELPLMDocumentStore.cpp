/*
 * Manages a folder of documents whose records live in a database, either a SQLite file in that
 * folder or a PostgreSQL server, while the files stay under the root. Creating and opening meet in
 * OpenWith, which fixes the canonical root that later path tests compare against. Import and
 * relink record a file already under the root in place and copy others into files/ before the
 * database is written, removing those copies if the write fails. ResolveFile turns a recorded path
 * into a full one and refuses one that leads out of the root.
 */
#include "ZELPLMDocumentStore.h"

#include "QRNSysTrace.h"
#include "ZELFileServices.h"
#include "ZELPLMPostgresBackend.h"
#include "ZELPLMSqliteBackend.h"
#include "ZELRbaConfiguration.h"
#include "ZELPLMStoreDocument.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Takes what follows the last dot of the last path part: "files/wood.tar.gz" gives "gz". A dot in
// first place does not start an extension, so ".hidden" gives an empty text, as does a name
// without a dot.
std::string ExtensionOfName(const std::string& fileName)
{
    const std::size_t slash = fileName.rfind('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return base.substr(dot + 1);
}

// Follows the same dot rule as ExtensionOfName, so the two split a name at one place:
// "wood.tar.gz" gives "wood.tar", while ".hidden" comes back whole.
std::string StemOfName(const std::string& fileName)
{
    const std::size_t slash = fileName.rfind('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return base;
    return base.substr(0, dot);
}

// Copies `from` to `to` through a hidden partial file in the same folder, so that a copy
// cut short never leaves a file under the final name. The final name is claimed with a
// hard link, which fails when the name exists: two users importing a file of the same
// name into a shared folder at once never overwrite each other's copy (`taken` is set
// and the caller picks another name).
bool CopyWhole(const fs::path& from, const fs::path& to, bool& taken, std::string& error)
{
    // Together with the process id, the counter keeps the partial names of copies running at once
    // apart, between threads and between processes of one machine.
    static std::atomic<unsigned> counter{0};
    taken = false;
    std::error_code ec;
    const fs::path part = to.parent_path() / ("." + to.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                              std::to_string(++counter) + ".part");
    fs::remove(part, ec);
    if (!fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec)) {
        error = "copying \"" + from.string() + "\": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    fs::create_hard_link(part, to, ec);
    // Saved because removing the partial name overwrites `ec`. After a successful link that
    // removal leaves the finished file under its final name alone.
    const std::error_code linked = ec;
    fs::remove(part, ec);
    if (linked) {
        // Only a name clash sets `taken`; after another failure, such as a file system without
        // hard links, the caller gives up instead of trying more names.
        taken = linked == std::errc::file_exists;
        error = "copying \"" + from.string() + "\": " + linked.message();
        return false;
    }
    return true;
}

// The names in files/ that one import (or relink) has taken or found taken, and for
// each file name the first number not yet tried ("wood.png" -> 3: wood.png and
// wood-2.png are known taken), so that N files of one name cost N tries in all.
struct TakenNames
{
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, int> next;
};

// A free name in files/ for `fileName`, relative to the root, not among `taken`.
std::string FreeFileName(const std::string& root, const std::string& fileName, TakenNames& taken)
{
    const std::string stem = StemOfName(fileName);
    const std::string ext = ExtensionOfName(fileName);
    std::error_code ec;
    // A reference into the map, so the number reached outlasts the call. It is not advanced on
    // return: for "wood.png" the first call gives files/wood.png with n at 1; once the caller has
    // put that into `names`, the next call moves n to 2 and gives files/wood-2.png.
    int& n = taken.next.try_emplace(fileName, 1).first->second;
    for (;; ++n) {
        std::string candidate = stem;
        if (n > 1)
            candidate += "-" + std::to_string(n);
        if (!ext.empty())
            candidate += "." + ext;
        std::string rel = std::string(ZELPLMDocumentStore::FilesFolderName) + "/" + candidate;
        // The status is taken without following links, so a dangling link also counts as a used
        // name.
        if (!taken.names.count(rel) && !fs::exists(fs::symlink_status(fs::path(root) / rel, ec)))
            return rel;
    }
}

// The store's files/ folder (made when missing) is a folder of the store's own, never a
// link: copies made through a link would land wherever it leads (another member of a
// shared folder may have put one there) and their documents would never resolve.
bool FilesFolderReady(const std::string& root, std::string& error)
{
    const fs::path files = fs::path(root) / ZELPLMDocumentStore::FilesFolderName;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(files, ec)))
        fs::create_directories(files, ec);
    // Looked up again after the creation, whose own error is not examined: this status alone tells
    // whether a real folder is there now.
    const fs::file_status status = fs::symlink_status(files, ec);
    if (fs::is_symlink(status)) {
        error = "\"" + files.string() + "\" is a link that leads outside the store; nothing was copied";
        return false;
    }
    if (!fs::is_directory(status)) {
        error = "\"" + files.string() + "\" is not a folder; nothing was copied";
        return false;
    }
    return true;
}

// Copies `from` into files/ under the first free name for `fileName`, trying the next
// name while other users take them; the name relative to the root (now among `taken`),
// or empty with `error`.
std::string CopyUnderFreeName(const std::string& root, const fs::path& from, const std::string& fileName,
                              TakenNames& taken, std::string& error)
{
    constexpr int Attempts = 1000;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::string rel = FreeFileName(root, fileName, taken);
        // Recorded whether or not the copy succeeds; this is what moves FreeFileName on to the
        // next number, both for the next attempt and for the next item of the same name.
        taken.names.insert(rel);
        bool exists = false;
        if (CopyWhole(from, fs::path(root) / rel, exists, error))
            return rel;
        // Another name would not help against a failure that is not a clash, so CopyWhole's
        // message goes back to the caller.
        if (!exists)
            return {};
    }
    error = "copying \"" + from.string() + "\": no free name in the store for \"" + fileName + "\"";
    return {};
}

} // namespace

ZELPLMDocumentStore::ZELPLMDocumentStore(std::string root, std::unique_ptr<ZELPLMStoreBackend> backend)
    : _root(std::move(root)), _backend(std::move(backend))
{
}

ZELPLMDocumentStore::~ZELPLMDocumentStore() = default;

std::string ZELPLMDocumentStore::GetDatabasePath() const
{
    return (fs::path(_root) / DatabaseFileName).string();
}

std::string ZELPLMDocumentStore::GetDatabaseName() const
{
    // A server's connection text may carry a password, so it is masked before it can reach a
    // message or the screen.
    return _database.empty() ? GetDatabasePath() : ZELPLMPostgresBackend::MaskPassword(_database);
}

std::unique_ptr<ZELPLMStoreBackend> ZELPLMDocumentStore::MakeBackend(const std::string& database)
{
    // An empty text stands for the SQLite file in the store folder throughout this class; other
    // texts go to the PostgreSQL backend.
    if (database.empty())
        return std::make_unique<ZELPLMSqliteBackend>();
    return std::make_unique<ZELPLMPostgresBackend>();
}

std::string ZELPLMDocumentStore::ConfiguredDatabase()
{
    // The variable outranks the setting. The empty result at the end is valid too and selects the
    // SQLite file.
    if (const char* env = ZELGetEnv("ZELPLMDatabase"))
        return env;
    ZELString value;
    if (ZELRbaConfiguration::GetHierarchicalValue("ZELPLMSession", "Database", value) >= 0)
        return value.str();
    return {};
}

HRESULT ZELPLMDocumentStore::Create(const std::string& root, ZELPLMDocumentStore** store, std::string& error)
{
    return Create(root, std::string(), store, error);
}

HRESULT ZELPLMDocumentStore::Create(const std::string& root, const std::string& database, ZELPLMDocumentStore** store,
                                    std::string& error)
{
    if (store)
        *store = nullptr;
    if (root.empty()) {
        error = "no store folder named";
        return E_INVALIDARG;
    }
    std::error_code ec;
    // Guards the SQLite file only. With a server database the folder may already exist, and the
    // database is probed further down.
    if (database.empty() && fs::exists(fs::path(root) / DatabaseFileName, ec)) {
        error = "\"" + root + "\" already holds a document store";
        return E_FAIL;
    }
    fs::create_directories(root, ec);
    if (ec || !fs::is_directory(root, ec)) {
        error = "cannot make the folder \"" + root + "\"";
        return E_FAIL;
    }
    fs::create_directories(fs::path(root) / FilesFolderName, ec);
    if (!database.empty()) {
        // A server's database is made once too: one that opens as a store is refused.
        std::unique_ptr<ZELPLMStoreBackend> probe = MakeBackend(database);
        std::string ignored;
        // Opened without `create`, so the probe makes nothing. A failure counts as "no store yet"
        // whatever its reason; a server that cannot be reached is met again in OpenWith, which
        // reports it.
        if (SUCCEEDED(probe->Open(database, false, ignored))) {
            error = "\"" + ZELPLMPostgresBackend::MaskPassword(database) + "\" already holds a document store";
            return E_FAIL;
        }
    }
    return OpenWith(root, database, MakeBackend(database), true, store, error);
}

HRESULT ZELPLMDocumentStore::Open(const std::string& root, ZELPLMDocumentStore** store, std::string& error)
{
    return Open(root, std::string(), store, error);
}

HRESULT ZELPLMDocumentStore::Open(const std::string& root, const std::string& database, ZELPLMDocumentStore** store,
                                  std::string& error)
{
    return OpenWith(root, database, MakeBackend(database), false, store, error);
}

HRESULT ZELPLMDocumentStore::Open(const std::string& root, std::unique_ptr<ZELPLMStoreBackend> backend, bool create,
                                  ZELPLMDocumentStore** store, std::string& error)
{
    // With no database text, the given backend is opened on the path of the SQLite file in the
    // root, and GetDatabaseName reports that path.
    return OpenWith(root, std::string(), std::move(backend), create, store, error);
}

// Common end of the Create and Open variants. It takes the backend over, which is destroyed with
// it on failure; *store is then null, provided the arguments were accepted. On success the caller
// owns the reference that the new store starts with.
HRESULT ZELPLMDocumentStore::OpenWith(const std::string& root, const std::string& database,
                                      std::unique_ptr<ZELPLMStoreBackend> backend, bool create,
                                      ZELPLMDocumentStore** store, std::string& error)
{
    if (!store || !backend) {
        error = "no store or backend";
        return E_INVALIDARG;
    }
    *store = nullptr;
    std::error_code ec;
    // Links are resolved here because RelativeToRoot and ResolveFile compare canonical paths with
    // the root; with a root kept as typed, a file inside could look as if it were outside.
    const fs::path canonical = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonical, ec)) {
        error = "\"" + root + "\" is not a store folder";
        return E_FAIL;
    }
    std::string location = database;
    if (location.empty()) {
        const fs::path file = canonical / DatabaseFileName;
        // The link itself is examined, not its target, so a link in place of the database file
        // does not pass as a store.
        if (!create && !fs::is_regular_file(fs::symlink_status(file, ec))) {
            error = "\"" + root + "\" holds no document store (no " + DatabaseFileName + ")";
            return E_FAIL;
        }
        location = file.string();
    }
    if (FAILED(backend->Open(location, create, error)))
        return E_FAIL;
    *store = new ZELPLMDocumentStore(canonical.string(), std::move(backend));
    (*store)->_database = database;
    return S_OK;
}

// A test of the text alone, without the disk: it refuses empty and absolute paths, backslashes,
// embedded zeros, empty parts and "..". Links are not seen here, which is why ResolveFile also
// checks the canonical path.
bool ZELPLMDocumentStore::IsAcceptableRelativePath(const std::string& relative)
{
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos ||
        relative.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // `<=` lets the empty part after a trailing slash be seen. "a/b" gives "a" (0 to 1) and "b" (2
    // to 3), then start is 4 and the loop ends; "a/" gives "a", then an empty part at 2, and is
    // refused.
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view part(relative.data() + start, end - start);
        if (part == ".." || part.empty())
            return false;
        start = end + 1;
    }
    return true;
}

// Judges by where the file really is, after links: a link inside the store that leads out counts
// as outside. With the root /srv/store, /srv/store/files/a.png gives "files/a.png", while
// /srv/b.png gives "../b.png" and so no value. The path must exist, since canonical fails
// otherwise.
std::optional<std::string> ZELPLMDocumentStore::RelativeToRoot(const std::string& path) const
{
    std::error_code ec;
    const fs::path p = fs::canonical(path, ec);
    if (ec)
        return std::nullopt;
    const fs::path rel = p.lexically_relative(_root);
    if (rel.empty() || *rel.begin() == "..")
        return std::nullopt;
    const std::string text = rel.generic_string();
    if (text == "." || !IsAcceptableRelativePath(text))
        return std::nullopt;
    return text;
}

// Checks the recorded text first, then the place it leads to on disk, so that neither ".." nor a
// link can reach a file outside the root. `fullPath` stays empty unless the result is
// ZELPLMFileResolved.
int ZELPLMDocumentStore::ResolveFile(const ZELPLMDocumentRecord& record, std::string& fullPath) const
{
    fullPath.clear();
    if (record.file.empty())
        return ZELPLMFileNone;
    if (!IsAcceptableRelativePath(record.file)) {
        ZELHostTrace().Warning("document %lld: the recorded path \"%s\" leads outside the store; refused",
                               static_cast<long long>(record.id), record.file.c_str());
        return ZELPLMFileUnresolved;
    }
    const fs::path lexical = fs::path(_root) / record.file;
    std::error_code ec;
    const fs::path real = fs::canonical(lexical, ec);
    if (ec)
        return ZELPLMFileUnresolved;
    const fs::path rel = real.lexically_relative(_root);
    if (rel.empty() || *rel.begin() == "..") {
        ZELHostTrace().Warning("document %lld: \"%s\" is a link out of the store; refused",
                               static_cast<long long>(record.id), record.file.c_str());
        return ZELPLMFileUnresolved;
    }
    if (!fs::is_regular_file(real, ec))
        return ZELPLMFileUnresolved;
    // The canonical path served only for the checks; the caller gets the path as recorded, which
    // may pass through a link that stays within the store.
    fullPath = lexical.string();
    return ZELPLMFileResolved;
}

// Works in two steps: each item becomes a record, with its file copied if needed, then the records
// go to the backend in a single call. An unsuitable item is listed in `skipped` and the rest go
// on, but a failed copy or database write ends the whole import and removes the copies made so
// far.
HRESULT ZELPLMDocumentStore::Import(const std::vector<ImportItem>& items, const std::string& source,
                                    ImportResult& result, const ZELPLMStoreBackend::Progress& progress,
                                    std::string& error)
{
    // The progress callback may let the store go (its caller's last reference): the store
    // and its backend stay until the import is done.
    const ZELRef<ZELPLMDocumentStore> self(this);
    result = ImportResult();
    std::vector<ZELPLMDocumentRecord> records;
    std::vector<std::string> copied; // relative paths made by this import
    TakenNames taken;
    std::error_code ec;
    bool filesReady = false;

    // Only copies made by this import are listed, so files that were already under the root
    // survive a failed import.
    auto undoCopies = [&] {
        for (const std::string& rel : copied)
            fs::remove(fs::path(_root) / rel, ec);
    };

    for (const ImportItem& item : items) {
        const fs::path from(item.path);
        if (!fs::is_regular_file(from, ec)) {
            result.skipped.push_back(item.path + ": not a file");
            continue;
        }
        const std::string fileName = from.filename().string();
        const std::string ext = ExtensionOfName(fileName);
        const auto inside = RelativeToRoot(item.path);
        // The database and its journal files (-wal, -shm) are never documents.
        if (inside && inside->rfind(DatabaseFileName, 0) == 0) {
            result.skipped.push_back(item.path + ": the store's own database");
            continue;
        }
        // A type given with the item wins over the one its extension suggests.
        const auto type = item.type ? item.type : ZELPLMDocumentTypeFromExtension(ext);
        if (!type) {
            result.skipped.push_back(item.path + ": unknown kind of document (give its type)");
            continue;
        }
        ZELPLMDocumentRecord r;
        r.name = item.name.empty() ? StemOfName(fileName) : item.name;
        r.type = *type;
        r.extension = ext;
        if (inside) {
            r.file = *inside;
        } else {
            std::string copyError;
            // Tested once, at the first item from outside, so an import of files already in the
            // store neither needs nor makes the folder.
            if (!filesReady && !(filesReady = FilesFolderReady(_root, error))) {
                undoCopies();
                return E_FAIL;
            }
            const std::string rel2 = CopyUnderFreeName(_root, from, fileName, taken, copyError);
            if (rel2.empty()) {
                undoCopies();
                error = copyError;
                return E_FAIL;
            }
            copied.push_back(rel2);
            r.file = rel2;
        }
        records.push_back(std::move(r));
    }
    // With nothing to import, or every item skipped, this is still a success: the backend is not
    // called and `ids` stays empty.
    if (records.empty())
        return S_OK;
    if (FAILED(_backend->ImportDocuments(records, source, result.ids, progress, error))) {
        undoCopies();
        return E_FAIL;
    }
    return S_OK;
}

// Links are left out and linked folders are not entered, so the walk stays in the folder's own
// tree. A missing folder gives an empty list, and an error on the way ends the walk with what was
// found so far. Sorting makes the result independent of the disk's order.
std::vector<std::string> ZELPLMDocumentStore::CollectFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (it->is_symlink(sec))
            continue;
        if (it->is_regular_file(sec))
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

HRESULT ZELPLMDocumentStore::GetDocument(std::int64_t id, ZELPLMDocumentRecord& record, std::string& error)
{
    return _backend->GetDocument(id, record, error);
}

HRESULT ZELPLMDocumentStore::ListDocuments(const ZELPLMDocumentQuery& query, std::vector<ZELPLMDocumentRecord>& records,
                                           std::string& error)
{
    return _backend->ListDocuments(query, records, error);
}

// Removes the record first and the file after it, so a failing database never leaves a record
// whose file was deleted here. Once the record is gone the result is S_OK, even if the file has to
// stay.
HRESULT ZELPLMDocumentStore::RemoveDocument(std::int64_t id, std::string& error)
{
    ZELPLMDocumentRecord record;
    const HRESULT got = _backend->GetDocument(id, record, error);
    // Compared with S_OK and not tested with FAILED, so that other success codes also go back to
    // the caller before anything is changed.
    if (got != S_OK)
        return got;
    if (FAILED(_backend->RemoveDocument(id, error)))
        return E_FAIL;
    // Only files kept in files/ are candidates for deletion; one recorded in place elsewhere under
    // the root belongs to the user and stays.
    const std::string prefix = std::string(FilesFolderName) + "/";
    if (record.file.rfind(prefix, 0) != 0)
        return S_OK;
    std::string full;
    if (ResolveFile(record, full) != ZELPLMFileResolved)
        return S_OK;
    // Several records can name one file, for instance when a file already in the store is imported
    // twice. The list is read after the removal, so a match means that another document still
    // needs the file.
    std::vector<ZELPLMDocumentRecord> all;
    std::string listError;
    if (FAILED(_backend->ListDocuments({}, all, listError)))
        return S_OK; // keep the file when in doubt
    for (const auto& other : all)
        if (other.file == record.file)
            return S_OK;
    std::error_code ec;
    fs::remove(full, ec);
    return S_OK;
}

// Points an existing document at another file, copying it in when it lies outside the root. The
// file recorded before is not deleted here; if it lies in files/ and no record names it any more,
// Check lists it.
HRESULT ZELPLMDocumentStore::RelinkDocument(std::int64_t id, const std::string& path, std::string& error)
{
    ZELPLMDocumentRecord record;
    const HRESULT got = _backend->GetDocument(id, record, error);
    if (got != S_OK)
        return got;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "\"" + path + "\" is not a file";
        return E_FAIL;
    }
    std::string rel;
    bool madeCopy = false;
    if (auto inside = RelativeToRoot(path)) {
        rel = *inside;
    } else {
        if (!FilesFolderReady(_root, error))
            return E_FAIL;
        TakenNames taken;
        rel = CopyUnderFreeName(_root, path, fs::path(path).filename().string(), taken, error);
        if (rel.empty())
            return E_FAIL;
        madeCopy = true;
    }
    // The extension comes from the stored name, so record and file agree; the number added by a
    // clash does not matter, as "files/wood-2.png" still gives "png".
    if (FAILED(_backend->SetDocumentFile(id, rel, ExtensionOfName(rel), error))) {
        if (madeCopy)
            fs::remove(fs::path(_root) / rel, ec);
        return E_FAIL;
    }
    return S_OK;
}

// Compares database and disk in both directions and changes neither. Findings go into the report
// under S_OK; E_FAIL means that the backend could not carry out the check or list the documents.
HRESULT ZELPLMDocumentStore::Check(CheckReport& report, std::string& error)
{
    report = CheckReport();
    if (FAILED(_backend->CheckIntegrity(report.integrity, error)))
        return E_FAIL;
    std::vector<ZELPLMDocumentRecord> all;
    if (FAILED(_backend->ListDocuments({}, all, error)))
        return E_FAIL;
    std::set<std::string> recorded;
    for (auto& r : all) {
        std::string full;
        if (!r.file.empty())
            recorded.insert(r.file);
        // A document without a file gives ZELPLMFileNone and is not a finding.
        if (ResolveFile(r, full) == ZELPLMFileUnresolved)
            report.unresolved.push_back(r);
    }
    const fs::path files = fs::path(_root) / FilesFolderName;
    // Only files/ is searched, since other files under the root need not be documents. A partial
    // file left by an interrupted copy is listed as well, as no record names it.
    for (const std::string& f : CollectFiles(files.string())) {
        const std::string rel = fs::path(f).lexically_relative(_root).generic_string();
        if (!recorded.count(rel))
            report.filesNotInStore.push_back(rel);
    }
    return S_OK;
}

// Reads the record afresh, and passes a result other than S_OK on with *document null. On success
// the caller owns the new document's reference.
HRESULT ZELPLMDocumentStore::CreateDocument(std::int64_t id, ZELIPLMDmtDocument** document, std::string& error)
{
    if (!document)
        return E_INVALIDARG;
    *document = nullptr;
    ZELPLMDocumentRecord record;
    const HRESULT got = _backend->GetDocument(id, record, error);
    if (got != S_OK)
        return got;
    *document = CreateDocument(record);
    return S_OK;
}

// Wraps a record the caller already has, for instance from ListDocuments, without asking the
// database again; whether the document still exists is not checked.
ZELIPLMDmtDocument* ZELPLMDocumentStore::CreateDocument(const ZELPLMDocumentRecord& record)
{
    return new ZELPLMStoreDocument(this, record);
}
