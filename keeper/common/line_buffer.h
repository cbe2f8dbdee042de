#pragma once
// Cuts a byte stream into lines, refusing a line longer than a bound before
// its end arrives (a peer must not make us hold an endless line).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nerova {

class LineBuffer {
public:
    explicit LineBuffer(std::size_t most_bytes) : most_bytes_(most_bytes) {}

    void append(std::string_view bytes) { pending_.append(bytes); }
    // The next whole line, without its line feed.
    std::optional<std::string> next_line();
    // The bytes waiting make a line longer than the bound.
    bool overflowed() const;

private:
    std::size_t most_bytes_;
    std::string pending_;
};

}  // namespace nerova
