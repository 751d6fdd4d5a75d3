#pragma once

// Dense generated pages, for the tests and the benchmarks (bench/): one page of `count`
// short words, each a word of its own (numbers among them, so value typing has work), placed
// by kind:
//
//   spot     all at one spot
//   stacked  in one column, each 0.01 pt below the last
//   random   at random places of a letter-sized page (the same places on every run)
//
// Helvetica (the resource F1), one string per BT ... ET as most report producers draw them.

#include <filesystem>
#include <string>

namespace sw::test {

// The i-th word of a dense page: i, w<i>, <i>.5 or Qty<i>.
std::string denseWord(unsigned i);

// The content stream of a dense page; empty for an unknown kind.
std::string densePageContent(const std::string& kind, unsigned count);

// Writes a one-page PDF of such a page (random: 612 x 792 points; the others 2000 x 2000);
// false when the kind is unknown or the file cannot be written.
bool writeDensePdf(const std::string& kind, unsigned count, const std::filesystem::path& path);

} // namespace sw::test
