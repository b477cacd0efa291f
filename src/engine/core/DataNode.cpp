/*
 * Parses JSON text into one shared, constant document and hands out light nodes that each point at
 * a value inside it. Parse and Load build the document, and Items, Members and Find make further
 * nodes that share its ownership. A typed getter checks the kind first and goes through Fail on a
 * mismatch. Only then does Place search the document for the node's path, so nodes carry no path
 * of their own.
 */
#include "engine/core/DataNode.h"

#include "engine/core/Paths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kDeepestNesting = 128;

const Json& AsJson(const void* value) {
    return *static_cast<const Json*>(value);
}

/// The way from `from` down to `to`. Named array elements appear by name, as people think of them.
std::optional<std::string> PathTo(const Json& from, const Json& to) {
    // Compares addresses, not contents, so two equal values in different places are never
    // confused.
    if (&from == &to)
        return "";
    if (!from.is_structured())
        return std::nullopt;
    // Searches depth first and builds the path while returning. In
    // {"rooms":[{"name":"hall","size":4}]} the 4 gives "/rooms/hall/size"; without the name it
    // would be "/rooms/0/size".
    for (const auto& item : from.items()) {
        if (const auto rest = PathTo(item.value(), to)) {
            const auto name = item.value().find("name");
            const bool isNamed = from.is_array() && name != item.value().end() && name->is_string();
            return "/" + (isNamed ? name->get<std::string>() : item.key()) + *rest;
        }
    }
    return std::nullopt;
}

} // namespace

// Nodes hold raw pointers into `root`, so a document must not change or move once it is built.
struct DataNode::Document {
    std::string source;
    Json root;
};

// All empty nodes share one static null. Their document pointer stays empty, which Place checks
// before it follows it.
DataNode::DataNode() {
    static const Json null;
    m_Value = &null;
}

DataNode::DataNode(std::shared_ptr<const Document> document, const void* value)
    : m_Document(std::move(document)), m_Value(value) {}

DataNode DataNode::Parse(std::string_view text, std::string source) {
    // The parser calls this as it goes, so the limit stops it mid-text. That also bounds the
    // recursion in PathTo.
    const auto limitDepth = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > kDeepestNesting)
            throw ContentError(source + ": nested too deeply");
        // True tells the parser to keep the value.
        return true;
    };
    try {
        // `source` is copied, not moved, because the handlers still need it when parsing fails.
        const auto document = std::make_shared<const Document>(source, Json::parse(text, limitDepth));
        return {document, &document->root};
    } catch (const Json::exception& error) {
        // The library's messages open with a bracketed identifier, such as
        // "[json.exception.parse_error.101] ", which is cut off here.
        const std::string_view problem = error.what();
        throw ContentError(fmt::format("{}: {}", source, problem.substr(problem.find("] ") + 2)));
    }
}

DataNode DataNode::Load(const std::filesystem::path& file) {
    const std::string inContent = file.lexically_relative(Paths::Content());
    // Messages show the path relative to the content folder where StaysInside accepts it,
    // otherwise the path as given.
    const std::string source = Paths::StaysInside(inContent) ? inContent : file.string();
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw ContentError(source + ": cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.view(), source);
}

bool DataNode::IsNull() const {
    return AsJson(m_Value).is_null();
}

bool DataNode::IsBool() const {
    return AsJson(m_Value).is_boolean();
}

bool DataNode::IsInt() const {
    return AsJson(m_Value).is_number_integer();
}

bool DataNode::IsNumber() const {
    return AsJson(m_Value).is_number();
}

bool DataNode::IsString() const {
    return AsJson(m_Value).is_string();
}

bool DataNode::IsArray() const {
    return AsJson(m_Value).is_array();
}

bool DataNode::IsObject() const {
    return AsJson(m_Value).is_object();
}

bool DataNode::AsBool() const {
    if (!IsBool())
        Fail("expected true or false");
    return AsJson(m_Value).get<bool>();
}

int DataNode::AsInt() const {
    // Compares as double, so that 2147483648 is refused before the narrowing below. The test is
    // symmetric, so -2147483648 is refused too. A number written as 3.0 is not an integer here.
    if (!IsInt() || std::abs(AsJson(m_Value).get<double>()) > std::numeric_limits<int>::max())
        Fail("expected a whole number");
    return AsJson(m_Value).get<int>();
}

float DataNode::AsFloat() const {
    if (!IsNumber())
        Fail("expected a number");
    return AsJson(m_Value).get<float>();
}

// The reference points into the document and lasts only while some node still holds it.
const std::string& DataNode::AsString() const {
    if (!IsString())
        Fail("expected a text");
    return AsJson(m_Value).get_ref<const std::string&>();
}

std::vector<DataNode> DataNode::Items() const {
    if (!IsArray())
        Fail("expected a list");
    std::vector<DataNode> items;
    for (const Json& item : AsJson(m_Value))
        items.push_back({m_Document, &item});
    return items;
}

std::vector<DataNode> DataNode::OneOrMore() const {
    return IsArray() ? Items() : std::vector<DataNode>{*this};
}

std::vector<std::pair<std::string, DataNode>> DataNode::Members() const {
    if (!IsObject())
        Fail("expected an object");
    std::vector<std::pair<std::string, DataNode>> members;
    for (const auto& [key, value] : AsJson(m_Value).get_ref<const Json::object_t&>())
        members.push_back({key, {m_Document, &value}});
    return members;
}

// A linear scan by exact name. A member whose value is null still counts as found; only an absent
// one gives nullopt.
std::optional<DataNode> DataNode::Find(std::string_view key) const {
    if (!IsObject())
        Fail("expected an object");
    for (const auto& [name, value] : AsJson(m_Value).get_ref<const Json::object_t&>())
        if (name == key)
            return DataNode(m_Document, &value);
    return std::nullopt;
}

DataNode DataNode::operator[](std::string_view key) const {
    const std::optional<DataNode> member = Find(key);
    if (!member)
        Fail(fmt::format("\"{}\" is missing", key));
    return *member;
}

// The failure is raised on the unexpected member, not on this object, so the message leads
// straight to it.
void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Members())
        if (std::ranges::find(keys, key) == keys.end())
            value.Fail(fmt::format("unknown member; expected one of: {}", fmt::join(keys, ", ")));
}

std::string DataNode::Text() const {
    return AsJson(m_Value).dump();
}

std::string DataNode::Place() const {
    if (!m_Document)
        return "(no content)";
    const std::string path = PathTo(m_Document->root, AsJson(m_Value)).value_or("");
    // The root has an empty path and shows as the source alone.
    return path.empty() ? m_Document->source : m_Document->source + " at " + path;
}

void DataNode::Fail(std::string_view problem) const {
    throw ContentError(fmt::format("{}: {}", Place(), problem));
}

} // namespace Engine
