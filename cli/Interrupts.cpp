/*
 * Shares two atomics between the signal handler and the program: the last signal caught and the
 * run to stop.
 */
#include "cli/Interrupts.h"

#include "convert/RunControl.h"

#include <atomic>
#include <csignal>

namespace sw {

namespace {

std::atomic<RunControl*> watchedRun {nullptr};
std::atomic<int> caughtSignal {0};

void onSignal(int number)
{
    caughtSignal = number;
    if (RunControl* control = watchedRun.load()) {
        control->stopRequested = 1;
    }
}

} // namespace

void Interrupts::install()
{
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

bool Interrupts::requested()
{
    return caughtSignal != 0;
}

int Interrupts::lastSignal()
{
    return caughtSignal;
}

void Interrupts::watch(RunControl* run)
{
    // Storing the run before testing for a signal leaves no gap: one that came earlier is seen by
    // requested(), and a later one finds the run in the handler.
    watchedRun = run;
    if (run != nullptr && requested()) {
        run->stopRequested = 1;
    }
}

} // namespace sw
