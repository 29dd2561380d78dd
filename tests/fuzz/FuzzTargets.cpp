/*
 * Maps each target's name to the function that runs it, for callers that choose one by name, and
 * turns a promise that does not hold into a message on stderr and an abort.
 */
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace tarvik::fuzz {

std::span<const FuzzTarget> FuzzTargets()
{
    static const FuzzTarget kTargets[] = {
        {"memories-csv", FuzzMemoriesCsv}, {"grid-file", FuzzGridFile}, {"timed-events", FuzzTimedEvents},
        {"kenwood-file", FuzzKenwoodFile}, {"arrl-file", FuzzArrlFile}, {"binary-poll", FuzzBinaryPoll},
        {"ft450-poll", FuzzFt450Poll},
    };
    return kTargets;
}

void FuzzCheck(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace tarvik::fuzz
