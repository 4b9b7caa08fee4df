// The explorer's command line, any arguments at all, from the explorer's
// defaults each time: it opens the window, prints the usage, or refuses
// with status 2, and nothing else happens.
#include <cstdlib>

#include "arguments.h"
#include "desktop_shell.h"
#include "explorer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Explorer e;
    explorerDefaults(e);
    Arguments arguments("spinning-box-explorer", data, size);
    const int status = readExplorerOptions(e, arguments.count(), arguments.values());
    if (status != -1 && status != 0 && status != 2) std::abort();
    return 0;
}
