#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

/// The reports that gtest writes at the end of a run, for a run whose cases each had a process of their own.
namespace Stage::Isolation {

/// A report that gtest's output flag asks for.
struct ReportFile {
    /// "xml" or "json".
    std::string format;
    std::filesystem::path path;
};

/// The report that this run's flags ask for, where this harness can merge it from its parts; none otherwise. Call it
/// after gtest has read its flags.
std::optional<ReportFile> RequestedReport();

/// What one case's process left of it.
struct CaseReport {
    /// "Suite.Case", as the filter named it.
    std::string name;
    /// The report that the process wrote, in the format of the whole; empty where it ended before writing one.
    std::string text;
    /// Why the process failed, when it did; the report then has to show the case failed, even where it says nothing.
    std::string failure;
};

/// One report of all cases, in `format`, as gtest writes one for a run of all of them in one process. A case whose
/// process failed without a report that says so is shown failed, with the reason of its process.
std::string MergedReport(const std::string& format, std::span<const CaseReport> cases,
                         std::chrono::system_clock::time_point start, std::chrono::milliseconds elapsed);

} // namespace Stage::Isolation
