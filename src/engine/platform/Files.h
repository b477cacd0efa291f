#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

/// Whether a write waits for the disk, and so outlasts a power cut as well as a kill.
enum class Sync { Wait, Skip };

/// Writes a draft and renames it, so that the file is always either the old or the new one. Only its owner can read it.
/// Throws std::system_error.
void ReplaceFile(const std::filesystem::path& file, std::string_view contents, Sync sync = Sync::Wait);

/// Keeps other running copies of the game out of a data folder, which it creates if need be.
/// The lock ends with this object or the process, and needs no write access.
class DataFolderLock {
public:
    /// Throws std::runtime_error, with a message for the player, when another copy holds the folder.
    explicit DataFolderLock(const std::filesystem::path& folder);

private:
    Descriptor m_Folder;
};

} // namespace Engine
