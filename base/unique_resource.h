#pragma once
// One owner for every operating-system resource (file descriptors, kernel
// handles, GLib objects): released exactly once, on every path.

#include <utility>

namespace nerova {

// `Close` says what an empty value is and how a held one is released:
//   static T empty();             the value held by nobody
//   static bool valid(T value);   whether `value` needs releasing
//   static void close(T value);
template <class T, class Close>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(T value) : value_(value) {}
    ~UniqueResource() { reset(); }

    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    [[nodiscard]] T get() const { return value_; }
    [[nodiscard]] bool valid() const { return Close::valid(value_); }
    // Releases what is held, then holds `replacement`.
    void reset(T replacement = Close::empty()) {
        if (Close::valid(value_)) Close::close(value_);
        value_ = replacement;
    }
    // Gives up ownership without releasing.
    [[nodiscard]] T release() { return std::exchange(value_, Close::empty()); }

private:
    T value_ = Close::empty();
};

// A pointer released by a plain function, e.g. g_object_unref or g_free.
template <class Pointer, auto Free>
struct FreePointer {
    static constexpr Pointer empty() { return nullptr; }
    static bool valid(Pointer pointer) { return pointer != nullptr; }
    static void close(Pointer pointer) { Free(pointer); }
};

}  // namespace nerova
