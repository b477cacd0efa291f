/*
 * Tests the merging of reports, first on texts made up here and then on a real run. The first two
 * tests pass MergedReport small reports with process failures and look at counts, order and
 * messages. The last starts the test program with several cases and reads the file it leaves, in
 * both formats, so it also covers how the run collects the parts.
 */
#include "support/Reports.h"
#include "engine/core/Paths.h"
#include "harness/ChildProcess.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <regex>

namespace {

using namespace Stage::Isolation;
using KVB::Dravik::Harness::ChildProcess, KVB::Dravik::Harness::Program;
using testing::HasSubstr;
using Json = nlohmann::json;

/// A report of one case as gtest writes it, passed or with one failure.
std::string XmlOf(const std::string& suite, const std::string& name, bool isFailed, double seconds = 0.25) {
    // Holds the line breaks and indentation that gtest puts around a failure, with the message
    // escaped in the attribute and raw in the CDATA section.
    const std::string failure = isFailed
                                    ? "\n      <failure message=\"Expected: 1 &lt; 0\" type=\"\"><![CDATA[Expected: "
                                      "1 < 0]]></failure>\n    "
                                    : "";
    // The run and the suite share one count and one time, as they hold the same single case. The
    // last argument closes the opening tag of the case, with the failure behind it if there is
    // one.
    return fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" failures="{0}" disabled="0" errors="0" time="{1}" timestamp="2030-01-02T12:00:00.000" name="AllTests">
  <testsuite name="{2}" tests="1" failures="{0}" disabled="0" skipped="0" errors="0" time="{1}" timestamp="2030-01-02T12:00:00.000">
    <testcase name="{3}" status="run" result="completed" time="{1}" timestamp="2030-01-02T12:00:00.000" classname="{2}"{4}</testcase>
  </testsuite>
</testsuites>
)",
                       isFailed ? 1 : 0, seconds, suite, name, isFailed ? ">" + failure : " >");
}

/// The attributes of the element that starts with `start`, such as `<testsuite name="Board"`.
std::string Attributes(const std::string& report, const std::string& start) {
    // Stops at the first '>', which suffices because values have theirs escaped. An absent element
    // gives an empty text, on which the HasSubstr checks fail.
    const std::size_t at = report.find(start);
    return at == std::string::npos ? "" : report.substr(at, report.find('>', at) - at);
}

TEST(Reports, KeepEveryCaseUnderItsSuiteAndShowEachFailedProcessFailed) {
    // Board and Dice are interleaved, so their cases have to be brought together. Roll failed by
    // its own report, Tumble left none, and the report of Shuffles shows a pass though its process
    // exited with code 3. That makes three failures in five cases.
    const CaseReport cases[]{
        {"Board.Walks", XmlOf("Board", "Walks", false), ""},
        {"Dice.Roll", XmlOf("Dice", "Roll", true), "Its process exited with code 1."},
        {"Board.Climbs", XmlOf("Board", "Climbs", false), ""},
        {"Dice.Tumble", "", "Its process ended by signal 11 (Segmentation fault)."},
        {"Deck.Shuffles", XmlOf("Deck", "Shuffles", false), "Its process exited with code 3."},
    };
    const std::string report = MergedReport("xml", cases, std::chrono::system_clock::now(), std::chrono::seconds(2));

    // The time is the two seconds passed in, not the sum of the cases, which is 1.
    EXPECT_THAT(Attributes(report, "<testsuites "),
                HasSubstr(R"(tests="5" failures="3" disabled="0" errors="0" time="2")"));
    EXPECT_THAT(Attributes(report, R"(<testsuite name="Board")"), HasSubstr(R"(tests="2" failures="0")"));
    // The two Board cases took 0.25 seconds each.
    EXPECT_THAT(Attributes(report, R"(<testsuite name="Board")"), HasSubstr(R"(time="0.5")"));
    EXPECT_THAT(Attributes(report, R"(<testsuite name="Dice")"), HasSubstr(R"(tests="2" failures="2")"));
    EXPECT_THAT(Attributes(report, R"(<testsuite name="Deck")"), HasSubstr(R"(tests="1" failures="1")"));
    // The suites appear once each, in the order in which their first cases ran, and every case keeps its own words.
    EXPECT_THAT(report, testing::ContainsRegex("name=\"Board\"(.|\n)*name=\"Walks\"(.|\n)*name=\"Climbs\"(.|\n)*"
                                               "name=\"Dice\"(.|\n)*name=\"Deck\""));
    // The report of Roll already shows a failure, so gtest's message is kept instead of the reason
    // of its process.
    EXPECT_THAT(report, HasSubstr("<![CDATA[Expected: 1 < 0]]>"));
    EXPECT_THAT(report, HasSubstr(R"(message="Its process ended by signal 11 (Segmentation fault).")"));
    EXPECT_THAT(report, HasSubstr(R"(message="Its process exited with code 3.")"));
}

