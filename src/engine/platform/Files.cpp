#include "engine/platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

Descriptor OpenFolder(const fs::path& folder) {
    return Descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool WriteAll(const Descriptor& file, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(file.Number(), contents.data(), contents.size());
        if (written >= 0)
            contents.remove_prefix(written);
        else if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

Descriptor::~Descriptor() {
    if (*this)
        close(m_Number);
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    return std::move(contents).str();
}

void ReplaceFile(const fs::path& file, std::string_view contents, Sync sync) {
    const fs::path draft = fs::path(file) += ".tmp";
    const Descriptor output(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!output || !WriteAll(output, contents) || (sync == Sync::Wait && fsync(output.Number()) != 0) ||
        rename(draft.c_str(), file.c_str()) != 0) {
        const std::system_error error(errno, std::generic_category(), file.string());
        unlink(draft.c_str());
        throw error;
    }
    if (sync == Sync::Wait)
        fsync(OpenFolder(file.parent_path()).Number());
}

DataFolderLock::DataFolderLock(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    m_Folder = OpenFolder(folder);
    if (m_Folder && flock(m_Folder.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw std::runtime_error("Another copy of the game is already running on the data folder " + folder.string());
}

} // namespace Engine
