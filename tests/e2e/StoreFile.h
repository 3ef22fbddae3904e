#pragma once

#include <map>
#include <string>

// The game's save store as it lies on disk, read with SQLite beside the game
// (which may be stopped or gone): every row as key -> "kind:value".
// Empty with `error` set when the file cannot be read.
std::map<std::string, std::string> readStoreFile(const std::string& path, std::string& error);
