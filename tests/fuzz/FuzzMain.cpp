#include "FuzzTargets.h"

// The libFuzzer entry of one target, named by TARVIK_FUZZ_ENTRY at build time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return tarvik::fuzz::TARVIK_FUZZ_ENTRY(data, size);
}
