/*
 * Implements a byte string that keeps short text in an inline array and longer text on the heap.
 * Changes of length go through resize(), which chooses the buffer, keeps the old text and writes
 * the terminator; assign() and appendBytes() then copy the new bytes in. Searches and comparisons
 * work on bytes, and separate functions convert to UTF-8 characters.
 */
#include "foundation/LxString.h"

#include "foundation/LxArray.h"
#include "foundation/LxTrace.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>

namespace sw {

namespace {

constexpr std::int64_t kLargestStep = 1048576;
// Two steps of headroom below the int32_t maximum let the rounded-up buffer size of the longest
// text still fit bufferSize_.
constexpr std::int64_t kLongestText = 0x7FFFFFFF - 2 * kLargestStep;

// Bytes a lead byte skips when positions are converted to characters.
std::int32_t skipBytes(unsigned char lead)
{
    return lead >= 0xFE ? 1 : static_cast<std::int32_t>(utf8::claimedLength(lead));
}

// Bytes compare as signed values, so those from 0x80 up sort before ASCII: 0xC3 is -61 and comes
// before 'a'. After an equal common part the shorter text is less: "ab" against "abcd" gives -2.
int compareBytes(std::string_view a, std::string_view b)
{
    const std::size_t shorter = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shorter; ++i) {
        const int difference = static_cast<signed char>(a[i]) - static_cast<signed char>(b[i]);
        if (difference != 0) {
            return difference;
        }
    }
    return static_cast<int>(
        static_cast<std::int64_t>(a.size()) - static_cast<std::int64_t>(b.size()));
}

std::string_view viewOf(const LxString* string)
{
    return string != nullptr ? string->view() : std::string_view();
}

} // namespace

LxString::LxString()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxString LxString()\n");
    setup();
}

LxString::LxString(const char* bytes, std::int32_t n)
{
    LxTrace::line("14:05:06 [VuZazorarero] LxString LxString()-Chars-Length\n");
    setup();
    // A null pointer or a length of zero or less gives an empty string, still with a buffer and
    // terminator, because assign() calls resize().
    assign(bytes != nullptr && n > 0 ? std::string_view(bytes, static_cast<std::size_t>(n))
                                     : std::string_view());
}

// The size is limited before it is narrowed to int32_t, so overlong text is cut at kLongestText
// instead of wrapping to a negative length.
LxString::LxString(std::string_view text)
    : LxString(
        text.data(), static_cast<std::int32_t>(std::min<std::size_t>(text.size(), kLongestText)))
{
}

LxString::LxString(FormatTag, const char* format, std::va_list args)
{
    LxTrace::line("14:05:06 [VuZazorarero] LxString LxString()-Format\n");
    setup();
    appendFormatted(format, args);
}

LxString::LxString(const LxString& other)
    : LxObject(other)
    , encoding_(other.encoding_)
{
    LxTrace::line("14:05:06 [VuZazorarero] LxString LxString()-LxString\n");
    setup();
    // A source that never had a buffer gives a copy without one.
    if (other.buffer_) {
        assign(other.view());
    }
}

LxString::~LxString()
{
    if (LxTrace::enabled()) {
        LxTrace::formatLine(
            "14:05:06 [VuZazorarero] LxString ~LxString(%s)\n", buffer_ ? buffer_ : "(null)");
    }
    // The inline array is part of the object, so only a heap buffer may be deleted.
    if (!usesInline()) {
        delete[] buffer_;
    }
}

void LxString::setup()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxString setup()\n");
}

LxString* LxString::initWithFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    auto* string = new LxString(FormatTag {}, format, args);
    va_end(args);
    return string;
}

LxString* LxString::stringWithFormat(const char* format, ...)
{
    auto* string = new LxString();
    va_list args;
    va_start(args, format);
    string->appendFormatted(format, args);
    va_end(args);
    string->autorelease();
    return string;
}

LxString* LxString::stringWithInt(int value)
{
    return stringWithFormat("%d", value);
}

// "%lf" writes six decimals: 1.5 becomes "1.500000".
LxString* LxString::stringWithDouble(double value)
{
    return stringWithFormat("%lf", value);
}

LxString* LxString::copy() const
{
    return new LxString(*this);
}

const char* LxString::className() const
{
    return "LxString";
}

const char* LxString::descriptionWithIndent(int)
{
    return text();
}

