/*
 * Keeps settings in a map in memory and writes each change through to one SQLite table. Opening
 * loads the whole table into the map, and from then on getters read only the map while setters
 * update it and then run one prepared upsert. A file proven broken is renamed and replaced by a
 * fresh store; one that cannot be written is read if possible and closed again. A null _database
 * therefore marks a store whose changes stay in memory.
 */
#include "engine/io/UserDefault.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <filesystem>
#include <memory>
#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Another process may hold the write lock for a moment; wait for it.
constexpr int kBusyTimeoutMs = 10000;

// SQLite forms the names of its companion files by adding these to the database path.
const char* const kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

std::unique_ptr<UserDefault>& sharedInstance() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// Only these prove the file itself bad; any other failure (no free file
// descriptor, a side file that cannot be opened, a read-only folder, a full
// disk) may pass, so the file is left alone.
bool isBrokenFileCode(int code) {
    // The low byte of an extended result code is its primary code, so the detailed variants of
    // these two errors match as well.
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// The path as an SQLite file URI, with every byte that could be taken as URI
// syntax escaped.
std::string immutableUriOf(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        // The loop variable is unsigned because isalnum() is undefined for negative values. A
        // space (0x20) becomes %20 and a question mark (0x3F) becomes %3F, so only the appended
        // one starts the query part.
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

std::string bytesOf(sqlite3_stmt* statement, int column) {
    // The blob is fetched before its length, the order SQLite asks for. The bytes are copied
    // because the pointer lasts only until the statement moves on.
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    // SQLite returns a null pointer for NULL and for a zero-length blob; both become an empty
    // string.
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

bool parseWholeInt(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto result = std::from_chars(begin, end, out);
    // The whole text must be used up: "12" passes, while "12x", an empty text and a number beyond
    // int fail.
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

bool fileExists(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(path, error));
}

// A write-ahead log that may hold commits not yet in the main file.
bool mayHoldCommits(const std::string& walPath) {
    std::error_code error;
    const auto size = fs::file_size(walPath, error);
    // A log whose size cannot be read is treated as holding commits, the cautious answer for
    // readOnly().
    return fileExists(walPath) && (error || size > 0);
}

} // namespace

UserDefault* UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& instance = sharedInstance();
    // The store is opened on first use, and again on the first call after destroyInstance().
    if (!instance) {
        instance =
            std::make_unique<UserDefault>(FileUtils::getInstance()->getWritablePath() + kStoreFileName);
    }
    return instance.get();
}

void UserDefault::destroyInstance() {
    // Closes the database through the destructor; pointers from earlier getInstance() calls are
    // invalid afterwards.
    sharedInstance().reset();
}

UserDefault::UserDefault(const std::string& storePath) : _storePath(storePath) {
    open();
}

UserDefault::~UserDefault() {
    close();
}

// Tries a normal open, then a fresh store if the old file is broken, then reading only, and at
// last an empty map. Each fallback leaves the object usable and logs what was lost.
void UserDefault::open() {
    // Must be asked before tryOpen(), which creates a missing file.
    const bool existed = fileExists(_storePath);
    std::string fault;
    OpenResult result = tryOpen(fault);
    if (result == OpenResult::Broken && existed) {
        // The connection is closed before the rename, so SQLite no longer holds the file or its
        // side files.
        close();
        std::string movedTo;
        if (!moveStoreAside(movedTo, fault)) {
            // Loading may have failed halfway, so the entries read so far are dropped.
            _entries.clear();
            logError("save store %s is broken and cannot be moved aside (%s); values are kept in memory only",
                     _storePath.c_str(), fault.c_str());
            return;
        }
        logWarning("save store %s is unreadable (%s); moved it to %s and started a fresh store",
                   _storePath.c_str(), fault.c_str(), movedTo.c_str());
        result = tryOpen(fault);
    }
    if (result == OpenResult::Opened) {
        return;
    }
    // Closing also clears the handle that readOnly() is about to reuse, and leaves _database null
    // for store() to see.
    close();
    // A broken file is not tried here; only one that is unavailable for writing may still hold
    // readable values.
    if (result == OpenResult::Unavailable && readOnly()) {
        logError("save store %s cannot be written (%s); its values were read, changes last for this run only",
                 _storePath.c_str(), fault.c_str());
        return;
    }
    _entries.clear();
    logError("save store %s cannot be opened (%s); values are kept in memory only", _storePath.c_str(),
             fault.c_str());
}

UserDefault::OpenResult UserDefault::failure(int code, std::string& fault) const {
    // The connection's message is more detailed than the general text for the code, which serves
    // when no connection exists.
    fault = _database ? sqlite3_errmsg(_database) : sqlite3_errstr(code);
    return isBrokenFileCode(code) ? OpenResult::Broken : OpenResult::Unavailable;
}

// On failure the handle may still be set, since SQLite usually hands one out even when opening
// fails. The caller must call close().
UserDefault::OpenResult UserDefault::tryOpen(std::string& fault) {
    const int code =
        sqlite3_open_v2(_storePath.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        return failure(code, fault);
    }
    sqlite3_busy_timeout(_database, kBusyTimeoutMs);
    // A file without write permission opens read-only without a word.
    if (sqlite3_db_readonly(_database, "main") == 1) {
        fault = "the file is read-only";
        return OpenResult::Unavailable;
    }
    // Writing is prepared first, so the table exists by the time loadEntries() selects from it.
    const OpenResult prepared = prepareWriting(fault);
    if (prepared != OpenResult::Opened) {
        return prepared;
    }
    const int loaded = loadEntries(fault);
    if (loaded != SQLITE_OK) {
        return isBrokenFileCode(loaded) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    return OpenResult::Opened;
}

// Sets the journal mode, creates the table if needed and compiles the upsert that store() reuses.
// Opened means that _upsert is ready.
UserDefault::OpenResult UserDefault::prepareWriting(std::string& fault) {
    // WAL with full sync: a commit is one synced append that has reached the
    // disk when it returns, and a half-written one is ignored on the next
    // open. Switching a new file to WAL fails at once (the busy timeout does
    // not cover it) when another process opens it at the same moment; that
    // run then stays on the rollback journal, where EXTRA also syncs the
    // folder after the journal is deleted, so the commit is as durable.
    int code = sqlite3_exec(_database, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) {
        return failure(code, fault);
    }
    const char* const setup[] = {"PRAGMA synchronous = EXTRA",
                                 "CREATE TABLE IF NOT EXISTS user_default ("
                                 "  key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"};
    for (const char* statement : setup) {
        code = sqlite3_exec(_database, statement, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return failure(code, fault);
        }
    }
    code = sqlite3_prepare_v2(_database,
                              "INSERT OR REPLACE INTO user_default (key, kind, value) VALUES (?, ?, ?)", -1,
                              &_upsert, nullptr);
    if (code != SQLITE_OK) {
        // The message is taken before hasForeignTable() runs, because its own queries would
        // replace the connection's last error.
        const OpenResult result = failure(code, fault);
        // CREATE TABLE IF NOT EXISTS accepts any table of that name, so differing columns first
        // show up when the upsert is compiled.
        if (hasForeignTable()) {
            fault = "its user_default table has other columns";
            return OpenResult::Broken;
        }
        return result;
    }
    return OpenResult::Opened;
}

// True only when the table was listed completely and lacks at least one of the three needed
// columns. Extra columns do not count against it: key, kind, value and a fourth give ours = 3 and
// so false.
bool UserDefault::hasForeignTable() const {
    sqlite3_stmt* columns = nullptr;
    int found = 0;
    int ours = 0;
    if (sqlite3_prepare_v2(_database, "SELECT name FROM pragma_table_info('user_default')", -1, &columns,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(columns) == SQLITE_ROW) {
            const std::string name = bytesOf(columns, 0);
            ++found;
            ours += name == "key" || name == "kind" || name == "value" ? 1 : 0;
        }
    }
    // sqlite3_finalize repeats the error of the last step, so a listing that was cut short proves
    // nothing and gives false.
    const bool completed = sqlite3_finalize(columns) == SQLITE_OK;
    return completed && found > 0 && ours < 3;
}

bool UserDefault::readOnly() {
    // As it is first; a store in WAL mode whose folder cannot hold the side
    // files reads only as immutable, which sees every commit only when no
    // write-ahead log holds any.
    for (const bool immutable : {false, true}) {
        if (immutable && mayHoldCommits(_storePath + "-wal")) {
            break;
        }
        std::string fault;
        const bool loaded = openForReading(immutable) && loadEntries(fault) == SQLITE_OK;
        // Closed after a success too: the values stay in _entries, and without a connection later
        // changes remain in memory.
        close();
        if (loaded) {
            return true;
        }
    }
    return false;
}

bool UserDefault::openForReading(bool immutable) {
    const std::string name = immutable ? immutableUriOf(_storePath) : _storePath;
    // SQLITE_OPEN_URI makes SQLite parse the "file:" name and its immutable parameter; the plain
    // path is opened without that flag.
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    if (sqlite3_open_v2(name.c_str(), &_database, flags, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(_database, kBusyTimeoutMs);
    return true;
}

// Replaces the map with the table's rows after an integrity check. It returns SQLITE_OK or the
// failing code, which tryOpen() uses to tell a broken file from an unavailable one.
int UserDefault::loadEntries(std::string& fault) {
    _entries.clear();
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(_database, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        // quick_check gives a single row "ok" for a sound database and otherwise describes the
        // damage, so the first row is enough to decide.
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const std::string verdict = bytesOf(check, 0);
            code = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            fault = verdict;
        }
    }
    sqlite3_finalize(check);
    if (code != SQLITE_OK) {
        if (fault.empty()) {
            fault = sqlite3_errmsg(_database);
        }
        return code;
    }

    if (!hasTable()) {
        return SQLITE_OK; // an empty database read read-only
    }
    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(_database, "SELECT key, kind, value FROM user_default", -1, &select, nullptr);
    // The code is set back to SQLITE_OK after each row to keep the loop going. It ends with
    // SQLITE_DONE after the last row or with an error, and the return below turns SQLITE_DONE into
    // success.
    while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
        code = SQLITE_OK;
        _entries[bytesOf(select, 0)] = entryOf(select);
    }
    if (code != SQLITE_DONE) {
        fault = sqlite3_errmsg(_database);
    }
    sqlite3_finalize(select);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

UserDefault::Entry UserDefault::entryOf(sqlite3_stmt* row) {
    Entry entry;
    const int kind = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    // The stored type outranks the kind column: text "12" in a row marked Integer is loaded as a
    // string, which getIntegerForKey() can still parse to 12.
    if (kind == static_cast<int>(Kind::String) || storage == SQLITE_BLOB || storage == SQLITE_TEXT) {
        entry.kind = Kind::String;
        entry.text = bytesOf(row, 2);
    } else {
        // A kind with no known meaning is read as an integer, and a NULL value as 0.
        entry.kind = kind == static_cast<int>(Kind::Bool) ? Kind::Bool : Kind::Integer;
        entry.number = sqlite3_column_int64(row, 2);
    }
    return entry;
}

void UserDefault::close() {
    // The statement goes first, because sqlite3_close refuses to close a connection with
    // unfinalized statements. Both calls accept null, so close() may be repeated.
    sqlite3_finalize(_upsert);
    _upsert = nullptr;
    sqlite3_close(_database);
    _database = nullptr;
}

bool UserDefault::hasTable() const {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(_database,
                       "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'user_default'", -1,
                       &query, nullptr);
    // If the query could not be compiled it is null and the answer is false.
    const bool found = query && sqlite3_step(query) == SQLITE_ROW;
    sqlite3_finalize(query);
    return found;
}

bool UserDefault::moveStoreAside(std::string& movedTo, std::string& fault) const {
    std::string target = _storePath + ".broken";
    // Looks for a free name so that earlier broken stores are kept: .broken, then .broken-1, then
    // .broken-2.
    for (int attempt = 1; fileExists(target); ++attempt) {
        target = _storePath + ".broken-" + std::to_string(attempt);
    }
    std::error_code error;
    fs::rename(_storePath, target, error);
    if (error) {
        // The reason is added to the fault that made the store broken, so the log line shows both.
        fault += "; " + error.message();
        return false;
    }
    // A journal left next to the broken file must not be replayed into the new one.
    for (const char* suffix : kSideFileSuffixes) {
        if (fileExists(_storePath + suffix)) {
            // Side files keep their suffix after the new name, so SQLite can still match them to
            // the moved database.
            fs::rename(_storePath + suffix, target + suffix, error);
        }
    }
    movedTo = target;
    return true;
}

// The pointer refers into the map and is good only while that entry stays there; null means the
// key is absent.
const UserDefault::Entry* UserDefault::find(const std::string& key) const {
    const auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Entry* entry = find(key);
    if (!entry) {
        return defaultValue;
    }
    switch (entry->kind) {
    case Kind::Integer:
        // Stored numbers have 64 bits, so one outside int gives the default instead of a cut-off
        // value.
        return entry->number >= INT_MIN && entry->number <= INT_MAX ? static_cast<int>(entry->number)
                                                                    : defaultValue;
    case Kind::Bool:
        return entry->number != 0 ? 1 : 0;
    case Kind::String: {
        int number = 0;
        return parseWholeInt(entry->text, number) ? number : defaultValue;
    }
    }
    return defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Entry* entry = find(key);
    if (!entry) {
        return defaultValue;
    }
    if (entry->kind != Kind::String) {
        return entry->number != 0;
    }
    // Only these exact spellings are understood; any other text, such as "yes", gives the default.
    if (entry->text == "true" || entry->text == "1") {
        return true;
    }
    if (entry->text == "false" || entry->text == "0") {
        return false;
    }
    return defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Entry* entry = find(key);
    if (!entry) {
        return defaultValue;
    }
    switch (entry->kind) {
    case Kind::String:
        return entry->text;
    case Kind::Bool:
        return entry->number != 0 ? "true" : "false";
    case Kind::Integer:
        return std::to_string(entry->number);
    }
    return defaultValue;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    return store(key, Entry{Kind::Integer, value, {}});
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    // Booleans are stored as 0 or 1 in the number field, which the getters compare with zero.
    return store(key, Entry{Kind::Bool, value ? 1 : 0, {}});
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    return store(key, Entry{Kind::String, 0, value});
}

bool UserDefault::store(const std::string& key, const Entry& entry) {
    // The map is updated first, so getters return the new value even when the write below fails.
    // The return value tells only whether it reached the database.
    _entries[key] = entry;
    if (!_database) {
        return false;
    }
    // A statement must be reset before new values can be bound to it.
    sqlite3_reset(_upsert);
    // Binding the key as a blob keeps all its bytes, embedded zeros included, and matches the BLOB
    // key column. SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_blob(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(entry.kind));
    if (entry.kind == Kind::String) {
        sqlite3_bind_blob(_upsert, 3, entry.text.data(), static_cast<int>(entry.text.size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(_upsert, 3, entry.number);
    }
    // Outside an explicit transaction this one step also commits, so SQLITE_DONE means the row is
    // stored.
    const int code = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    // Resetting keeps the bindings, so they are cleared separately to release the copied key and
    // text.
    sqlite3_clear_bindings(_upsert);
    if (code != SQLITE_DONE) {
        logError("save store %s: cannot store a value (%s)", _storePath.c_str(), sqlite3_errmsg(_database));
        return false;
    }
    return true;
}

} // namespace engine
