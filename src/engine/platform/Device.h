#pragma once

#include <string>

namespace Engine {

struct DeviceFacts {
    int memoryMegabytes = 0;
    std::string model;
    std::string operatingSystem;
    std::string platform;
    /// The language ("de") and region ("AT") of the user's settings; empty when they name none.
    std::string language;
    std::string region;
};

/// Asked of the system once. Tools and tests may change the answers to stand in for another device.
DeviceFacts& Device();

} // namespace Engine
