#include "host/desktop/DesktopMain.h"

#include <cstdio>

namespace desktop {

int runGame(const Options& options) {
    if (!options.headless) {
        std::fprintf(stderr, "quillmere: the window is not built yet; run with --headless\n");
        return 1;
    }
    return 0;
}

} // namespace desktop
