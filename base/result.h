#pragma once
// A value, or the reason there is none. Every error in the program travels
// this way: a French or system text by default, or a richer error type
// where a caller needs more (the runner's start failure).

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace nerova {

// The error side of a Result, so that a Result<std::string> never takes an
// error text for its value.
template <class E>
struct Failure {
    E error;
};

template <class E>
Failure<std::decay_t<E>> failure(E&& error) {
    return {std::forward<E>(error)};
}

template <class T, class E = std::string>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <class F>
    requires std::constructible_from<E, F&&> Result(Failure<F> failed)
        : state_(std::in_place_index<1>, std::move(failed.error)) {}

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    // Asking a failure for its value (or a success for its error) is a
    // programming error: it throws std::bad_variant_access.
    [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
    [[nodiscard]] T& value() & { return std::get<0>(state_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
    [[nodiscard]] const E& error() const { return std::get<1>(state_); }

    // The value passed through `f`, or the same error.
    template <class F>
    auto map(F&& f) const& -> Result<std::invoke_result_t<F, const T&>, E> {
        if (ok()) return std::forward<F>(f)(value());
        return Failure<E>{error()};
    }

private:
    std::variant<T, E> state_;
};

// Success carries nothing.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F>
    requires std::constructible_from<E, F&&> Result(Failure<F> failed)
        : error_(std::in_place, std::move(failed.error)) {}

    [[nodiscard]] bool ok() const { return !error_.has_value(); }
    [[nodiscard]] const E& error() const { return error_.value(); }

    template <class F>
    auto map(F&& f) const -> Result<std::invoke_result_t<F>, E> {
        if (ok()) return std::forward<F>(f)();
        return Failure<E>{error()};
    }

private:
    std::optional<E> error_;
};

}  // namespace nerova
