#pragma once

#include "engine/Engine.h"

#include <set>

namespace KVB::Dravik::Tour {

/// Finds what is wrong with the screens of a tour, and listens to the log in between.
class Inspector : public Engine::Owner {
public:
    Inspector();

    /// Prints each fault that is new, under the name of the screen.
    void Inspect(const std::string& screen);
    bool HasFoundFaults() const { return !m_Reported.empty(); }

private:
    void OnLogLine(const Engine::LogLine& line);

    std::vector<std::string> m_Complaints;
    std::set<std::string> m_Reported;
};

} // namespace KVB::Dravik::Tour
