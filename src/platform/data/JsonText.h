#pragma once
// JSON text as every input reads it (scenes, templates, the catalogue, recordings, the remote
// configuration, the driver's commands): bounded in size and nesting before it is parsed, so that no
// file or line can exhaust the stack or the memory, and quoted short in error messages.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

using Json = nlohmann::json;

// An input that cannot be read: bad JSON, a value of the wrong type or out of range, a reference that
// names nothing. The message names the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonText {
public:
    // Deeper than this is refused; the shipped files nest at most a dozen levels.
    static constexpr int MAX_DEPTH = 64;
    // Larger than this is refused; the largest shipped scene is well under a megabyte.
    static constexpr std::size_t MAX_BYTES = 16u << 20;
    // How much of a value an error message quotes.
    static constexpr std::size_t QUOTE_LENGTH = 60;

    // Parses `text`; bad JSON, a text past MAX_BYTES or nesting past MAX_DEPTH throws LoadError
    // beginning with `source`.
    static Json parse(std::string_view text, const std::string& source);
    // A value as an error message quotes it: its JSON text, cut short.
    static std::string quote(const Json& value);
};
