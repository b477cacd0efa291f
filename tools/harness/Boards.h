#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The boards that the content offers, for tests and tools that visit each of them.
namespace KVB::Dravik::Harness {

struct ContentBoard {
    int id = 0;
    /// The name of its floor plan, by which tests and tools ask for it: "manor" for `boards/manor.txt`.
    std::string name;
    /// The furnishing of its house.
    std::string style;
};

/// Every board of the content, in the order of their ids. A board whose scene names no floor plan throws a
/// `ContentError`.
const std::vector<ContentBoard>& ContentBoards();
/// The names of them all, for the parameters of a test.
std::vector<std::string> ContentBoardNames();
/// Throws `std::invalid_argument` for a name that is no board's.
const ContentBoard& BoardNamed(std::string_view name);

} // namespace KVB::Dravik::Harness
