#pragma once

#include "board/models/Model.h"
#include "board/plan/SourceText.h"

#include <deque>
#include <map>

namespace KVB::Dravik::Board {

/// The paints and models of content/models, in the language of docs/boards.md. Whatever is wrong with them is a
/// ContentError that names the file, line and column.
class ModelLibrary {
public:
    ModelLibrary() = default;
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    /// All of the game's model files, read on first use.
    static const ModelLibrary& Shared();

    void Add(std::string fileName, std::string text);

    bool Has(std::string_view model) const { return m_Definitions.contains(model); }
    std::vector<std::string> Names() const;
    const Paint& FindPaint(std::string_view name) const;

    /// `paints` replace the defaults of the model's first parameters.
    Model Build(std::string_view model, std::span<const Paint* const> paints = {}) const;

private:
    class Builder;

    struct Parameter {
        std::string_view name;
        Word paint;
    };

    struct Definition {
        std::vector<Parameter> parameters;
        std::vector<std::vector<Word>> lines;
    };

    void AddPaint(std::span<const Word> words);
    Definition& AddDefinition(std::span<const Word> words);

    /// File names and texts; every word points into them.
    std::deque<std::string> m_Sources;
    std::map<std::string_view, Paint> m_Paints;
    std::map<std::string_view, Definition> m_Definitions;
};

} // namespace KVB::Dravik::Board
