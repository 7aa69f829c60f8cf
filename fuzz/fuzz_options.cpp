// The command line: words separated by NUL bytes; parsed, or refused with a message.
#include <vector>

#include "FuzzSupport.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each NUL ends a word; the string's own terminator ends the last.
    std::string text = fuzz::text(data, size);
    std::vector<char*> argv{const_cast<char*>("douse")};
    for (std::size_t from = 0;;) {
        argv.push_back(text.data() + from);
        const std::size_t end = text.find('\0', from);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    argv.push_back(nullptr);
    Options options;
    Options::parse(static_cast<int>(argv.size()) - 1, argv.data(), options);
    return 0;
}
