#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace Engine {

/// Owns an open file or socket.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : m_Number(number) {}
    Descriptor(Descriptor&& other) noexcept : m_Number(std::exchange(other.m_Number, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(m_Number, other.m_Number);
        return *this;
    }
    ~Descriptor();

    int Number() const { return m_Number; }
    explicit operator bool() const { return m_Number >= 0; }

private:
    int m_Number;
};

/// None when the path is not a file that can be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Something that is there and cannot be read: a file of another user's, a folder, a link that leads nowhere. It is
/// not damaged, and may hold all that the player has, so nothing must be written in its place.
class UnreadableFile : public std::system_error {
public:
    UnreadableFile(const std::filesystem::path& file, int error);
};

/// One of the player's own files. None when nothing is there; throws `UnreadableFile` when something is there that
/// cannot be read as a file.
std::optional<std::string> ReadPlayerFile(const std::filesystem::path& file);

/// Throws `UnreadableFile` for the first file in the folder that is there and cannot be read, before anything in it
/// is written: whichever of the player's files it is, the game must not go on as if it were missing.
void CheckPlayerFiles(const std::filesystem::path& folder);

/// Takes away whatever access others have to a file or folder of the player's, and warns where it cannot. Nothing
/// where there is no such thing. Main thread only.
void KeepToOwner(const std::filesystem::path& path);

/// Whether a write waits for the disk, and so outlasts a power cut as well as a kill.
enum class Sync { Wait, Skip };

/// Writes a draft and renames it, so that the file is always either the old or the new one. Only its owner can read
/// it, whatever the umask or an old draft. Throws std::system_error.
void ReplaceFile(const std::filesystem::path& file, std::string_view contents, Sync sync = Sync::Wait);

/// Keeps other running copies of the game out of a data folder, which it creates if need be, and others out of its
/// contents. The lock ends with this object or the process, and needs no write access.
class DataFolderLock {
public:
    /// Throws std::runtime_error, with a message for the player, when another copy holds the folder or it cannot be
    /// created, and `UnreadableFile` when it is there and cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);

private:
    Descriptor m_Folder;
};

} // namespace Engine
