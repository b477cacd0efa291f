#pragma once

namespace CLI {
class App;
}

/// The sub-commands of dravik-bench. Each measures one thing and prints one JSON object.
namespace KVB::Dravik::Bench {

void AddMatchesCommand(CLI::App& bench);
void AddFramesCommand(CLI::App& bench);
void AddBackendCommand(CLI::App& bench);
void AddLocksCommand(CLI::App& bench);

} // namespace KVB::Dravik::Bench
