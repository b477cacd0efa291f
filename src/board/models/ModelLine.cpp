/*
 * Reads a line's words through one cursor, m_Next, which only moves forward. The caller first
 * takes the words that describe a part, asking AtNumber or AtPlacement where a list may end, and
 * then calls Placements for the rest. Placements turns each keyword into a set of matrices and
 * combines it with those before it. A word that does not fit ends in Fail, which points at the
 * word just taken.
 */
#include "board/models/ModelLine.h"

#include <algorithm>
#include <charconv>
#include <glm/ext/matrix_transform.hpp>

namespace KVB::Dravik::Board {
namespace {

constexpr std::string_view kPlacementWords[] = {"at", "turn", "tilt", "roll", "scale", "row", "around", "mirror"};
constexpr int kMaxCount = 200;
const Mat4 kInPlace(1);

Mat4 Rotation(float degrees, Vec3 axis) {
    return glm::rotate(kInPlace, glm::radians(degrees), axis);
}

Mat4 Turn(float degrees) {
    return Rotation(degrees, {0, 1, 0});
}

} // namespace

bool ModelLine::AtNumber() const {
    return !AtEnd() && m_Words[m_Next].text.find_first_of("-.0123456789") == 0;
}

bool ModelLine::AtPlacement() const {
    // The end of the line counts too, so that loops over optional words stop there.
    return AtEnd() || std::ranges::count(kPlacementWords, m_Words[m_Next].text) > 0;
}

bool ModelLine::Accept(std::string_view keyword) {
    const bool found = !AtEnd() && m_Words[m_Next].text == keyword;
    m_Next += found;
    return found;
}

const Word& ModelLine::Next() {
    if (AtEnd())
        Fail("the line ends too early");
    return m_Words[m_Next++];
}

void ModelLine::Fail(const std::string& problem) const {
    // m_Next is already past the word just read. Before any read the first word is blamed, so a
    // line needs at least one.
    m_Words[m_Next ? m_Next - 1 : 0].place.Fail(problem);
}

std::vector<float> ModelLine::Numbers(std::string_view text) const {
    std::vector<float> numbers;
    const char* const end = text.data() + text.size();
    for (const char* next = text.data();; ++next) {
        const auto [stop, error] = std::from_chars(next, end, numbers.emplace_back());
        if (error != std::errc() || (stop != end && *stop != ','))
            Fail("expected a number");
        // In 1,2.5 the first number stops at the comma, and ++next steps over it. A comma at the
        // end leaves nothing to parse and fails, so the result always holds at least one number.
        if ((next = stop) == end)
            return numbers;
    }
}

float ModelLine::Number() {
    const std::vector<float> numbers = Numbers(Next().text);
    if (numbers.size() != 1)
        Fail("expected a single number");
    return numbers[0];
}

int ModelLine::Count(int least) {
    const float count = Number();
    // Negated so that nan, for which both comparisons are false, fails as well.
    if (!(count >= least && count <= kMaxCount))
        Fail("expected a count from " + std::to_string(least) + " to " + std::to_string(kMaxCount));
    return static_cast<int>(count);
}

std::vector<Vec2> ModelLine::Pairs(std::size_t least) {
    std::vector<Vec2> pairs;
    while (AtNumber() || pairs.size() < least) {
        const std::vector<float> numbers = Numbers(Next().text);
        if (numbers.size() != 2)
            Fail("expected two numbers");
        pairs.emplace_back(numbers[0], numbers[1]);
    }
    return pairs;
}

Vec3 ModelLine::Point(std::string_view text) const {
    const std::vector<float> numbers = Numbers(text);
    if (numbers.size() != 2 && numbers.size() != 3)
        Fail("expected x,z or x,y,z");
    return {numbers.front(), numbers.size() == 3 ? numbers[1] : 0, numbers.back()};
}

std::vector<Vec3> ModelLine::Points(std::size_t least) {
    std::vector<Vec3> points;
    while (AtNumber() || points.size() < least)
        points.push_back(Point(Next().text));
    return points;
}

/// "x,z", then "@degrees" and "*size" where wanted.
Mat4 ModelLine::Spot(std::string_view text) const {
    const auto takeSuffix = [&](char sign, float fallback) {
        const std::size_t start = text.find(sign);
        if (start == text.npos)
            return fallback;
        const float value = Numbers(text.substr(start + 1))[0];
        text = text.substr(0, start);
        return value;
    };
    // The size goes first: from 1,2@90*3 it takes 3 and leaves 1,2@90 for the angle, which would
    // otherwise read 90*3 and fail.
    const float size = takeSuffix('*', 1);
    const float degrees = takeSuffix('@', 0);
    // Applied from right to left: size, turn, move. Neither size nor turn shifts the spot itself.
    return glm::translate(kInPlace, Point(text)) * Turn(degrees) * glm::scale(kInPlace, Vec3(size));
}

std::vector<Mat4> ModelLine::Step() {
    std::vector<Mat4> copies;
    const std::string_view keyword = Next().text;
    if (keyword == "at") {
        do
            copies.push_back(Spot(Next().text));
        while (AtNumber());
    } else if (keyword == "turn" || keyword == "tilt" || keyword == "roll") {
        const Vec3 axis(keyword == "tilt", keyword == "turn", keyword == "roll");
        do
            copies.push_back(Rotation(Number(), axis));
        while (AtNumber());
    } else if (keyword == "scale") {
        const std::vector<float> size = Numbers(Next().text);
        if ((size.size() != 1 && size.size() != 3) || std::ranges::count(size, 0.f) > 0)
            Fail("expected one or three sizes other than 0");
        // A single size serves all three axes, since the index 1 / 2 is 0; for three sizes it is
        // 1.
        copies.push_back(glm::scale(kInPlace, {size.front(), size[size.size() / 2], size.back()}));
    } else if (keyword == "row") {
        const int count = Count(1);
        const Vec3 step = Point(Next().text);
        for (int i = 0; i < count; ++i)
            copies.push_back(glm::translate(kInPlace, step * (i - (count - 1) / 2.f)));
    } else if (keyword == "around") {
        const int count = Count(1);
        for (int i = 0; i < count; ++i)
            copies.push_back(Turn(360.f * i / count));
    } else if (keyword == "mirror") {
        const std::string_view axis = Next().text;
        if (axis != "x" && axis != "z")
            Fail("expected x or z");
        copies = {kInPlace, glm::scale(kInPlace, axis == "x" ? Vec3(-1, 1, 1) : Vec3(1, 1, -1))};
    } else {
        Fail("expected at, turn, tilt, roll, scale, row, around or mirror");
    }
    return copies;
}

std::vector<Mat4> ModelLine::Placements() {
    std::vector placements{kInPlace};
    while (!AtEnd()) {
        std::vector<Mat4> moved;
        // Each step acts on the copies made so far: "at 2,0 around 4" sets four copies on a circle
        // of radius 2, while "around 4 at 2,0" turns them in place and then moves them together.
        for (const Mat4& step : Step())
            for (const Mat4& placement : placements)
                moved.push_back(step * placement);
        placements = std::move(moved);
    }
    return placements;
}

} // namespace KVB::Dravik::Board
