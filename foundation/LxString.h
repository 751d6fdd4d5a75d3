#pragma once

// LxString: a byte string (UTF-8 text in this system), NUL-terminated, with a length.
//
// Constructors and substring() give the caller the only reference; the factories
// (stringWithFormat, stringWithInt, stringWithDouble) and the derived strings
// (stringByReplacingOccurrences, stringByAppendingString, componentsSeparatedByString) are
// autoreleased. A string never filled has no buffer; text() then gives "".
//
// Formatted text is cut at 102,399 bytes. Comparison takes bytes as signed 8-bit values, so
// a byte such as 0xE9 sorts before every ASCII letter. Lengths and positions are in bytes
// unless a name says characters (UTF-8 characters, counted leniently for broken text).

#include "foundation/LxObject.h"

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string_view>

namespace sw {

class LxArray;

// A position and a length; (-1, -1) when nothing was found.
struct LxRange {
    std::int32_t location;
    std::int32_t length;
    bool operator==(const LxRange&) const = default;
};

class LxString : public LxObject {
public:
    // Longest formatted text, in bytes.
    static constexpr std::int32_t kFormatLimit = 102399;

    // Empty, without a buffer.
    LxString();
    // The n bytes at bytes (null bytes or n <= 0 give an empty string).
    LxString(const char* bytes, std::int32_t n);
    explicit LxString(std::string_view text);
    LxString(const LxString& other);
    ~LxString() override;

    // A new string with the formatted text, owned by the caller.
    static LxString* initWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Autoreleased factories.
    static LxString* stringWithFormat(const char* format, ...)
        __attribute__((format(printf, 1, 2)));
    static LxString* stringWithInt(int value);
    static LxString* stringWithDouble(double value);

    LxString* copy() const override;
    const char* className() const override;
    // The text itself, without indentation.
    const char* descriptionWithIndent(int level) override;

    std::int32_t length() const { return length_; }
    // The text, NUL-terminated; "" for a string never filled.
    const char* text() const { return buffer_ != nullptr ? buffer_ : ""; }
    std::string_view view() const { return {text(), static_cast<std::size_t>(length_)}; }
    // Bytes of the buffer (0 when there is none).
    std::int32_t bufferSize() const { return bufferSize_; }
    std::int32_t encoding() const { return encoding_; }

    // UTF-8 characters, never more than length().
    std::int32_t characterCount() const;

    void appendCString(const char* text);
    void appendBytes(const char* bytes, std::int32_t n);
    void appendString(const LxString* other);
    void clear();

    // Signed byte comparison; negative, 0 or positive. Null counts as empty.
    int compare(const LxString* other) const;
    int compareCString(const char* text) const;

    // New string (owned by the caller) of n bytes from start; start < 0 counts as 0, n < 0
    // means up to the end. Null when start lies beyond the end or the result would be empty.
    LxString* substring(std::int32_t start, std::int32_t n) const;
    // First occurrence at or after from, in bytes: (position, target length), or (-1, -1).
    LxRange rangeOfString(const LxString* target, std::int32_t from = 0) const;
    // First occurrence, in UTF-8 characters: (characters before it, its characters).
    LxRange rangeOfStringInCharacters(const LxString* target) const;

    // Replaces every non-overlapping occurrence, left to right; a null replacement removes
    // them; a null or empty target changes nothing.
    void replaceOccurrences(const LxString* target, const LxString* replacement);
    LxString* stringByReplacingOccurrences(
        const LxString* target, const LxString* replacement) const;
    // The non-empty pieces between separators; with a null or empty separator, an array
    // holding this string; an empty string gives an empty array.
    LxArray* componentsSeparatedByString(const LxString* separator);
    LxString* stringByAppendingString(const LxString* other) const;

    // Buffer size the storage rule gives for a text of length bytes.
    static std::int64_t bufferSizeFor(std::int64_t length);

private:
    struct FormatTag { };
    LxString(FormatTag, const char* format, std::va_list args);

    void setup();
    void assign(std::string_view bytes);
    void resize(std::int64_t length);
    void appendFormatted(const char* format, std::va_list args);

    std::int32_t encoding_ = 4;
    std::int32_t length_ = 0;
    std::int32_t bufferSize_ = 0;
    // Buffers of up to kInlineBytes (most texts of a page) live inside the object; the
    // buffer size the storage rule gives is kept all the same (bufferSize()).
    static constexpr std::int32_t kInlineBytes = 32;
    bool usesInline() const { return buffer_ == inline_; }

    char inline_[kInlineBytes];
    char* buffer_ = nullptr; // inline_, a block of bufferSize_ bytes, or null: never filled
};

} // namespace sw
