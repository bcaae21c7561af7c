#include "command_line.h"

#include "codepage437.h"

namespace sixbyte {
namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

std::size_t argumentsStart(std::u16string_view commandLine) {
    if (!commandLine.empty() && commandLine[0] == u'"') {
        const std::size_t closing = commandLine.find(u'"', 1);
        return closing == std::u16string_view::npos ? commandLine.size() : closing + 1;
    }
    std::size_t at = 0;
    while (at < commandLine.size() && commandLine[at] > u' ') {
        ++at;
    }
    return at;
}

std::string argumentTextOfCommandLine(std::u16string_view commandLine) {
    std::size_t at = argumentsStart(commandLine);
    std::string text;
    while (at < commandLine.size()) {
        char32_t character = commandLine[at++];
        if (isHighSurrogate(character) && at < commandLine.size() &&
            isLowSurrogate(commandLine[at])) {
            character = 0x10000 + ((character - 0xD800) << 10) + (commandLine[at++] - 0xDC00u);
        }
        text += static_cast<char>(codePage437Of(character).value_or(foreignCharacterByte));
    }
    return text;
}

}  // namespace sixbyte
