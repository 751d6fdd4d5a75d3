/*
 * Turns bytes into a raw deflate stream on disk and glues separately made streams into one. Each
 * add() updates the checksum and length of the plain bytes, then lets State::pump() push them
 * through zlib into the file, and finish() flushes what zlib still holds. The first failure clears
 * State::ok, after which further bytes are ignored and finish() gives nothing. joinDeflated()
 * works on finished pieces alone, copying their files in order without inflating them.
 */
#include "xlsx/StreamDeflater.h"

#include "foundation/FileStream.h"

#include <cstdio>

#define ZLIB_CONST // the input is read, never changed
#include <zlib.h>

namespace sw {

namespace {

constexpr std::size_t kOutputSize = std::size_t {64} * 1024;

} // namespace

struct StreamDeflater::State {
    std::string path;
    FileStream file;
    z_stream stream {};
    // True while zlib's memory is still owed a deflateEnd; finish() clears it so that the
    // destructor does not end the stream twice.
    bool initialised = false;
    bool ok = false;
    bool handedOver = false;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    std::vector<unsigned char> output = std::vector<unsigned char>(kOutputSize);

    // Deflates what is in the stream's input (all of it, or to the end of the piece or the
    // stream with Z_SYNC_FLUSH or Z_FINISH) into the file.
    bool pump(int flush)
    {
        int result = Z_OK;
        // A full output buffer may mean that zlib has more waiting, so the loop goes on until a
        // call leaves room. For 150000 bytes of output it writes 65536, 65536 and 18928, then
        // stops.
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            result = deflate(&stream, flush);
            // Z_BUF_ERROR only says that no progress was possible, so it does not count as a
            // failure.
            if (result == Z_STREAM_ERROR) {
                return false;
            }
            const std::size_t produced = output.size() - stream.avail_out;
            if (produced > 0 && FileStream::write(file.get(), output.data(), produced)) {
                return false;
            }
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return true;
    }
};

StreamDeflater::StreamDeflater(std::string path)
    : state(std::make_unique<State>())
{
    state->path = std::move(path);
    std::error_code cause;
    state->file = FileStream::open(state->path, "wb", cause);
    // Negative window bits ask zlib for a stream without its own header and trailer.
    state->initialised = state->file.isOpen()
        && deflateInit2(
               &state->stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
            == Z_OK;
    state->ok = state->initialised;
    // A CRC-32 fits 32 bits, whatever the width of zlib's uLong.
    state->crc = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
}

StreamDeflater::~StreamDeflater()
{
    if (state->initialised) {
        deflateEnd(&state->stream);
    }
    static_cast<void>(state->file.close());
    if (!state->handedOver) {
        std::remove(state->path.c_str());
    }
}

void StreamDeflater::add(std::string_view bytes)
{
    if (!state->ok || bytes.empty()) {
        return;
    }
    state->crc = static_cast<std::uint32_t>(crc32(
        state->crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    state->size += bytes.size();
    // The stream only borrows the caller's bytes; pump() uses them up before add() returns.
    state->stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    state->stream.avail_in = static_cast<uInt>(bytes.size());
    state->ok = state->pump(Z_NO_FLUSH);
}

std::optional<DeflatedPart> StreamDeflater::finish(bool last)
{
    if (state->ok) {
        state->stream.next_in = nullptr;
        state->stream.avail_in = 0;
        state->ok = state->pump(last ? Z_FINISH : Z_SYNC_FLUSH);
    }
    const bool text = state->stream.data_type == Z_TEXT;
    if (state->initialised) {
        deflateEnd(&state->stream);
        state->initialised = false;
    }
    // Buffered bytes may reach the disk only here, so a failed close also spoils the result.
    if (state->file.isOpen() && state->file.close()) {
        state->ok = false;
    }
    if (!state->ok) {
        return std::nullopt;
    }
    state->handedOver = true;
    return DeflatedPart {state->path, state->crc, state->size, text};
}

std::optional<DeflatedPart> joinDeflated(
    const std::vector<DeflatedPart>& pieces, const std::string& path)
{
    std::error_code cause;
    FileStream out = FileStream::open(path, "wb", cause);
    if (!out.isOpen()) {
        return std::nullopt;
    }
    DeflatedPart whole {path, static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0)), 0, true};
    std::vector<char> buffer(kOutputSize);
    bool ok = true;
    for (const DeflatedPart& piece : pieces) {
        FileStream in = FileStream::open(piece.path, "rb", cause);
        if (!in.isOpen()) {
            ok = false;
            break;
        }
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
            if (FileStream::write(out.get(), buffer.data(), got)) {
                ok = false;
            }
        }
        ok = ok && std::ferror(in.get()) == 0;
        // Combining needs the length of the piece before compression: after pieces of 1000 and 500
        // plain bytes, the checksum covers 1500, whatever their files measure.
        whole.crc = static_cast<std::uint32_t>(
            crc32_combine(whole.crc, piece.crc, static_cast<z_off_t>(piece.size)));
        whole.size += piece.size;
        whole.text = whole.text && piece.text;
    }
    if (out.close()) {
        ok = false;
    }
    if (!ok) {
        std::remove(path.c_str());
        return std::nullopt;
    }
    return whole;
}

} // namespace sw
