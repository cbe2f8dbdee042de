// Cost of serving the script bundle through the private origin's handler:
// lookup, Brotli decompression and content type, as for each page load.

#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "assets/asset_request.h"
#include "assets/embedded_assets.h"
#include "assets/private_origin.h"

namespace {

// Takes the first file in table order under /assets/ that ends in .js and puts the private origin
// in front of its path. The result is empty when no file matches, which ServeScriptBundle reports
// as a skipped run.
std::string script_bundle_address() {
    for (const nerova::EmbeddedFile& file : nerova::embedded_asset_table().files) {
        if (file.path.starts_with("/assets/") && file.path.ends_with(".js")) {
            return std::string(nerova::kPrivateOrigin) + std::string(file.path);
        }
    }
    return {};
}

void ServeScriptBundle(benchmark::State& state) {
    const std::string address = script_bundle_address();
    if (address.empty()) {
        state.SkipWithError("no script bundle in the embedded files");
        // Leaves before the timing loop, so no figure is recorded for requests to an empty
        // address.
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const nerova::AssetResponse response =
            nerova::answer_asset_request(nerova::embedded_asset_table(), address, nerova::kPrivateOrigin);
        bytes = response.body.size();
        benchmark::DoNotOptimize(response.body.data());
    }
    // `bytes` holds the size of the last response, not a running sum, hence the product: 1,000
    // iterations of a 300,000-byte body count as 300,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bundle_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ServeScriptBundle)->Unit(benchmark::kMicrosecond);

void ServeStartPageFallback(benchmark::State& state) {
    for (auto _ : state) {
        const nerova::AssetResponse response =
            nerova::answer_asset_request(nerova::embedded_asset_table(), "/settings", nerova::kPrivateOrigin);
        // The body is not used otherwise; this keeps the compiler from dropping the work being
        // timed.
        benchmark::DoNotOptimize(response.body.data());
    }
}
BENCHMARK(ServeStartPageFallback)->Unit(benchmark::kMicrosecond);

}  // namespace
