#pragma once
// Shipped data by resource path ("Scenes/Home", "LevelConfig/sectionConfig"): a path without its
// extension under the data root, resolved by trying the known extensions.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/FieldTraits.h"

class Resources {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // The file for `path` with the first of `extensions` that exists; none for a path that leaves
    // the data root or names nothing.
    static std::optional<std::filesystem::path> locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);
    // A text resource (.txt, .json), read whole; none, with an error line, for one that cannot be
    // read or is larger than JsonText::MAX_BYTES.
    static std::optional<std::string> loadText(std::string_view path);
    // A parsed JSON resource, cached; null when there is none. Bad, unreadable, too large or too
    // deeply nested JSON throws LoadError.
    static const Json* loadJson(std::string_view path);
    static void clearCache();
};
