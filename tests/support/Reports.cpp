/*
 * Merges the reports of single cases into one for the whole run, in gtest's XML or JSON.
 * RequestedReport works out from gtest's output flag which format and file are wanted, and
 * MergedReport picks the matching format type. Gathered has that type parse each case's text into
 * suites, joins suites of the same name and adds up their counts; the type then writes the result.
 * Both formats offer the same static functions and a Case type, so the merging is written once.
 * Cases pass through as gtest wrote them, and one is made up only where a process failed and its
 * report doesn't say so.
 */
#include "support/Reports.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace Stage::Isolation {
namespace {

using Json = nlohmann::ordered_json;

/// What a report counts of a suite or of the whole run: the sums of what it counts of their parts.
struct Counts {
    int tests = 0, failures = 0, disabled = 0, skipped = 0, errors = 0;
    double seconds = 0;

    Counts& operator+=(const Counts& other) {
        tests += other.tests, failures += other.failures, disabled += other.disabled, skipped += other.skipped;
        errors += other.errors, seconds += other.seconds;
        return *this;
    }
};

/// The cases of one suite in the order in which they ran, each as the report wrote it.
template <typename Case>
struct Suite {
    std::string name, timestamp;
    Counts counts;
    std::vector<Case> cases;
};

// Splits at the first dot: "Board.Walks" gives "Board" and "Walks", and "All/Dice.Roll/3" gives
// "All/Dice" and "Roll/3". Without a dot both halves are the whole name, as npos + 1 is 0.
std::pair<std::string, std::string> SuiteAndCase(const std::string& name) {
    const std::size_t dot = name.find('.');
    return {name.substr(0, dot), name.substr(dot + 1)};
}

/// Seconds as gtest writes them: to the millisecond, without trailing zeros.
std::string Seconds(double seconds) {
    // 1.23456 becomes 1235 / 1000 and is written as 1.235; 0.5 stays 0.5.
    return fmt::format("{}", std::round(seconds * 1000) / 1000);
}

/// The whole run's suites, each case under its own suite however the cases of suites were interleaved.
template <typename Format>
std::pair<std::vector<Suite<typename Format::Case>>, Counts> Gathered(std::span<const CaseReport> cases,
                                                                      const std::string& timestamp) {
    // Suites stand in the order in which their first cases came. A vector searched by name keeps
    // that order, which a map would not.
    std::vector<Suite<typename Format::Case>> suites;
    Counts total;
    for (const CaseReport& report : cases) {
        auto own = Format::Suites(report.text);
        const bool saysFailed =
            std::ranges::any_of(own, [](const auto& suite) { return suite.counts.failures + suite.counts.errors > 0; });
        // Covers a report that is absent, one cut short, and one that shows a pass though the
        // process failed afterwards, as when it exits with code 3. The made-up suite replaces what
        // was parsed, so the case counts once, as one failure. A report that already shows a
        // failure is kept, since gtest's own message says more.
        if (!report.failure.empty() && !saysFailed)
            own = {Format::Failed(report, timestamp)};
        for (auto& suite : own) {
            auto found = std::ranges::find(suites, suite.name, &Suite<typename Format::Case>::name);
            // A new suite takes the timestamp of its first case and starts with zero counts, which
            // the next lines add to like those of a known suite.
            if (found == suites.end())
                found = suites.insert(found, {suite.name, suite.timestamp, {}, {}});
            found->counts += suite.counts;
            total += suite.counts;
            std::ranges::move(suite.cases, std::back_inserter(found->cases));
        }
    }
    return {std::move(suites), total};
}

/// gtest's XML: each suite's cases are kept as text, so that whatever gtest writes of a case stays as it was.
struct Xml {
    using Case = std::string;

    // Goes letter by letter, so an '&' that it puts in isn't escaped again: "a<b" gives "a&lt;b".
    // A line break becomes a reference because XML readers turn a raw one inside an attribute into
    // a space.
    static std::string Escaped(std::string_view text) {
        std::string escaped;
        for (const char letter : text) {
            switch (letter) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '\n': escaped += "&#x0A;"; break;
            default: escaped += letter;
            }
        }
        return escaped;
    }

