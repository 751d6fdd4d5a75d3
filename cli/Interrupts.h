#pragma once

// Interrupts: Ctrl-C, termination and a closed terminal (SIGINT, SIGTERM, SIGHUP) for the
// command line. A signal stops the conversion in progress within its current page (its
// run's stop request, which the page's display and analysis poll) and marks the batch as
// interrupted; nothing else happens inside the handler.
// Process-wide; the handlers are installed once by the program, never by tests.

namespace sw {

class RunControl;

class Interrupts {
public:
    // Installs the handlers. No restart of system calls: a password prompt or a wait on
    // child processes ends at once.
    static void install();

    // Whether a signal came, and the last one that did (0 when none).
    static bool requested();
    static int lastSignal();

    // The run a signal stops from now on; nullptr: none. A signal that came earlier stops
    // the newly watched run at once.
    static void watch(RunControl* run);
};

} // namespace sw
