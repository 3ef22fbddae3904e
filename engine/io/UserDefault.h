#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save store: a key-value table in an SQLite file. Every set is its own
// committed, synced transaction, so a value is on disk when the call returns;
// reads come from a copy kept in memory. Keys and values are stored as raw
// bytes through bound parameters.
//
// Reading a key stored with another type converts it:
//   integer from bool: 0/1; from string: a whole decimal number in range,
//     else the default.
//   bool from integer: != 0; from string: "true"/"1" or "false"/"0", else the
//     default.
//   string from integer: decimal text; from bool: "true"/"false".
class UserDefault {
public:
    static constexpr const char* kStoreFileName = "UserDefault.sqlite";

    // The store in FileUtils' writable path, opened on first use.
    static UserDefault* getInstance();
    // Closes the shared store; the next getInstance() opens the one in the
    // writable path of that moment.
    static void destroyInstance();

    // Opens (or creates) the store file. A file proven broken (not a
    // database, corrupt, or a table of another shape) is moved aside with one
    // log line and a fresh store is started. Any other failure leaves the
    // file as it is: its values are read read-only where they can be, sets
    // then last for this run only, and one error line says so.
    explicit UserDefault(const std::string& storePath);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    // True when the value is durably stored. On failure (one log line) the
    // value is still kept for the rest of this run.
    bool setIntegerForKey(const std::string& key, int value);
    bool setBoolForKey(const std::string& key, bool value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Every set is already durable; kept for callers that flush after writing.
    void flush() {}

    const std::string& storePath() const { return _storePath; }
    // False when sets cannot reach the file: values then live in memory only.
    bool isDurable() const { return _database != nullptr; }

private:
    enum class Kind { Integer = 0, Bool = 1, String = 2 };
    struct Entry {
        Kind kind = Kind::Integer;
        int64_t number = 0;
        std::string text;
    };
    enum class OpenResult { Opened, Broken, Unavailable };

    void open();
    OpenResult tryOpen(std::string& fault);
    OpenResult prepareWriting(std::string& fault);
    OpenResult failure(int code, std::string& fault) const;
    bool readOnly();
    bool openForReading(bool immutable);
    int loadEntries(std::string& fault);
    bool hasForeignTable() const;
    bool hasTable() const;
    static Entry entryOf(sqlite3_stmt* row);
    void close();
    bool moveStoreAside(std::string& movedTo, std::string& fault) const;
    bool store(const std::string& key, const Entry& entry);
    const Entry* find(const std::string& key) const;

    std::string _storePath;
    sqlite3* _database = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace engine
