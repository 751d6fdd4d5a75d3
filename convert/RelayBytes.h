#pragma once

// RelayBytes: the plain encoding of the messages between a conversion and its page workers
// (PageRelay): numbers in the machine's own byte order (both ends are this program on this
// machine), texts and byte strings with their length first. ByteWriter appends; ByteReader
// reads in the same order and turns bad once it would read past the end, after which every
// read gives zeros and empty texts (a message that does not parse is refused whole).

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace sw {

class ByteWriter {
public:
    template <typename Number> void number(Number value)
    {
        static_assert(std::is_arithmetic_v<Number>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void text(std::string_view value)
    {
        number(static_cast<std::uint64_t>(value.size()));
        bytes_.append(value);
    }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes)
        : bytes_(bytes)
    {
    }
    template <typename Number> Number number()
    {
        static_assert(std::is_arithmetic_v<Number>);
        Number value {};
        if (!good_ || bytes_.size() - at_ < sizeof value) {
            good_ = false;
            return Number {};
        }
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::string text()
    {
        const auto size = number<std::uint64_t>();
        if (!good_ || bytes_.size() - at_ < size) {
            good_ = false;
            return {};
        }
        std::string value(bytes_.substr(at_, static_cast<std::size_t>(size)));
        at_ += static_cast<std::size_t>(size);
        return value;
    }
    bool good() const { return good_; }
    // Everything was read, and nothing went past the end.
    bool done() const { return good_ && at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool good_ = true;
};

} // namespace sw
