#include "engine/io/UserDefault.h"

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

const char* const kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

std::unique_ptr<UserDefault>& sharedInstance() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

bool isBrokenFileCode(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_ERROR: // a file of another shape: the table cannot be used
        return true;
    default:
        return false;
    }
}

std::string bytesOf(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

bool parseWholeInt(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto result = std::from_chars(begin, end, out);
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

UserDefault* UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& instance = sharedInstance();
    if (!instance) {
        instance =
            std::make_unique<UserDefault>(FileUtils::getInstance()->getWritablePath() + kStoreFileName);
    }
    return instance.get();
}

void UserDefault::destroyInstance() {
    sharedInstance().reset();
}

UserDefault::UserDefault(const std::string& storePath) : _storePath(storePath) {
    open();
}

UserDefault::~UserDefault() {
    close();
}

void UserDefault::open() {
    const bool existed = fileExists(_storePath);
    std::string fault;
    OpenResult result = tryOpen(fault);
    if (result == OpenResult::Broken && existed) {
        close();
        std::string movedTo;
        if (moveStoreAside(movedTo)) {
            logWarning("save store %s is unreadable (%s); moved it to %s and started a fresh store",
                       _storePath.c_str(), fault.c_str(), movedTo.c_str());
            result = tryOpen(fault);
        }
    }
    if (result != OpenResult::Opened) {
        close();
        _entries.clear();
        logError("save store %s cannot be opened (%s); values are kept in memory only", _storePath.c_str(),
                 fault.c_str());
    }
}

UserDefault::OpenResult UserDefault::tryOpen(std::string& fault) {
    const auto failed = [&](int code) {
        fault = _database ? sqlite3_errmsg(_database) : sqlite3_errstr(code);
        return isBrokenFileCode(code) ? OpenResult::Broken : OpenResult::Unavailable;
    };
    int code =
        sqlite3_open_v2(_storePath.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        return failed(code);
    }
    sqlite3_busy_timeout(_database, kBusyTimeoutMs);
    // WAL with full sync: a commit is one synced append that has reached the
    // disk when it returns, and a half-written one is ignored on the next
    // open. Switching a new file to WAL fails at once (the busy timeout does
    // not cover it) when another process opens it at the same moment; that
    // run then stays on the rollback journal, where EXTRA also syncs the
    // folder after the journal is deleted, so the commit is as durable.
    code = sqlite3_exec(_database, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) {
        return failed(code);
    }
    const char* const setup[] = {"PRAGMA synchronous = EXTRA",
                                 "CREATE TABLE IF NOT EXISTS user_default ("
                                 "  key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"};
    for (const char* statement : setup) {
        code = sqlite3_exec(_database, statement, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return failed(code);
        }
    }
    code = sqlite3_prepare_v2(_database,
                              "INSERT OR REPLACE INTO user_default (key, kind, value) VALUES (?, ?, ?)", -1,
                              &_upsert, nullptr);
    if (code != SQLITE_OK) {
        return failed(code);
    }
    code = loadEntries(fault);
    if (code != SQLITE_OK) {
        return isBrokenFileCode(code) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    return OpenResult::Opened;
}

int UserDefault::loadEntries(std::string& fault) {
    _entries.clear();
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(_database, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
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

    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(_database, "SELECT key, kind, value FROM user_default", -1, &select, nullptr);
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
    if (kind == static_cast<int>(Kind::String) || storage == SQLITE_BLOB || storage == SQLITE_TEXT) {
        entry.kind = Kind::String;
        entry.text = bytesOf(row, 2);
    } else {
        entry.kind = kind == static_cast<int>(Kind::Bool) ? Kind::Bool : Kind::Integer;
        entry.number = sqlite3_column_int64(row, 2);
    }
    return entry;
}

void UserDefault::close() {
    sqlite3_finalize(_upsert);
    _upsert = nullptr;
    sqlite3_close(_database);
    _database = nullptr;
}

bool UserDefault::moveStoreAside(std::string& movedTo) const {
    std::string target = _storePath + ".broken";
    for (int attempt = 1; fileExists(target); ++attempt) {
        target = _storePath + ".broken-" + std::to_string(attempt);
    }
    std::error_code error;
    fs::rename(_storePath, target, error);
    if (error) {
        logError("cannot move the unreadable save store %s aside: %s", _storePath.c_str(),
                 error.message().c_str());
        return false;
    }
    // A journal left next to the broken file must not be replayed into the new one.
    for (const char* suffix : kSideFileSuffixes) {
        if (fileExists(_storePath + suffix)) {
            fs::rename(_storePath + suffix, target + suffix, error);
        }
    }
    movedTo = target;
    return true;
}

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
    return store(key, Entry{Kind::Bool, value ? 1 : 0, {}});
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    return store(key, Entry{Kind::String, 0, value});
}

bool UserDefault::store(const std::string& key, const Entry& entry) {
    _entries[key] = entry;
    if (!_database) {
        return false;
    }
    sqlite3_reset(_upsert);
    sqlite3_bind_blob(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(entry.kind));
    if (entry.kind == Kind::String) {
        sqlite3_bind_blob(_upsert, 3, entry.text.data(), static_cast<int>(entry.text.size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(_upsert, 3, entry.number);
    }
    const int code = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (code != SQLITE_DONE) {
        logError("save store %s: cannot store a value (%s)", _storePath.c_str(), sqlite3_errmsg(_database));
        return false;
    }
    return true;
}

} // namespace engine
