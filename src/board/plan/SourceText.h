#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KVB::Dravik::Board {

/// Where something stands in a floor plan or model file. Lines and columns count from 1.
struct SourcePlace {
    const std::string* file = nullptr;
    int line = 1;
    int column = 1;

    /// Throws a ContentError that reads "file:line:column: problem".
    [[noreturn]] void Fail(const std::string& problem) const;
};

struct Word {
    std::string_view text;
    SourcePlace place;
};

/// The text of a file in the content folder; a ContentError where there is none.
std::string ReadContentFile(const std::string& path);

/// Accepts both kinds of line ending.
std::vector<std::string_view> SplitLines(std::string_view text);

std::vector<Word> SplitWords(std::string_view line, SourcePlace place);

} // namespace KVB::Dravik::Board
