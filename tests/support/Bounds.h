#pragma once

#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

/// Bounds on what one case may do to the machine that runs it.
namespace Stage::Bounds {

/// Ends the process, failed, once a case has logged more warnings and errors than any sound case does: a fault that
/// logs in every frame would otherwise fill the memory of whatever keeps the output.
class LogBound final : public testing::EmptyTestEventListener {
public:
    static constexpr std::size_t kMostBytes = 4 << 20;

    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;

private:
    /// Listens to the log while a case runs, and no longer: the engine's owners end before the program does.
    std::optional<Engine::Owner> m_Listener;
    std::size_t m_Bytes = 0;
};

/// Makes the case fail for each fault of a program that it started.
void FailOnFaultsOfChildren();

/// Lets this process live no longer than the one that started it.
void EndWithParent();

} // namespace Stage::Bounds
