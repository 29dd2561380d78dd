#pragma once

#include <QTest>
#include <QTimer>

namespace tarvik::test {

// How long a test waits for what must come. Only a failing run waits this
// long; a loaded machine may take seconds over what takes milliseconds alone.
constexpr int kEventMs = 30000;

// Lets the event loop run until a timer of interval ms has fired n times: what
// must not happen meanwhile had as many chances to happen as a timer of that
// interval, however long a loaded machine makes them. False when it never came
// that far.
inline bool RunIntervals(int ms, int n)
{
    QTimer probe;
    int fired = 0;
    QObject::connect(&probe, &QTimer::timeout, [&fired] { ++fired; });
    probe.start(ms);
    return QTest::qWaitFor([&] { return fired >= n; }, kEventMs);
}

}  // namespace tarvik::test
