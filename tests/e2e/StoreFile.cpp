/*
 * Copies the user_default table of a SQLite file into a map, over a read-only connection that is
 * closed on each way out.
 */
#include "StoreFile.h"

#include <sqlite3.h>

std::map<std::string, std::string> readStoreFile(const std::string& path, std::string& error) {
    std::map<std::string, std::string> rows;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is taken before the close; a failed open can
        // still leave a handle to release.
        error = "cannot open " + path + ": " + sqlite3_errmsg(database);
        sqlite3_close(database);
        return rows;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT key, kind, value FROM user_default", -1, &select, nullptr) !=
        SQLITE_OK) {
        error = "cannot read " + path + ": " + sqlite3_errmsg(database);
        sqlite3_close(database);
        return rows;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        // Sizes come from SQLite, so bytes after a NUL are kept; a null column becomes an empty
        // string.
        const auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        rows[std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)))] =
            std::to_string(sqlite3_column_int(select, 1)) + ":" +
            std::string(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
    }
    // Rows read before the stop are still returned.
    if (step != SQLITE_DONE) {
        error = "reading " + path + " stopped: " + sqlite3_errmsg(database);
    }
    sqlite3_finalize(select);
    sqlite3_close(database);
    return rows;
}
