/*
 * Starts an Xvfb server as a child process, learns its display number, and directs xdotool to it
 * through environment variables.
 */
#include "harness/VirtualDisplay.h"

namespace KVB::Dravik::Harness {

// With -displayfd the server picks a free display number itself and writes it to descriptor 1, its
// standard output.
VirtualDisplay::VirtualDisplay()
    : m_Server({"Xvfb", "-displayfd", "1", "-screen", "0", "540x960x24", "-nolisten", "tcp", "-noreset"}) {
    std::optional<std::string> number;
    // Skips other output; an empty line is passed over too, since its [0] is the null character.
    do
        number = m_Server.ReadLine();
    while (number && !std::isdigit((*number)[0]));
    if (!number)
        throw std::runtime_error("Xvfb did not start.");
    m_Environment = {"DISPLAY=:" + *number, "SDL_VIDEODRIVER=x11", "SDL_VIDEO_WINDOW_POS=0,0"};
}

void VirtualDisplay::Operate(std::vector<std::string> words) const {
    words.insert(words.begin(), "xdotool");
    if (const auto [exitCode, output] = ChildProcess(words, m_Environment).Wait(); exitCode != 0)
        throw std::runtime_error("xdotool failed: " + output);
}

} // namespace KVB::Dravik::Harness
