#include "ProjectFiles.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

/// A function of the code that takes the name of a bus event, and which of its arguments that is.
struct Carrier {
    std::string_view function;
    int argument;
    /// Put before the name, for a function that makes one.
    std::string_view prefix = {};
};

/// Through these the code sends and listens. Helpers that pass a name on to the bus are here too, so that their
/// callers' names are read, and so is the name that a card view sends when it is tapped.
const std::vector<Carrier> kSenders{
    {"SendEvent", 0}, {"SendWarning", 0}, {"GrantHintCards", 1}, {"SetClickEventName", 0}};
const std::vector<Carrier> kListeners{{"RegisterListener", 0}, {"on", 0}, {"onOwnId", 0}};
/// The name of a card's event, as `MurderCardLocator::EventName` makes it; "#" stands for each of the three cards.
const Carrier kCardEvent{"EventName", 0, "OnCard#"};

/// The names that the bus carries, each with the first place that sends or hears it.
struct Traffic {
    std::map<std::string, std::string> sent, heard;
};

std::vector<std::string> Literals(const std::string& text) {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> literals;
    for (std::sregex_iterator match(text.begin(), text.end(), literal), end; match != end; ++match)
        literals.push_back((*match)[1]);
    return literals;
}

/// The arguments of the call whose opening bracket is at `open`, split at its own commas.
std::vector<std::string> Arguments(const std::string& text, std::size_t open) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    bool isQuoted = false;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (isQuoted) {
            arguments.back() += c;
            if (c == '\\' && i + 1 < text.size())
                arguments.back() += text[++i];
            isQuoted = c != '"';
            continue;
        }
        if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            if (depth-- == 0)
                break;
        } else if (c == ',' && depth == 0) {
            arguments.emplace_back();
            continue;
        }
        isQuoted = c == '"';
        arguments.back() += c;
    }
    return arguments;
}

/// The calls of `function` in a text, with their arguments.
std::vector<std::vector<std::string>> CallsOf(const std::string& text, std::string_view function) {
    const std::regex call(fmt::format(R"((?:^|[^\w:])(?:\w+::)*{}\s*\()", function));
    std::vector<std::vector<std::string>> calls;
    for (std::sregex_iterator match(text.begin(), text.end(), call), end; match != end; ++match)
        calls.push_back(Arguments(text, match->position() + match->length() - 1));
    return calls;
}

class Code {
public:
    Code() {
        for (const std::string& file : ProjectFiles::List(ProjectFiles::Root() / "src", {".h", ".cpp"}))
            m_Files.emplace(file, ProjectFiles::Read(ProjectFiles::Root() / "src" / file));
        for (const auto& [file, text] : m_Files)
            FindConstants(text);
    }

