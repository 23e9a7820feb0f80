// A language document is parsed at every scene load: any bytes must end in a table or a clear
// refusal, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/JsonMap.h"
#include "ui/LangMngr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LangMngr::LangContainer container;
    try {
        LangMngr::Parse(text, container);
    } catch (const JsonError& e) {
        // A refusal always says why.
        if (std::string(e.what()).empty()) __builtin_trap();
    }
    return 0;
}
