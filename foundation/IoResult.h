#pragma once

// IoResult<T>: what a step that can fail returns: its value, or an IoError that names the
// cause and the file or folder the step failed on. IoStatus (IoResult<void>) is the same for a
// step that returns nothing. The caller decides what to tell the user; the one-line texts are
// built from these where they are shown, unless the step that failed knew better and put its
// own (reason: "wrong password").
//
// A result must be looked at: dropping one is a compile warning. SW_TRY makes the early return
// of a failure one line:
//
//     IoStatus CellFile::appendPage(...)
//     {
//         SW_TRY(openScratch());          // returns openScratch()'s failure, if any
//         ...

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace sw {

// Why a file-system step failed and on which path. An empty cause means the system gave no
// reason (a library that reported failure without one).
struct IoError {
    std::error_code cause;
    std::string path;
    // The one-line reason, when the failing step words it itself; empty: the caller words it
    // from cause and path.
    std::string reason {};

    // The failure errno describes right now.
    static IoError fromErrno(std::string path)
    {
        return {std::error_code(errno, std::generic_category()), std::move(path)};
    }
    // A failure that is worded already: reason, about path, with no system cause.
    static IoError because(std::string reason, std::string path = {})
    {
        return {std::error_code(), std::move(path), std::move(reason)};
    }
    // ": <the cause's text>", or "" when there is no cause: ends a one-line reason.
    std::string causeSuffix() const { return cause ? ": " + cause.message() : std::string(); }
};

template <typename T> class [[nodiscard]] IoResult {
public:
    IoResult(T value)
        : state_(std::in_place_index<0>, std::move(value))
    {
    }
    IoResult(IoError error)
        : state_(std::in_place_index<1>, std::move(error))
    {
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); } // to move a value out
    const IoError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, IoError> state_;
};

template <> class [[nodiscard]] IoResult<void> {
public:
    IoResult() = default;
    IoResult(IoError error)
        : error_(std::move(error))
    {
    }

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const IoError& error() const { return *error_; }

    // Keeps the first failure: this one if it failed, else next.
    IoResult& keepFirstFailure(IoResult next)
    {
        if (ok() && !next.ok()) {
            error_ = std::move(next.error_);
        }
        return *this;
    }

private:
    std::optional<IoError> error_;
};

using IoStatus = IoResult<void>;

// Returns the failure of the step (an IoResult of any kind) from the enclosing function, which
// returns an IoResult of any kind; goes on when the step succeeded (its value is dropped).
#define SW_TRY(...)                                                                                \
    do {                                                                                           \
        if (auto&& swTried_ = (__VA_ARGS__); !swTried_) {                                          \
            return swTried_.error();                                                               \
        }                                                                                          \
    } while (false)

} // namespace sw
