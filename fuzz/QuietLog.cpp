// Linked into every fuzzer: damaged input is refused by the million, and each refusal would
// print its log line.

#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kovra::log::SetQuiet(true);
    return 0;
}