TEST(Reports, InJsonTooACaseWhoseProcessLeftNoReportIsShownFailed) {
    // The empty text isn't valid JSON, so this also checks that parsing it doesn't throw.
    const CaseReport cases[]{{"Dice.Tumble", "", "Its process ended by signal 11 (Segmentation fault)."}};
    const Json report =
        Json::parse(MergedReport("json", cases, std::chrono::system_clock::now(), std::chrono::seconds(2)));
    EXPECT_EQ(report["tests"], 1);
    EXPECT_EQ(report["failures"], 1);
    const Json& suite = report["testsuites"].at(0);
    EXPECT_EQ(suite["name"], "Dice");
    EXPECT_EQ(suite["testsuite"].at(0)["name"], "Tumble");
    EXPECT_EQ(suite["testsuite"].at(0)["failures"].at(0)["failure"], cases[0].failure);
}

TEST(Reports, ARunOfSeveralCasesWritesOneReportOfThemAll) {
    for (const std::string format : {"xml", "json"}) {
        SCOPED_TRACE(format);
        // The test doesn't create the "reports" folder; the run has to do that before it writes
        // the file.
        const std::filesystem::path file = Engine::Paths::Data() / "reports" / ("all." + format);
        // The patterns select three cases, enough for the child to run them apart. They must not
        // match this test itself, or it would start itself again without end.
        ChildProcess run({Program("dravik-tests"), "--gtest_filter=Isolation.AWatch*:Reports.Keep*:Isolation.Scratch*",
                          fmt::format("--gtest_output={}:{}", format, file.string())});
        const ChildProcess::Ending ending = run.Wait();
        // Stops here on a failed run, whose output says more than the checks of its report would.
        ASSERT_EQ(ending.exitCode, 0) << ending.output;
        ASSERT_THAT(ending.output, HasSubstr("each in a process of its own"));

        const std::string text = Engine::ReadWholeFile(file).value_or("");
        std::map<std::string, std::vector<std::string>> cases;
        int total = 0;
        if (format == "json") {
            const Json report = Json::parse(text);
            total = report["tests"];
            for (const Json& suite : report["testsuites"])
                for (const Json& test : suite["testsuite"])
                    cases[suite["name"]].push_back(test["name"]);
        } else {
            // Relies on the number of tests being the first attribute. The prefix is cut off, and
            // stoi reads the digits up to the closing quote.
            total = std::stoi(Attributes(text, "<testsuites ").substr(std::string("<testsuites tests=\"").size()));
            // The part between the two names can't cross a '>', so both come from the same tag.
            const std::regex testcase(R"re(<testcase name="(\w+)"[^>]*classname="(\w+)")re");
            for (std::sregex_iterator match(text.begin(), text.end(), testcase), end; match != end; ++match)
                cases[match->str(2)].push_back(match->str(1));
        }
        EXPECT_EQ(total, 3);
        // The map sorts the suites by name, but the cases within one stand as the report has them.
        // That is the order in which the program defines them, not the order of the filter, so the
        // scratch case comes before the watch case.
        EXPECT_THAT(
            cases,
            testing::ElementsAre(
                testing::Pair("Isolation", testing::ElementsAre(
                                               "ScratchContentStaysInTheDataFolderThoughTheRealContentWasAskedForFirst",
                                               "AWatchNamesWhatWasAddedChangedOrRemovedOnce")),
                testing::Pair("Reports",
                              testing::ElementsAre("KeepEveryCaseUnderItsSuiteAndShowEachFailedProcessFailed"))));
    }
}

} // namespace
