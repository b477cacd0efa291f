/*
 * Turns model files into models in two stages. Add splits a text into words and files them as
 * paints and definitions, without looking up the names they use, so that files can refer to each
 * other in any order. Build then replays a definition's lines through a Builder, which reads a
 * part from each line, places its copies, and starts another Builder for a model within the model.
 * Words are views of m_Sources, and the paint pointers in a result lead into the library, so the
 * library must outlive both.
 */
#include "board/models/ModelLibrary.h"

#include "board/models/ModelLine.h"
#include "board/models/Shapes.h"
#include "engine/core/Paths.h"

#include <set>

namespace KVB::Dravik::Board {
namespace {

// The outermost model is at depth 0, so a chain of 13 definitions still builds and a 14th fails.
// Without a limit, a model that uses itself would recurse until the stack ran out.
constexpr int kMaxNesting = 12;

} // namespace

/// Builds one use of one definition.
class ModelLibrary::Builder {
public:
    Builder(const ModelLibrary& library, const Definition& definition, std::span<const Paint* const> paints, int depth)
        : m_Library(library), m_Definition(definition), m_Paints(paints.begin(), paints.end()), m_Depth(depth) {
        // Fills up with defaults: of three parameters and one given paint, the second and third
        // keep their own. They are looked up here because a paint may be defined after the model
        // that names it.
        while (m_Paints.size() < definition.parameters.size())
            m_Paints.push_back(LibraryPaint(definition.parameters[m_Paints.size()].paint));
    }

    Model Run() const {
        Model model;
        for (const std::vector<Word>& words : m_Definition.lines) {
            ModelLine line(words);
            // ReadPart must come first: it stops at the first placement word, and Placements takes
            // the rest of the line.
            const Model part = ReadPart(line);
            for (const Mat4& placement : line.Placements())
                model.Append(part, placement);
        }
        return model;
    }

private:
    const Paint* LibraryPaint(const Word& name) const {
        const auto found = m_Library.m_Paints.find(name.text);
        if (found == m_Library.m_Paints.end())
            name.place.Fail("unknown paint '" + std::string(name.text) + '\'');
        return &found->second;
    }

    const Paint* ReadPaint(ModelLine& line) const {
        const Word& name = line.Next();
        // A parameter hides a library paint of the same name.
        const auto parameter = std::ranges::find(m_Definition.parameters, name.text, &Parameter::name);
        return parameter == m_Definition.parameters.end() ? LibraryPaint(name)
                                                          : m_Paints[parameter - m_Definition.parameters.begin()];
    }

    Model ReadPart(ModelLine& line) const {
        const Word& kind = line.Next();
        Model part;
        if (kind.text == "lamp") {
            const float reach = line.Number(), strength = line.Number();
            part.lamps.push_back({.light = Vec3(ReadPaint(line)->colour.ToVec4()) * strength, .reach = reach});
        } else if (kind.text == "mark") {
            part.marks.emplace_back().name = line.Next().text;
            part.marks[0].paint = line.AtPlacement() ? nullptr : ReadPaint(line);
        } else if (std::optional<Geometry> shape = ReadShape(kind.text, line)) {
            if (IsGroundShape(kind.text))
                part.AddGround(std::move(*shape), *ReadPaint(line));
            else
                part.AddSolid(std::move(*shape), *ReadPaint(line));
        } else {
            part = ReadModel(kind.text, line);
        }
        return part;
    }

    Model ReadModel(std::string_view name, ModelLine& line) const {
        const auto found = m_Library.m_Definitions.find(name);
        if (found == m_Library.m_Definitions.end())
            line.Fail("unknown shape or model '" + std::string(name) + '\'');
        if (m_Depth == kMaxNesting)
            line.Fail("the model contains itself");

        std::vector<const Paint*> paints;
        // Read with this model's own parameters, so a paint given to the outer model can be passed
        // down through the levels.
        while (!line.AtPlacement())
            paints.push_back(ReadPaint(line));
        if (paints.size() > found->second.parameters.size())
            line.Fail("too many paints for " + std::string(name));
        return Builder(m_Library, found->second, paints, m_Depth + 1).Run();
    }

