// The catalog document comes from a hosted database: any bytes must end in a catalog or a
// reason, never a crash or a hang.
#include "data/Catalog.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CatalogResult result = Catalog::Parse(text);
    // A refusal always says why; an accepted catalog passes its own checks again.
    if (!result && result.error.empty()) __builtin_trap();
    if (result && !Catalog::Check(*result.catalog).empty()) __builtin_trap();
    return 0;
}