    /// The suites of a report. gtest escapes every '>' inside a value, so the first one ends the tag.
    static std::vector<Suite<Case>> Suites(const std::string& text) {
        // Values are taken as they stand, still escaped, and Written puts them back without
        // escaping them again. Failed escapes its suite name for the same reason, so that both
        // forms of a name match in Gathered.
        static const std::regex attribute(R"re((\w+)="([^"]*)")re");
        // The space at the end of the start tag keeps it from matching the outer "<testsuites ".
        constexpr std::string_view kStart = "<testsuite ", kEnd = "</testsuite>";
        std::vector<Suite<Case>> suites;
        for (std::size_t at = 0; (at = text.find(kStart, at)) != std::string::npos;) {
            const std::size_t body = text.find('>', at), end = text.find(kEnd, body);
            // A report that breaks off inside a suite gives only the suites before it. Gathered
            // then fills in the failure if the process gave a reason.
            if (end == std::string::npos)
                break;
            std::map<std::string, std::string> values;
            const std::string tag = text.substr(at, body - at);
            for (std::sregex_iterator match(tag.begin(), tag.end(), attribute), last; match != last; ++match)
                values[match->str(1)] = match->str(2);
            const auto number = [&](const std::string& key) {
                // An attribute that the tag lacks counts as 0.
                return values.contains(key) ? std::stoi(values[key]) : 0;
            };
            // Takes what lies between the tags, without the line breaks at either end but with the
            // indentation of the first case, since Written adds only the line breaks. All cases of
            // the suite form a single text. An empty body stays empty, as both searches then give
            // npos.
            std::string cases = text.substr(body + 1, end - body - 1);
            cases.erase(0, cases.find_first_not_of('\n'));
            cases.erase(cases.find_last_not_of(" \n") + 1);
            suites.push_back({values["name"],
                              values["timestamp"],
                              {number("tests"), number("failures"), number("disabled"), number("skipped"),
                               number("errors"), values.contains("time") ? std::stod(values["time"]) : 0},
                              {std::move(cases)}});
            // The search goes on from the closing tag, so nothing inside the suite is taken for
            // another one.
            at = end;
        }
        return suites;
    }

    static Suite<Case> Failed(const CaseReport& report, const std::string& timestamp) {
        const auto [suite, name] = SuiteAndCase(report.name);
        const std::string message = Escaped(report.failure);
        // Laid out and indented like a case from gtest, because Written inserts it unchanged. The
        // reason appears twice: escaped in the attribute, and raw in the CDATA section, where
        // escapes would be shown literally. The counts not named here are 0.
        return {Escaped(suite),
                timestamp,
                {.tests = 1, .failures = 1},
                {fmt::format(R"(    <testcase name="{}" status="run" result="completed" time="0" timestamp="{}" )"
                             "classname=\"{}\">\n"
                             "      <failure message=\"{}\" type=\"\"><![CDATA[{}]]></failure>\n"
                             "    </testcase>",
                             Escaped(name), timestamp, Escaped(suite), message, report.failure)}};
    }

    static std::string Timestamp(system_clock::time_point time) {
        // The remainder is the part below a second, which the calendar format leaves out: 1234567
        // ms gives 567. The time is local, while JsonFormat writes UTC.
        const auto milliseconds = duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
        return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}", fmt::localtime(system_clock::to_time_t(time)), milliseconds);
    }

    static std::string Written(const std::vector<Suite<Case>>& suites, const Counts& total,
                               const std::string& timestamp, double seconds) {
        // The time of the run is the elapsed time passed in, not the sum of the suites, so it
        // includes starting the processes.
        std::string text =
            fmt::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites tests=\"{}\" "
                        "failures=\"{}\" disabled=\"{}\" errors=\"{}\" time=\"{}\" timestamp=\"{}\" "
                        "name=\"AllTests\">\n",
                        total.tests, total.failures, total.disabled, total.errors, Seconds(seconds), timestamp);
        for (const Suite<Case>& suite : suites) {
            const Counts& counts = suite.counts;
            // Names and timestamps are already escaped here. Each case brings its own indentation,
            // so a line break is all that goes between them.
            text += fmt::format("  <testsuite name=\"{}\" tests=\"{}\" failures=\"{}\" disabled=\"{}\" skipped=\"{}\" "
                                "errors=\"{}\" time=\"{}\" timestamp=\"{}\">\n{}\n  </testsuite>\n",
                                suite.name, counts.tests, counts.failures, counts.disabled, counts.skipped,
                                counts.errors, Seconds(counts.seconds), suite.timestamp, fmt::join(suite.cases, "\n"));
        }
        return text + "</testsuites>\n";
    }
};

/// gtest's JSON, whose cases are kept as the objects that it wrote.
struct JsonFormat {
    using Case = Json;

    static double SecondsOf(const Json& value) {
        // JSON times are strings with a unit, such as "0.25s"; strtod stops at the "s" and gives
        // 0.25. Anything but a string counts as 0.
        return value.is_string() ? std::strtod(value.get<std::string>().c_str(), nullptr) : 0;
    }

