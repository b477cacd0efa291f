/*
 * Keeps the program's folders in function-local statics, worked out on first use and handed out by
 * reference. The setters assign to those same objects, so a reference obtained earlier shows the
 * new folder too. `StaysInside` judges a path by its text alone, without touching the disk.
 */
#include "engine/core/Paths.h"

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace Engine::Paths {
namespace {

/// The two folders of one home.
struct Home {
    explicit Home(const fs::path& folder) : content(folder / "content"), baked(folder / "baked") {}

    fs::path content, baked;
};

/// The build folder, or the shared folder of an installed program, until another is set.
Home& CurrentHome() {
    static Home home([] {
        std::error_code error;
        const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path();
        // A program at /opt/game/bin/run with no content folder beside it uses
        // /opt/game/share/dravik.
        return fs::exists(beside / "content", error) ? beside : beside.parent_path() / "share" / "dravik";
    }());
    return home;
}

fs::path& DataFolder() {
    static fs::path folder = [] {
        // An unset, empty or relative value falls through to `HOME`.
        if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
            return fs::path(data) / "dravik";
        const char* home = std::getenv("HOME");
        return fs::path(home ? home : ".") / ".local" / "share" / "dravik";
    }();
    return folder;
}

} // namespace

const fs::path& Content() {
    return CurrentHome().content;
}

const fs::path& Baked() {
    return CurrentHome().baked;
}

void SetHome(const fs::path& folder) {
    CurrentHome() = Home(folder);
}

const fs::path& Data() {
    return DataFolder();
}

void SetData(fs::path folder) {
    DataFolder() = std::move(folder);
}

bool StaysInside(std::string_view relative) {
    // The explicit length keeps the NUL in the set; a plain C string would end at the backslash.
    if (relative.empty() || relative.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return false;
    const fs::path path(relative);
    // Any ".." step is refused, even in "a/../b".
    return path.is_relative() && std::ranges::none_of(path, [](const fs::path& step) { return step == ".."; });
}

} // namespace Engine::Paths
