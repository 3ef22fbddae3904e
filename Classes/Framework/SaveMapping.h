#pragma once

#include <string>

#include "Framework/SaveId.h"

// Key strings by SAVE_ID; index 0 is no id.
extern const char* const em_save_mapping[10];

class SaveMapping {
public:
    // The key of a valid id; empty (and one log line) for any other value.
    static std::string getSaveKey(SAVE_ID id);
};
