#pragma once

// PageWorker: one worker process of a conversion that splits a document's pages over several
// (SplitPages): the `page-worker` command of this program, started with its end of a socket
// pair as descriptor `channel` (PageRelay). It opens the document it is sent with the
// password that came over the channel, converts the pages it is given one at a time with a
// ConversionJob whose sink hands them back (RelaySink), and takes the next when it says it
// is ready. Between pages it keeps at most two: a workbook page waits for its verdict while
// the next one is analysed. The number evidence before each page comes over the channel, and
// what the page leaves goes back at once (EvidenceChain).
//
// It ends when the channel ends or it is told to stop (within the page in hand: its stop
// check is the job's), when its parent process ends (the kernel kills it), and after a page
// failed (reported first). Ctrl-C at a terminal reaches its parent, which stops it.
// Returns the process's exit status.

#include <string>

namespace sw {

int runPageWorker(int channel, int parentProcess);

// Page workers for one document (ConversionJob::setPageWorkers): the program to start (this
// program, whose `page-worker` command serves them) and at most how many.
struct PageWorkerSettings {
    std::string program;
    int workers = 1; // 1: the pages are converted in the job's own process
};

// The command-line program beside this executable (`sheetwright`, which loads no window
// library) and one worker per core this process may run on.
PageWorkerSettings defaultPageWorkers();

} // namespace sw