    static std::vector<Suite<Case>> Suites(const std::string& text) {
        // Parsing without exceptions gives a discarded value for empty or broken text. That isn't
        // an object, so no suites come back and Gathered can show the case failed.
        const Json report = Json::parse(text, nullptr, false);
        std::vector<Suite<Case>> suites;
        if (!report.is_object() || !report.contains("testsuites") || !report["testsuites"].is_array())
            return suites;
        for (const Json& suite : report["testsuites"]) {
            const auto number = [&](const char* key) { return suite.value(key, 0); };
            suites.push_back({suite.value("name", ""),
                              suite.value("timestamp", ""),
                              {number("tests"), number("failures"), number("disabled"), number("skipped"),
                               number("errors"), SecondsOf(suite.value("time", Json()))},
                              suite.value("testsuite", std::vector<Json>())});
        }
        return suites;
    }

    static Suite<Case> Failed(const CaseReport& report, const std::string& timestamp) {
        const auto [suite, name] = SuiteAndCase(report.name);
        // A list of pairs that start with strings becomes a JSON object. The failures are made an
        // array explicitly, as gtest's are, so a reader can go through them in the same way.
        return {suite,
                timestamp,
                {.tests = 1, .failures = 1},
                {Json{{"name", name},
                      {"status", "RUN"},
                      {"result", "COMPLETED"},
                      {"timestamp", timestamp},
                      {"time", "0s"},
                      {"classname", suite},
                      {"failures", Json::array({Json{{"failure", report.failure}, {"type", ""}}})}}}};
    }

    static std::string Timestamp(system_clock::time_point time) {
        return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(system_clock::to_time_t(time)));
    }

    static std::string Written(const std::vector<Suite<Case>>& suites, const Counts& total,
                               const std::string& timestamp, double seconds) {
        // The suites start as an empty array, so a run without any still writes a list rather than
        // null. The keys keep this order, since Json is the ordered kind.
        Json all = {{"tests", total.tests},   {"failures", total.failures}, {"disabled", total.disabled},
                    {"errors", total.errors}, {"timestamp", timestamp},     {"time", Seconds(seconds) + "s"},
                    {"name", "AllTests"},     {"testsuites", Json::array()}};
        for (const Suite<Case>& suite : suites) {
            const Counts& counts = suite.counts;
            all["testsuites"].push_back({{"name", suite.name},
                                         {"tests", counts.tests},
                                         {"failures", counts.failures},
                                         {"disabled", counts.disabled},
                                         {"errors", counts.errors},
                                         {"timestamp", suite.timestamp},
                                         {"time", Seconds(counts.seconds) + "s"},
                                         {"testsuite", suite.cases}});
        }
        return all.dump(2) + '\n';
    }
};

template <typename Format>
std::string Merged(std::span<const CaseReport> cases, system_clock::time_point start, milliseconds elapsed) {
    // One timestamp, the start of the run, serves both the whole report and the cases that Failed
    // makes up.
    const std::string timestamp = Format::Timestamp(start);
    const auto [suites, total] = Gathered<Format>(cases, timestamp);
    // Turned into fractional seconds, so 1500 ms gives 1.5.
    return Format::Written(suites, total, timestamp, duration<double>(elapsed).count());
}

} // namespace

std::optional<ReportFile> RequestedReport() {
    const std::string flag = GTEST_FLAG_GET(output);
    const std::size_t colon = flag.find(':');
    // Splits at the first colon only, so the path may hold others. "xml" alone leaves the path
    // empty and gives test_detail.xml; "xml:reports/" gives a file in that folder named for the
    // running program. An empty flag gives an empty format, and so no report.
    ReportFile report{flag.substr(0, colon), colon == std::string::npos ? "" : flag.substr(colon + 1)};
    if (report.format != "xml" && report.format != "json")
        return std::nullopt;
    // As gtest names it: a folder takes a file named for the program.
    if (report.path.empty())
        report.path = "test_detail." + report.format;
    else if (!report.path.has_filename())
        report.path /= fs::read_symlink("/proc/self/exe").filename().string() + '.' + report.format;
    return report;
}

std::string MergedReport(const std::string& format, std::span<const CaseReport> cases, system_clock::time_point start,
                         milliseconds elapsed) {
    // Any format but "xml" is written as JSON, which relies on RequestedReport letting only these
    // two through.
    return format == "xml" ? Merged<Xml>(cases, start, elapsed) : Merged<JsonFormat>(cases, start, elapsed);
}

} // namespace Stage::Isolation
