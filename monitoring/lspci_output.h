#pragma once
// The display adapters that `lspci -v` lists, and the same choice among
// them as the Windows query makes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nerova {

struct DisplayAdapter {
    std::string name;
    std::uint64_t memory_bytes = 0;
};

// Display adapters (VGA, 3D and display controllers) in listing order; the
// memory is the largest memory region the device exposes.
std::vector<DisplayAdapter> parse_lspci_adapters(std::string_view lspci_verbose);

// The same choice as the Windows query: among names matching
// NVIDIA|GeForce|RTX|GTX|Radeon RX|Radeon Pro|Intel Arc (any case) the one
// with most memory, else the one with most memory overall; "" when none.
std::string preferred_adapter_name(const std::vector<DisplayAdapter>& adapters);

}  // namespace nerova
