#pragma once

#include "harness/ChildProcess.h"

namespace KVB::Dravik::Harness {

/// An X server of 540 by 960 pixels that needs no screen, for programs with real windows.
class VirtualDisplay {
public:
    VirtualDisplay();

    /// What leads a `ChildProcess` to open its window here, in the upper left corner.
    const std::vector<std::string>& Environment() const { return m_Environment; }
    /// Runs xdotool with these words; throws if that fails.
    void Operate(std::vector<std::string> words) const;

private:
    ChildProcess m_Server;
    std::vector<std::string> m_Environment;
};

} // namespace KVB::Dravik::Harness
