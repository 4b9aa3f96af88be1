/*
 * Reports whether standard error is attached to a terminal device.
 */
#include "platform/Terminal.h"

#include <unistd.h>

namespace kovra::platform {

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace kovra::platform