    void Read(Traffic& traffic) const {
        for (const auto& [file, text] : m_Files) {
            for (const Carrier& sender : kSenders)
                Note(file, text, sender, traffic.sent);
            for (const Carrier& listener : kListeners)
                Note(file, text, listener, traffic.heard);
        }
    }

private:
    void FindConstants(const std::string& text) {
        static const std::regex constant(R"re(\b(k[A-Z]\w*)\s*=\s*"([^"]*)")re");
        for (std::sregex_iterator match(text.begin(), text.end(), constant), end; match != end; ++match)
            m_Constants.emplace((*match)[1], (*match)[2]);
    }

    void Note(const std::string& file, const std::string& text, const Carrier& carrier,
              std::map<std::string, std::string>& names) const {
        for (const auto& arguments : CallsOf(text, carrier.function))
            if (std::cmp_less(carrier.argument, arguments.size()))
                for (const std::string& name : Names(text, arguments[carrier.argument]))
                    names.emplace(name, file);
    }

    /// What an argument may hold: its own literals, the card events that it makes, and the literals that a name in it
    /// is given, in this file or as a constant of the code.
    std::vector<std::string> Names(const std::string& text, const std::string& argument) const {
        std::vector<std::string> names;
        for (const auto& arguments : CallsOf(argument, kCardEvent.function)) {
            for (const std::string& what : Literals(arguments.front()))
                names.push_back(std::string(kCardEvent.prefix) + what);
            return names;
        }
        names = Literals(argument);
        static const std::regex word(R"(\b[A-Za-z_]\w*\b)");
        const std::string outside = std::regex_replace(argument, std::regex(R"re("(?:[^"\\]|\\.)*")re"), "");
        for (std::sregex_iterator match(outside.begin(), outside.end(), word), end; match != end; ++match) {
            const std::string name = match->str();
            if (const auto constant = m_Constants.find(name); constant != m_Constants.end())
                names.push_back(constant->second);
            // `name = ...;` or `name : {...}`, as a local or a loop gives it.
            const std::regex given(fmt::format(R"(\b{}\s*(?:=\s*([^;]*);|:\s*\{{([^}}]*)\}}))", name));
            for (std::sregex_iterator found(text.begin(), text.end(), given), end; found != end; ++found)
                for (const std::string& literal : Literals(found->str()))
                    names.push_back(literal);
        }
        return names;
    }

    std::map<std::string, std::string> m_Files;
    std::map<std::string, std::string> m_Constants;
};

/// Content sends by buttons, animator states and animation events, and hears in the lessons of the tutorial.
void ReadContent(const nlohmann::json& node, const std::string& file, Traffic& traffic) {
    if (node.is_array()) {
        for (const nlohmann::json& element : node)
            ReadContent(element, file, traffic);
        return;
    }
    if (!node.is_object())
        return;
    for (const auto& [key, value] : node.items()) {
        ReadContent(value, file, traffic);
        if (!value.is_string())
            continue;
        const std::string field = key.substr(key.rfind('.') + 1);
        const bool isBehaviour = node.contains("type") && node["type"] == "AnimationStateExitBehaviour";
        if (field == "m_OnClickEvent" || (field == "m_EventName" && isBehaviour))
            traffic.sent.emplace(value, file);
        else if (field == "m_EventName")
            traffic.heard.emplace(value, file);
    }
    if (!node.contains("call") || !node["call"].is_string() || !node.contains("with") || !node["with"].is_string())
        return;
    const std::string call = node["call"], with = node["with"];
    if (call.ends_with("CameraAnimation.SendEvent"))
        traffic.sent.emplace(with, file);
    else if (call.ends_with("MurderCardLocator.Report"))
        traffic.sent.emplace(std::string(kCardEvent.prefix) + with, file);
}

/// The quiet ones: a name on each line, then what keeps it so.
std::map<std::string, std::string> QuietEvents() {
    std::map<std::string, std::string> quiet;
    std::istringstream lines(ProjectFiles::Read(ProjectFiles::Root() / "tests/app/QuietEvents.txt"));
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t colon = line.find(':'); !line.starts_with('#') && colon != std::string::npos)
            quiet.emplace(line.substr(0, colon), line.substr(colon + 1));
    return quiet;
}

Traffic ReadAll() {
    Traffic traffic;
    Code().Read(traffic);
    const fs::path content = ProjectFiles::Root() / "content";
    for (const std::string& file : ProjectFiles::List(content, {".json"}))
        ReadContent(nlohmann::json::parse(ProjectFiles::Read(content / file), nullptr, false), "content/" + file,
                    traffic);
    return traffic;
}

/// The names of `from` that `to` lacks, with where they appear; a card's event stands for those of all three cards.
std::vector<std::string> Unmatched(const std::map<std::string, std::string>& from,
                                   const std::map<std::string, std::string>& to,
                                   const std::map<std::string, std::string>& quiet) {
    const auto generic = [](const std::string& name) {
        static const std::regex number(R"(^OnCard[123])");
        return std::regex_replace(name, number, std::string(kCardEvent.prefix));
    };
    std::set<std::string> known;
    for (const auto& [name, place] : to)
        known.insert(generic(name));
    std::vector<std::string> unmatched;
    for (const auto& [name, place] : from)
        if (!known.contains(generic(name)) && !quiet.contains(name))
            unmatched.push_back(fmt::format("{} ({})", name, place));
    return unmatched;
}

class BusEvents : public testing::Test {
protected:
    const Traffic m_Traffic = ReadAll();
    const std::map<std::string, std::string> m_Quiet = QuietEvents();
};

TEST_F(BusEvents, EveryEventThatIsListenedForIsSent) {
    EXPECT_THAT(Unmatched(m_Traffic.heard, m_Traffic.sent, m_Quiet), testing::IsEmpty());
}

TEST_F(BusEvents, EveryEventThatIsSentIsHeard) {
    EXPECT_THAT(Unmatched(m_Traffic.sent, m_Traffic.heard, m_Quiet), testing::IsEmpty());
}

TEST_F(BusEvents, FindsTheEventsOfEveryKindOfSenderAndListener) {
    using testing::Contains, testing::Key;
    EXPECT_THAT(m_Traffic.sent, Contains(Key("StartActionPhaseAnalytics")));
    EXPECT_THAT(m_Traffic.sent, Contains(Key("BoosterDisarmed")));
    EXPECT_THAT(m_Traffic.sent, Contains(Key("OnCard#Clicked")));
    EXPECT_THAT(m_Traffic.sent, Contains(Key("OnHopStarted")));
    EXPECT_THAT(m_Traffic.sent, Contains(Key("IntroSequenceEnterMainStairCase")));
    EXPECT_THAT(m_Traffic.heard, Contains(Key("GameContinued")));
    EXPECT_THAT(m_Traffic.heard, Contains(Key("OnCard#Flipped")));
    EXPECT_THAT(m_Traffic.heard, Contains(Key("BoosterMenuPressed")));
    for (const auto& [name, reason] : m_Quiet)
        EXPECT_TRUE(m_Traffic.sent.contains(name) != m_Traffic.heard.contains(name)) << name << " is not quiet";
}

} // namespace
