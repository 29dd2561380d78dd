#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvik::fuzz {

// One reader driven by arbitrary bytes, as libFuzzer calls it; always returns
// 0. A crash, a sanitizer report or a broken promise of the reader (FuzzCheck)
// is the fault the fuzzer looks for.
using FuzzEntry = int (*)(const uint8_t* data, size_t size);

int FuzzMemoriesCsv(const uint8_t* data, size_t size);
int FuzzGridFile(const uint8_t* data, size_t size);
int FuzzTimedEvents(const uint8_t* data, size_t size);
int FuzzKenwoodFile(const uint8_t* data, size_t size);
int FuzzArrlFile(const uint8_t* data, size_t size);
int FuzzBinaryPoll(const uint8_t* data, size_t size);
int FuzzFt450Poll(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;  // of its fuzzer and of its corpus folder
    FuzzEntry entry;
};
std::span<const FuzzTarget> FuzzTargets();

// Ends the process with the promise that did not hold, so that the fuzzer
// keeps the input and the replay fails.
void FuzzCheck(bool holds, const char* promise);

inline QByteArray Input(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace tarvik::fuzz
