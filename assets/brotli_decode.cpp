/*
 * Feeds the whole input to a streaming decoder and grows the output string until the stream ends.
 * `produced` carries the write position from one round to the next, and the decoder itself
 * advances the input.
 */
#include "assets/brotli_decode.h"

#include <algorithm>
#include <memory>

#include <brotli/decode.h>

namespace nerova {

namespace {
// Lets unique_ptr free the decoder on each return path.
struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};
}  // namespace

std::optional<std::string> brotli_decompress(std::span<const unsigned char> compressed, std::size_t expected_size) {
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> state(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!state) return std::nullopt;

    // Decoded straight into the answer: no chunk copied, no doubling on the
    // way when the size is known.
    constexpr std::size_t kFirstGuess = 16384;
    // A size of 0 would leave the decoder no room, so an unknown size starts from the guess.
    std::string out(expected_size > 0 ? expected_size : kFirstGuess, '\0');
    std::size_t produced = 0;
    const std::uint8_t* next_in = compressed.data();
    std::size_t available_in = compressed.size();
    for (;;) {
        // Worked out again each round, because resize may move the buffer.
        auto* next_out = reinterpret_cast<std::uint8_t*>(out.data()) + produced;
        std::size_t available_out = out.size() - produced;
        const BrotliDecoderResult result =
            BrotliDecoderDecompressStream(state.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        produced = out.size() - available_out;
        switch (result) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                if (available_in != 0) return std::nullopt;  // bytes after the end of the stream
                // Trims the unused tail when the guess or the expected size was too large.
                out.resize(produced);
                return out;
            // Without a known size the buffer goes 16384, 32768, 65536; a wrong expected size of
            // 10 jumps straight to 16384.
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT: out.resize(std::max(out.size() * 2, kFirstGuess)); continue;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:  // truncated
            case BROTLI_DECODER_RESULT_ERROR: return std::nullopt;
        }
    }
}

}  // namespace nerova
