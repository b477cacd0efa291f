/*
 * Reads content files and cuts their text into lines and words that remember their place for error
 * messages. Lines and words are views, valid only as long as the text they were cut from.
 */
#include "board/plan/SourceText.h"

#include "engine/core/DataNode.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <fmt/core.h>

namespace KVB::Dravik::Board {

void SourcePlace::Fail(const std::string& problem) const {
    throw Engine::ContentError(fmt::format("{}:{}:{}: {}", *file, line, column, problem));
}

std::string ReadContentFile(const std::string& path) {
    // A path that leads out of the content folder gets the same error as a missing file.
    if (Engine::Paths::StaysInside(path))
        if (std::optional<std::string> text = Engine::ReadWholeFile(Engine::Paths::Content() / path))
            return std::move(*text);
    throw Engine::ContentError(path + ": there is no such file");
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        // The last line may lack its line break, so the length is capped. It must be removed
        // before the '\r' is trimmed, which would shorten the count.
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::vector<Word> SplitWords(std::string_view line, SourcePlace place) {
    std::vector<Word> words;
    for (std::size_t start = line.find_first_not_of(' '); start != line.npos;) {
        const std::size_t end = line.find(' ', start);
        place.column = static_cast<int>(start) + 1;
        words.push_back({line.substr(start, end - start), place});
        // After the last word end is npos, so this search finds nothing and the loop stops.
        start = line.find_first_not_of(' ', end);
    }
    return words;
}

} // namespace KVB::Dravik::Board
