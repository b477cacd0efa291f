/*
 * Ties a directory under the system's temporary path to the lifetime of an object.
 */
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace KVB::Dravik::Harness {

/// A new, private folder that goes with this object, contents and all.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // `mkdtemp` replaces the six X in place, so the string has to be writable and is the real
        // path only after the call.
        std::string name = std::filesystem::temp_directory_path() / "dravik-XXXXXX";
        if (!mkdtemp(name.data()))
            throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
        m_Path = name;
    }

    // With a copy, the first of the two to go would delete the folder of the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    ~TemporaryFolder() {
        // The overload with an error code keeps the destructor from throwing when something cannot
        // be removed.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace KVB::Dravik::Harness
