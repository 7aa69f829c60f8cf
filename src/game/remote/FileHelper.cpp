/*
 * Reads and replaces whole cache files, passing the bytes through unchanged. WriteAllText works in
 * a fixed order of folder, temporary file, flush and rename; its error string holds the first
 * failure, and each later step towards the rename runs only while that string is empty.
 */
#include "game/remote/FileHelper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/remote/PathHelper.h"
#include "platform/data/JsonText.h"
#include "platform/log/Log.h"

std::optional<std::string> FileHelper::readAllText(const std::filesystem::path& path) {
    // A cache file is a fetched body; one larger than any input may be is not read.
    std::error_code ec;
    // A missing file sets ec, which skips the size test and leaves it to the failed open below to
    // answer none.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > JsonText::MAX_BYTES) {
        Log::error("FileRead: " + path.string() + " is " + std::to_string(size) +
                   " bytes, larger than any cache");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

namespace {
// Writes and flushes to disk; the error's text, or "" when all went well.
std::string writeDurably(const std::filesystem::path& path, const std::string& content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string error;
    for (std::size_t done = 0; done < content.size() && error.empty();) {
        // write may take only part of the content, so the loop carries on from done; a call
        // interrupted by a signal leaves done as it was and is tried again.
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno != EINTR) error = std::strerror(errno);
        if (n > 0) done += n;
    }
    // Flushed before the caller renames the file, since otherwise a power loss could leave the new
    // name on data that never reached the disk.
    if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}
}  // namespace

bool FileHelper::WriteAllText(const std::filesystem::path& path, const std::string& content) {
    std::error_code ec;
    std::string error;
    // Kept in the target's own folder so that the rename stays within one file system and replaces
    // the target in one step.
    const std::filesystem::path temporary = path.string() + ".tmp";
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) error = ec.message();
    if (error.empty()) error = writeDurably(temporary, content);
    if (error.empty()) {
        std::filesystem::rename(temporary, path, ec);
        if (ec) error = ec.message();
    }
    if (error.empty()) return true;
    std::filesystem::remove(temporary, ec);
    Log::error("FileWrite:" + error + "    " + path.string() + "   " + content);
    return false;
}

void FileHelper::DeleteRemoteConfigCacheFile() {
    std::error_code ec;
    // Removing a file that does not exist is no error, and ec keeps other failures from throwing.
    std::filesystem::remove(PathHelper::CACHE_REMOTE_CONFIG_FILE(), ec);
}
