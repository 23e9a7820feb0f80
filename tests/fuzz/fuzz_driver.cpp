// Every line an automation script sends goes through the driver's parser, and every answer
// carries pieces of what came in: any bytes must give a command or a refusal, and the answer
// must always be one line of valid JSON.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/DriverCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (;;) {
        const DriverProtocol::LineStatus status = DriverProtocol::ReadLine(in, line);
        if (status == DriverProtocol::LineStatus::End) break;
        if (line.size() > DriverProtocol::kMaxLineBytes) __builtin_trap();
        if (status == DriverProtocol::LineStatus::TooLong) continue;

        const ParsedCommand parsed = DriverProtocol::Parse(line);
        if (parsed.command.has_value() == !parsed.error.empty()) __builtin_trap();
        nlohmann::json answer =
            parsed.command ? DriverProtocol::Ok() : DriverProtocol::Fail(parsed.error);
        // Answers echo names, keys and stored texts, which may be any bytes.
        if (parsed.command) {
            answer["target"] = parsed.command->target;
            answer["text"] = parsed.command->text;
            answer["number"] = parsed.command->number;
        }
        const std::string out = DriverProtocol::AnswerLine(answer);
        if (out.find('\n') != std::string::npos) __builtin_trap();
        const nlohmann::json back = nlohmann::json::parse(out, nullptr, false);
        if (back.is_discarded() || back["ok"] != answer["ok"]) __builtin_trap();
    }
    return 0;
}
