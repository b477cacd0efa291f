/*
 * Reads and replaces files through descriptors that close themselves, and holds the lock on the
 * data folder. One way of reading gives nothing for whatever cannot be read; the other tells a
 * missing file from one that is there but unreadable, and throws for the second. A replacement is
 * written to a draft beside the file and then renamed over it. Permissions are checked and changed
 * through one open descriptor, so both steps concern the same file even if its path changes
 * meanwhile.
 */
#include "engine/platform/Files.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

Descriptor OpenFolder(const fs::path& folder) {
    return Descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

/// Whatever other users may do with what `status` describes taken away; false when it cannot be.
bool KeepToOwner(int descriptor, const struct stat& status) {
    // `st_mode` also holds the file type, which the last mask removes: 0100644 becomes 0600. Where
    // others have no access already, nothing is changed.
    return (status.st_mode & kOthersAccess) == 0 || fchmod(descriptor, status.st_mode & ~kOthersAccess & 07777) == 0;
}

bool WriteAll(const Descriptor& file, std::string_view contents) {
    while (!contents.empty()) {
        // A write may take only part of what it is given; the rest goes round the loop again.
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
    // A descriptor that was moved from holds -1 and closes nothing.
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

UnreadableFile::UnreadableFile(const fs::path& file, int error)
    : std::system_error(error, std::generic_category(), "Cannot read " + file.string()) {}

namespace {

/// None when nothing is there; throws `UnreadableFile` when something is there that cannot be read as a file.
Descriptor OpenPlayerFile(const fs::path& file, struct stat& status) {
    // Without O_NONBLOCK, opening a named pipe that nobody writes to would hang here, before its
    // type can be checked.
    Descriptor input(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!input) {
        // Kept because `lstat` may overwrite errno. A link that leads nowhere also gives ENOENT,
        // but `lstat` looks at the link itself and succeeds, so that case throws instead of
        // passing for a missing file.
        const int error = errno;
        if (error == ENOENT && lstat(file.c_str(), &status) != 0)
            return input;
        throw UnreadableFile(file, error);
    }
    if (fstat(input.Number(), &status) != 0)
        throw UnreadableFile(file, errno);
    if (!S_ISREG(status.st_mode))
        throw UnreadableFile(file, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    return input;
}

} // namespace

std::optional<std::string> ReadPlayerFile(const fs::path& file) {
    struct stat status {};
    const Descriptor input = OpenPlayerFile(file, status);
    if (!input)
        return std::nullopt;

    // The size is only a first guess, as the file may change meanwhile; the end is where a read
    // returns 0. With 10 bytes, the first read can fill the buffer, which then grows to 4116 to
    // make room for the read that finds the end. The added 4096 lets an empty buffer grow too.
    std::string contents(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == contents.size())
            contents.resize(contents.size() * 2 + 4096);
        const ssize_t count = read(input.Number(), contents.data() + length, contents.size() - length);
        if (count == 0)
            break;
        if (count > 0)
            length += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            throw UnreadableFile(file, errno);
    }
    contents.resize(length);
    return contents;
}

void CheckPlayerFiles(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        struct stat status {};
        // The descriptor closes again at once; only the throw matters here.
        if (!entry.is_directory(error))
            OpenPlayerFile(entry.path(), status);
    }
    if (error)
        throw UnreadableFile(folder, error.value());
}

void KeepToOwner(const fs::path& path) {
    const Descriptor found(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (found && fstat(found.Number(), &status) == 0 && !KeepToOwner(found.Number(), status))
        Log::Warning("[Files] Others can still read {}: {}", path.string(), std::strerror(errno));
}

void ReplaceFile(const fs::path& file, std::string_view contents, Sync sync) {
    // A draft that an earlier run left behind keeps its mode and owner, so it must go.
    const fs::path draft = fs::path(file) += ".tmp";
    unlink(draft.c_str());
    // O_EXCL insists on a new file, so nothing that already stands under the draft's name is
    // written to. The umask can only take bits away from 0600, and the `fchmod` below puts them
    // back.
    const Descriptor output(open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    // The contents must reach the disk before the rename does, or a power cut could leave the new
    // name on an incomplete file.
    if (!output || fchmod(output.Number(), 0600) != 0 || !WriteAll(output, contents) ||
        (sync == Sync::Wait && fsync(output.Number()) != 0) || rename(draft.c_str(), file.c_str()) != 0) {
        // Built before the clean-up, since `unlink` may change errno.
        const std::system_error error(errno, std::generic_category(), file.string());
        unlink(draft.c_str());
        throw error;
    }
    // The rename is an entry in the folder, so the folder has to be flushed as well.
    if (sync == Sync::Wait)
        fsync(OpenFolder(file.parent_path()).Number());
}

DataFolderLock::DataFolderLock(const fs::path& folder) {
    // The folders above belong to the user, and follow the umask; this one is the player's alone.
    std::error_code ignored;
    fs::create_directories(folder.parent_path(), ignored);
    // On later runs this normally fails with EEXIST, so the error is only kept, and used below if
    // the folder turns out not to be there.
    const int made = mkdir(folder.c_str(), 0700) == 0 ? 0 : errno;
    m_Folder = OpenFolder(folder);
    struct stat status {};
    // Where nothing is there, it is not a folder that cannot be read but one that cannot be made.
    if (struct stat found{}; !m_Folder && made != 0 && lstat(folder.c_str(), &found) != 0)
        throw std::system_error(made, std::generic_category(), "Cannot create the data folder " + folder.string());
    if (!m_Folder || fstat(m_Folder.Number(), &status) != 0)
        throw UnreadableFile(folder, errno);
    // The lock belongs to the open descriptor, which is why `m_Folder` is kept as a member.
    // LOCK_NB makes a second copy fail at once instead of waiting for the first to end.
    if (flock(m_Folder.Number(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw std::runtime_error("Another copy of the game is already running on the data folder " +
                                     folder.string());
        throw std::system_error(errno, std::generic_category(), "Cannot lock the data folder " + folder.string());
    }
    if (!KeepToOwner(m_Folder.Number(), status))
        Log::Warning("[Files] Others can still read the data folder {}: {}", folder.string(), std::strerror(errno));
}

} // namespace Engine
