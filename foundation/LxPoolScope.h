#pragma once

// LxPoolScope: the one owner of the shared autorelease pool (LxGarbager) in the engine. A
// conversion job holds one for its whole life and empties the pool through it (clean())
// after each page and at its own steps; the scope's end empties the pool once more and, as
// the last scope, destroys it, so nothing pooled outlives the job and nobody else has to tear
// the pool down.
//
// The pool has no lock: the scope belongs to the thread that made it. While a scope lives,
// using the pool (autorelease, clean) from any other thread fails an assertion. Scopes on
// one thread nest; a scope on another thread must wait until the first one has ended.

#include <thread>

namespace sw {

class LxPoolScope {
public:
    LxPoolScope();
    ~LxPoolScope();
    LxPoolScope(const LxPoolScope&) = delete;
    LxPoolScope& operator=(const LxPoolScope&) = delete;

    // The "clean" step of the pool (cleanPool), on the scope's thread.
    void clean();

private:
    std::thread::id thread_;
};

} // namespace sw
