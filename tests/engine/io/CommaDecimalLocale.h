#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include "TempFolder.h"

// Switches the process's numeric locale to one that writes "0,5" while it
// lives. The locale is compiled into a temporary folder, since the machine
// may have none installed; available() is false when that is not possible.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        const std::string compile =
            "localedef -i de_DE -f UTF-8 " + _folder.file("de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(compile.c_str()) != 0) {
            return;
        }
        setenv("LOCPATH", _folder.path().c_str(), 1);
        _previous = std::setlocale(LC_NUMERIC, nullptr);
        _available = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr &&
                     std::localeconv()->decimal_point[0] == ',';
    }
    ~CommaDecimalLocale() {
        if (!_previous.empty()) {
            std::setlocale(LC_NUMERIC, _previous.c_str());
        }
        unsetenv("LOCPATH");
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool available() const { return _available; }

private:
    TempFolder _folder;
    std::string _previous;
    bool _available = false;
};
