#pragma once

#include "board/plan/SourceText.h"
#include "kit/Kit.h"

#include <span>

namespace KVB::Dravik::Board {

/// Reads one line of a model file from left to right, and fails at the word that is not what was asked for.
class ModelLine {
public:
    explicit ModelLine(std::span<const Word> words) : m_Words(words) {}

    bool AtEnd() const { return m_Next == m_Words.size(); }
    bool AtNumber() const;
    bool AtPlacement() const;

    /// Takes the next word if it is this one.
    bool Accept(std::string_view keyword);

    const Word& Next();
    float Number();
    float NumberOr(float fallback) { return AtNumber() ? Number() : fallback; }
    int Count(int least);

    /// At least `least` words of the form "a,b".
    std::vector<Vec2> Pairs(std::size_t least);

    /// At least `least` words of the form "x,y,z", or "x,z" for a point on the floor.
    std::vector<Vec3> Points(std::size_t least);

    /// The rest of the line: one matrix for each copy that its moves and repetitions ask for.
    std::vector<Mat4> Placements();

    /// Blames the word that was read last.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    std::vector<float> Numbers(std::string_view text) const;
    Vec3 Point(std::string_view text) const;
    Mat4 Spot(std::string_view text) const;
    std::vector<Mat4> Step();

    std::span<const Word> m_Words;
    std::size_t m_Next = 0;
};

} // namespace KVB::Dravik::Board
