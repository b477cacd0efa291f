#pragma once

#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Keeps the cases of the test program apart. The engine's state is application-wide, so a run of several cases gives
/// each a process of its own, and each process a data folder of its own.
namespace Stage::Isolation {

/// Notes each change to the files and folders below some folders, by whatever process.
class Watch {
public:
    explicit Watch(std::span<const std::filesystem::path> folders);

    /// The paths that were added, changed or removed since the last call, or since the watch began.
    std::vector<std::filesystem::path> Changes();

private:
    Engine::Descriptor m_Events;
    std::map<int, std::filesystem::path> m_Folders;
};

/// Fails each case that writes into the program's own content or baked files.
class TreeGuard final : public testing::EmptyTestEventListener {
public:
    /// Watches the folders where they are now, before any case can have moved them.
    TreeGuard();

    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;

private:
    Watch m_Watch;
};

/// The cases that this run is to give processes of their own, in their order, or none where it runs what it selects
/// itself: one case, a listing, or a case for a parent. Call it after gtest has read its flags from `command`.
std::optional<std::vector<std::string>> CasesToRunApart(const std::vector<std::string>& command);

/// Runs each case as `command` with a filter for it alone, one after the other, and prints what each says as it runs
/// and a summary at the end. Returns the exit code of the whole run.
int RunApart(const std::vector<std::string>& command, const std::vector<std::string>& cases);

/// Whether this process runs one case for a parent, which prints the summary.
bool IsCaseForAParent(const std::vector<std::string>& command);
/// What a case for a parent exits with when gtest passed its case over, as it does a disabled one.
inline constexpr int kRanNothing = 77;
/// The exit code of this process once gtest has given `result`: for a parent, whether the case ran at all.
int ExitCode(const std::vector<std::string>& command, int result);
/// Leaves only the lines of each case to gtest's printer, without those that open and close a run.
void PrintCasesOnly();

} // namespace Stage::Isolation
