#pragma once

// StreamDeflater: deflates a part, or a piece of one, into a file as the zip container would
// deflate it (raw deflate, the compression library's default level, a 32 KiB window, memory
// level 8, the default strategy), keeping its CRC-32 and size. The bytes come in file order
// (add); finish() ends the stream. A piece that other pieces follow ends on a byte boundary
// without a last block (Z_SYNC_FLUSH), so pieces deflated one by one, in separate processes,
// make one stream when their files are put one after another (joinDeflated).
//
// Used on one thread. Anything that goes wrong (the file cannot be written, the compression
// library fails) makes finish() give nothing; the file is removed when the object goes unless
// finish() gave it away.

#include "xlsx/PartDeflater.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class StreamDeflater {
public:
    explicit StreamDeflater(std::string path);
    ~StreamDeflater();
    StreamDeflater(const StreamDeflater&) = delete;
    StreamDeflater& operator=(const StreamDeflater&) = delete;

    void add(std::string_view bytes);
    // Ends the stream (last) or the piece; the deflated bytes, or nothing.
    std::optional<DeflatedPart> finish(bool last = true);

private:
    struct State;
    std::unique_ptr<State> state;
};

// The part whose pieces were deflated one by one (every piece but the last ended without a
// last block): their files one after another in a new file at path, with the CRC-32 and size
// of the whole part. Nothing when a piece cannot be read or the file written.
std::optional<DeflatedPart> joinDeflated(
    const std::vector<DeflatedPart>& pieces, const std::string& path);

} // namespace sw