std::int32_t LxString::characterCount() const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text());
    std::int32_t characters = 0;
    std::int32_t i = 0;
    while (i < length_) {
        const std::size_t claimed = utf8::claimedLength(bytes[i]);
        ++i;
        // Takes only the continuation bytes that are really there. A broken or cut sequence thus
        // counts as one character, and the byte that ended it starts the next one.
        for (std::size_t k = 1; k < claimed && i < length_ && utf8::isContinuation(bytes[i]); ++k) {
            ++i;
        }
        ++characters;
    }
    return std::min(characters, length_);
}

void LxString::appendCString(const char* text)
{
    if (text != nullptr) {
        appendBytes(text,
            static_cast<std::int32_t>(std::min<std::size_t>(std::strlen(text), kLongestText)));
    }
}

void LxString::appendBytes(const char* bytes, std::int32_t n)
{
    if (bytes == nullptr || n < 0) {
        return;
    }
    const char* begin = buffer_;
    // std::less orders unrelated pointers consistently, which the plain < operator does not
    // promise.
    const std::less<const char*> before;
    if (begin != nullptr && !before(bytes, begin) && before(bytes, begin + bufferSize_)) {
        // Appending part of ourselves: the buffer may move while it grows.
        const std::string own(bytes, static_cast<std::size_t>(n));
        // The copy lies outside the buffer, so this second call takes the normal path.
        appendBytes(own.data(), n);
        return;
    }
    const std::int32_t old = length_;
    // The sum is formed in 64 bits so that resize() sees an excessive length rather than a wrapped
    // one. buffer_ must be read again afterwards, since it may have changed.
    resize(static_cast<std::int64_t>(old) + n);
    std::memcpy(buffer_ + old, bytes, static_cast<std::size_t>(n));
}

void LxString::appendString(const LxString* other)
{
    if (other != nullptr) {
        appendBytes(other->text(), other->length_);
    }
}

void LxString::clear()
{
    resize(0);
}

int LxString::compare(const LxString* other) const
{
    return compareBytes(view(), viewOf(other));
}

int LxString::compareCString(const char* text) const
{
    return compareBytes(view(), text != nullptr ? std::string_view(text) : std::string_view());
}

// Positions are bytes, so a cut can fall inside a multi-byte character. A negative n, or one past
// the end, means the rest: "hello" from 3 with n 10 gives "lo". An empty result is null; otherwise
// the caller owns the new string.
LxString* LxString::substring(std::int32_t start, std::int32_t n) const
{
    if (start < 0) {
        start = 0;
    }
    if (start > length_) {
        return nullptr;
    }
    const std::int32_t available = length_ - start;
    if (n < 0 || n > available) {
        n = available;
    }
    if (n == 0) {
        return nullptr;
    }
    return new LxString(text() + start, n);
}

LxRange LxString::rangeOfString(const LxString* target, std::int32_t from) const
{
    const std::string_view wanted = viewOf(target);
    // An empty or null target counts as not found.
    if (wanted.empty() || from > length_) {
        return {-1, -1};
    }
    const std::size_t at = view().find(wanted, static_cast<std::size_t>(std::max(from, 0)));
    if (at == std::string_view::npos) {
        return {-1, -1};
    }
    return {static_cast<std::int32_t>(at), static_cast<std::int32_t>(wanted.size())};
}

LxRange LxString::rangeOfStringInCharacters(const LxString* target) const
{
    const LxRange bytes = rangeOfString(target, 0);
    if (bytes.location < 0) {
        return {-1, -1};
    }
    const auto* text = reinterpret_cast<const unsigned char*>(this->text());
    std::int32_t characters = 0;
    // Steps from lead byte to lead byte up to the match: for "a" in "éa" the byte position 2
    // becomes character position 1.
    for (std::int32_t i = 0; i < bytes.location; i += skipBytes(text[i])) {
        ++characters;
    }
    // target cannot be null here, because a null target has already produced location -1.
    return {characters, target->characterCount()};
}

void LxString::replaceOccurrences(const LxString* target, const LxString* replacement)
{
    const std::string_view wanted = viewOf(target);
    if (wanted.empty()) {
        return;
    }
    const std::string_view source = view();
    std::size_t at = source.find(wanted);
    if (at == std::string_view::npos) {
        return;
    }
    const std::string_view with = viewOf(replacement);
    // The result is built apart because source views this string's buffer, and replacement may be
    // this same string.
    std::string result;
    std::size_t done = 0;
    while (at != std::string_view::npos) {
        result.append(source.substr(done, at - done));
        result.append(with);
        done = at + wanted.size();
        // The search resumes after the match in the source, so inserted text is not searched
        // again: replacing "aa" with "a" in "aaaa" gives "aa".
        at = source.find(wanted, done);
    }
    result.append(source.substr(done));
    assign(result);
}

