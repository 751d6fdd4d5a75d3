// Figures for the object foundation: pooling and cleaning the temporary objects of a page,
// formatted strings, and what a trace costs while the channel is off.
//
//   build/sw_bench_foundation [objects per page]

#include "foundation/LxArray.h"
#include "foundation/LxDictionary.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxNumber.h"
#include "foundation/LxString.h"
#include "foundation/LxTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace sw;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A page's worth of autoreleased strings, then one clean.
double poolPage(int objects)
{
    const auto start = Clock::now();
    // The strings are not kept here; they stay in the pool until cleanPool(), which is inside the
    // timed span, so the figure covers both making and freeing them.
    for (int i = 0; i < objects; ++i) {
        LxString::stringWithFormat("c r=\"%d\" s=\"%d\"", i, i % 7);
    }
    cleanPool();
    return millisecondsSince(start);
}

// The same number of lookups as a linear scan of the pool would make (for comparison).
double linearLookups(int objects)
{
    auto* array = new LxArray();
    std::vector<LxObject*> made;
    const auto start = Clock::now();
    for (int i = 0; i < objects; ++i) {
        auto* object = new LxObject();
        // The object is added only after the scan, so the scan runs to the end: object i costs i
        // comparisons, and 1,000 objects cost 499,500.
        for (int k = 0; k < array->count(); ++k) {
            if (array->objectAtIndex(k) == object) {
                break;
            }
        }
        array->addObject(object);
        object->release();
    }
    const double elapsed = millisecondsSince(start);
    array->release();
    return elapsed;
}

// Times only the lookups; filling the dictionary and releasing it stay outside the clock. entries
// must be above zero, as the loop takes a remainder by it.
double dictionaryLookups(int entries, int lookups)
{
    auto* dictionary = new LxDictionary();
    std::vector<LxString*> keys;
    for (int i = 0; i < entries; ++i) {
        // The keys belong to this function, unlike the pooled numbers, so they are released one by
        // one below. Keeping them also keeps text formatting out of the timed loop.
        auto* key = LxString::initWithFormat("font-%d", i);
        dictionary->setObject(LxNumber::numberWithInt(i), key);
        keys.push_back(key);
    }
    const auto start = Clock::now();
    long found = 0;
    for (int i = 0; i < lookups; ++i) {
        // The index wraps round: with 500 entries, lookup 500 uses key 0 again, and a million
        // lookups use each key 2,000 times.
        found += dictionary->objectForKey(keys[static_cast<std::size_t>(i % entries)]) != nullptr;
    }
    const double elapsed = millisecondsSince(start);
    for (LxString* key : keys) {
        key->release();
    }
    dictionary->release();
    cleanPool();
    // A single miss turns the result into -1, so a wrong lookup cannot pass for a fast one.
    return found == lookups ? elapsed : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const int perPage = argc > 1 ? std::atoi(argv[1]) : 50000;
    // Switched off before the first object is made, so that tracing adds no output to the timings.
    LxTrace::setEnabled(false);
    std::printf("pool: %d autoreleased strings + clean, per page\n", perPage);
    for (int page = 1; page <= 3; ++page) {
        std::printf("  page %d: %.1f ms\n", page, poolPage(perPage));
    }
    for (int n : {1000, 10000, 50000}) {
        std::printf("pool: %d pooled objects: %.2f ms constant-time; %.2f ms with a linear scan\n",
            n, poolPage(n), linearLookups(n));
    }
    std::printf("dictionary: 1,000,000 lookups among 500 keys (sorted): %.1f ms\n",
        dictionaryLookups(500, 1000000));
    std::printf("dictionary: 1,000,000 lookups among 20 keys (unsorted): %.1f ms\n",
        dictionaryLookups(20, 1000000));

    const auto start = Clock::now();
    for (int i = 0; i < 10000000; ++i) {
        LxTrace::line("14:05:06 [VuZazorarero] LxObject - release\n");
    }
    // Milliseconds times 1e6 are nanoseconds, shared among ten million lines: 50 ms gives 5 ns per
    // line.
    std::printf("trace off: %.2f ns per line\n", millisecondsSince(start) * 1e6 / 1e7);
    LxGarbager::destroyShared();
    return 0;
}
