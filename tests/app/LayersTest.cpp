/*
 * Reads the sources under src/ as text and judges their include lines, without compiling anything.
 * `IncludesOf` parses one file and `Reached` follows the project's own headers from there. Two
 * tests judge all that a file reaches, another only what it includes directly, and the last makes
 * sure that the scan finds files and includes at all.
 */
#include "ProjectFiles.h"

#include <gmock/gmock.h>

#include <regex>

namespace {

namespace fs = std::filesystem;

/// The rules of the layers that no include path can keep: the build already refuses an include from a lower
/// library of anything above it.
struct Rule {
    std::string_view what;
    /// Beginnings of paths under src/.
    std::vector<std::string_view> parts;
    std::vector<std::string_view> forbidden;
};

const fs::path& Sources() {
    static const fs::path sources = ProjectFiles::Root() / "src";
    return sources;
}

bool StartsWithAny(const std::string& path, std::span<const std::string_view> beginnings) {
    return std::ranges::any_of(beginnings, [&](std::string_view beginning) { return path.starts_with(beginning); });
}

std::vector<std::string> SourceFiles() {
    return ProjectFiles::List(Sources(), {".h", ".cpp"});
}

/// What a file includes: the project's headers as paths under src/, and the others in angle brackets.
struct Includes {
    std::vector<std::string> ours;
    std::vector<std::string> others;
};

const Includes& IncludesOf(const std::string& file) {
    // Many files reach the same headers, so each file is parsed once. The returned reference stays
    // valid as the cache grows, because a `std::map` does not move its entries.
    static std::map<std::string, Includes> known;
    if (const auto found = known.find(file); found != known.end())
        return found->second;
    static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])",
                                    std::regex::ECMAScript | std::regex::multiline);
    Includes includes;
    const std::string text = ProjectFiles::Read(Sources() / file);
    for (std::sregex_iterator match(text.begin(), text.end(), include), end; match != end; ++match)
        ((*match)[1] == "\"" ? includes.ours : includes.others).push_back((*match)[2]);
    return known.emplace(file, std::move(includes)).first->second;
}

/// Every project header that `file` reaches, each with the file through which it does first.
std::map<std::string, std::string> Reached(const std::string& file) {
    // The starting file is not entered here, so it turns up only if something that it reaches
    // includes it. If a.h and b.h include each other, `Reached("a.h")` gives b.h through a.h and
    // a.h through b.h. A header is followed only when first entered, which ends the walk in spite
    // of circles.
    std::map<std::string, std::string> reached;
    std::vector<std::string> pending{file};
    while (!pending.empty()) {
        const std::string through = std::move(pending.back());
        pending.pop_back();
        for (const std::string& header : IncludesOf(through).ours)
            if (fs::exists(Sources() / header) && reached.emplace(header, through).second)
                pending.push_back(header);
    }
    return reached;
}

TEST(Layers, TheReasoningOfTheGameIncludesNoScreen) {
    // The dot at the end of "board/BoardNavigator." takes in both the header and the source, but
    // no file with a longer name.
    const std::vector<Rule> rules{
        {"the rules, the computer players and the navigator",
         {"game/rules/", "ai/", "board/BoardNavigator."},
         {"ui/", "frontend/", "kit/ui/"}},
    };
    for (const Rule& rule : rules) {
        for (const std::string& file : SourceFiles()) {
            if (!StartsWithAny(file, rule.parts))
                continue;
            for (const auto& [header, through] : Reached(file))
                EXPECT_FALSE(StartsWithAny(header, rule.forbidden))
                    << rule.what << ": " << file << " reaches " << header << " through " << through;
        }
    }
}

TEST(Layers, HeadersFormNoCircle) {
    for (const std::string& file : SourceFiles()) {
        if (!file.ends_with(".h"))
            continue;
        const auto reached = Reached(file);
        // The message is built only on failure, so `at` is not called for a file that is missing
        // from `reached`.
        EXPECT_FALSE(reached.contains(file)) << file << " includes itself through " << reached.at(file);
    }
}

// Here `parts` are the places that may include the forbidden headers, while in the rule for the
// reasoning they are the files under restriction. So SDL.h passes in engine/platform/Window.cpp,
// whose path begins with "engine/".
TEST(Layers, OutsideLibrariesStayInTheirLayer) {
    const std::vector<Rule> rules{
        {"window, drawing, sound and type", {"engine/"}, {"SDL", "GLES", "EGL", "GL/", "AL/", "ft2build", "freetype"}},
        {"the database", {"backend/"}, {"sqlite3", "SQLiteCpp"}},
    };
    for (const std::string& file : SourceFiles())
        for (const std::string& header : IncludesOf(file).others)
            for (const Rule& rule : rules)
                EXPECT_FALSE(StartsWithAny(header, rule.forbidden) && !StartsWithAny(file, rule.parts))
                    << file << " includes <" << header << ">, which belongs to " << rule.parts.front();
}

// With an empty file list or a pattern that matches nothing, the other tests would pass without
// checking anything.
TEST(Layers, FindsTheFilesThatItChecks) {
    const std::vector<std::string> files = SourceFiles();
    EXPECT_THAT(files, testing::Contains("game/rules/Node.h"));
    EXPECT_THAT(Reached("board/BoardNavigator.cpp"), testing::Contains(testing::Key("board/TileLocation.h")));
    EXPECT_THAT(IncludesOf("engine/platform/Window.cpp").others, testing::Contains("SDL.h"));
}

} // namespace