    const ModelLibrary& m_Library;
    const Definition& m_Definition;
    std::vector<const Paint*> m_Paints;
    int m_Depth;
};

const ModelLibrary& ModelLibrary::Shared() {
    static const std::unique_ptr<const ModelLibrary> shared = [] {
        // Sorted, because a directory is listed in no fixed order, and the order decides which of
        // two equal names is reported.
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Paths::Content() / "models"))
            if (entry.path().extension() == ".txt")
                files.insert(entry.path().lexically_relative(Paths::Content()).generic_string());

        auto library = std::make_unique<ModelLibrary>();
        for (const std::string& file : files)
            library->Add(file, ReadContentFile(file));
        return library;
    }();
    return *shared;
}

void ModelLibrary::Add(std::string fileName, std::string text) {
    // A deque leaves its strings where they are as it grows, so the views and the file name
    // pointer stay valid.
    SourcePlace place{&m_Sources.emplace_back(std::move(fileName)), 0};
    Definition* open = nullptr;
    for (const std::string_view line : SplitLines(m_Sources.emplace_back(std::move(text)))) {
        ++place.line;
        std::vector<Word> words = SplitWords(line.substr(0, line.find("//")), place);
        // A blank or comment line does not end the open model.
        if (words.empty())
            continue;
        // Tested before the indentation, so a model's own lines cannot begin with either keyword.
        if (words[0].text == "model") {
            open = &AddDefinition(words);
        } else if (words[0].text == "paint") {
            AddPaint(words);
            open = nullptr;
        } else if (open && words[0].place.column > 1) {
            open->lines.push_back(std::move(words));
        } else {
            words[0].place.Fail("expected 'paint', 'model' or an indented line of a model");
        }
    }
}

void ModelLibrary::AddPaint(std::span<const Word> words) {
    ModelLine line(words);
    line.Next();
    const auto [entry, isNew] = m_Paints.try_emplace(line.Next().text);
    if (!isNew)
        line.Fail("the paint is defined twice");

    Paint& paint = entry->second;
    const std::optional<Color> colour = Color::Parse(line.Next().text);
    if (!colour)
        line.Fail("expected a colour such as #C9A25A");
    paint.colour = *colour;
    // The order is fixed: glows, then pattern with its picture and distance.
    paint.glows = line.Accept("glows");
    if (line.Accept("pattern")) {
        paint.pattern = line.Next().text;
        paint.repeat = line.Number();
    }
    if (!line.AtEnd())
        line.Next().place.Fail("expected 'glows' or 'pattern'");
}

ModelLibrary::Definition& ModelLibrary::AddDefinition(std::span<const Word> words) {
    ModelLine line(words);
    line.Next();
    const auto [entry, isNew] = m_Definitions.try_emplace(line.Next().text);
    if (!isNew)
        line.Fail("the model is defined twice");

    while (!line.AtEnd()) {
        const Word& word = line.Next();
        const std::size_t equals = word.text.find('=');
        if (equals == word.text.npos)
            line.Fail("expected parameter=paint");
        // wall=stone gives the parameter wall with the default stone. The default keeps the place
        // of the whole word, for errors found when it is looked up.
        entry->second.parameters.push_back({word.text.substr(0, equals), {word.text.substr(equals + 1), word.place}});
    }
    return entry->second;
}

std::vector<std::string> ModelLibrary::Names() const {
    // Filled in map order, so the names come out sorted.
    std::vector<std::string> names;
    for (const auto& [name, definition] : m_Definitions)
        names.emplace_back(name);
    return names;
}

const Paint& ModelLibrary::FindPaint(std::string_view name) const {
    const auto found = m_Paints.find(name);
    if (found == m_Paints.end())
        throw ContentError("No paint is named '" + std::string(name) + '\'');
    return found->second;
}

Model ModelLibrary::Build(std::string_view model, std::span<const Paint* const> paints) const {
    const auto found = m_Definitions.find(model);
    if (found == m_Definitions.end())
        throw ContentError("No model is named '" + std::string(model) + '\'');
    return Builder(*this, found->second, paints, 0).Run();
}

} // namespace KVB::Dravik::Board