LxString* LxString::stringByReplacingOccurrences(
    const LxString* target, const LxString* replacement) const
{
    auto* string = new LxString(*this);
    string->replaceOccurrences(target, replacement);
    string->autorelease();
    return string;
}

LxArray* LxString::componentsSeparatedByString(const LxString* separator)
{
    auto* pieces = new LxArray();
    const std::string_view between = viewOf(separator);
    if (length_ == 0) {
        // nothing to split
    } else if (between.empty()) {
        // Without a separator the array's single entry is this string itself, not a new piece.
        pieces->addObject(this);
    } else {
        const std::string_view source = view();
        std::size_t start = 0;
        while (start <= source.size()) {
            std::size_t at = source.find(between, start);
            if (at == std::string_view::npos) {
                at = source.size();
            }
            // Empty pieces are dropped: "a,,b" split at "," gives "a" and "b".
            if (at > start) {
                auto* piece
                    = new LxString(source.data() + start, static_cast<std::int32_t>(at - start));
                pieces->addObject(piece);
                // The array keeps its own reference, so the constructor's is given up.
                piece->release();
            }
            // After the last piece at equals the source size, so adding the non-empty separator's
            // size ends the loop.
            start = at + between.size();
        }
    }
    pieces->autorelease();
    return pieces;
}

LxString* LxString::stringByAppendingString(const LxString* other) const
{
    auto* string = new LxString(*this);
    string->appendString(other);
    string->autorelease();
    return string;
}

std::int64_t LxString::bufferSizeFor(std::int64_t length)
{
    std::int64_t step = 8;
    while (step < length && step < kLargestStep) {
        step *= 2;
    }
    // Rounds to a multiple of step that is always greater than length, which leaves room for the
    // terminator. Length 5 gives 8, length 8 gives 16 and length 20 gives 32; from 1 MiB on, sizes
    // grow by 1 MiB steps.
    return (length + step) / step * step;
}

void LxString::assign(std::string_view bytes)
{
    // bytes must lie outside this string's buffer, which resize() may replace before they are
    // copied.
    resize(static_cast<std::int64_t>(bytes.size()));
    if (!bytes.empty()) {
        std::memmove(buffer_, bytes.data(), bytes.size());
    }
}

void LxString::resize(std::int64_t length)
{
    if (length > kLongestText) {
        LxTrace::fatal("Bogus memory allocation size\n");
    }
    const std::int64_t size = bufferSizeFor(length);
    // A smaller size also changes the buffer, so shrinking gives memory back.
    if (buffer_ == nullptr || size != bufferSize_) {
        char* fresh = inline_;
        if (size > kInlineBytes) {
            fresh = new (std::nothrow) char[static_cast<std::size_t>(size)];
            if (fresh == nullptr) {
                LxTrace::fatal("Bogus memory allocation size\n");
            }
        }
        // When the text stays in the inline array, fresh equals buffer_ and nothing has to move.
        if (buffer_ != nullptr && fresh != buffer_) {
            std::memmove(
                fresh, buffer_, static_cast<std::size_t>(std::min<std::int64_t>(length_, length)));
        }
        // The old block is freed only after its text has been copied, and before buffer_ changes,
        // because usesInline() must still judge the old buffer.
        if (buffer_ != nullptr && !usesInline()) {
            delete[] buffer_;
        }
        buffer_ = fresh;
        bufferSize_ = static_cast<std::int32_t>(size);
    }
    length_ = static_cast<std::int32_t>(length);
    // When the string grows, the bytes between the old end and this terminator are unset until the
    // caller fills them.
    buffer_[static_cast<std::size_t>(length)] = '\0';
}

void LxString::appendFormatted(const char* format, std::va_list args)
{
    if (format == nullptr) {
        return;
    }
    char small[256];
    std::va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    if (needed < 0) {
        va_end(again);
        return;
    }
    // A result of 255 bytes fits with its terminator; 256 bytes need the second pass.
    if (static_cast<std::size_t>(needed) < sizeof small) {
        appendBytes(small, needed);
    } else {
        // Longer results are cut at kFormatLimit bytes; the extra byte in large is for the
        // terminator, which is not appended.
        const std::int32_t kept = std::min(needed, kFormatLimit);
        std::string large(static_cast<std::size_t>(kept) + 1, '\0');
        std::vsnprintf(large.data(), large.size(), format, again);
        appendBytes(large.data(), kept);
    }
    va_end(again);
}

} // namespace sw
