#include "engine/Runtime.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/platform/PreferenceStore.h"

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);

    std::string folder = std::filesystem::temp_directory_path() / "dravik-test-XXXXXX";
    if (!mkdtemp(folder.data()))
        return EXIT_FAILURE;
    Engine::Paths::SetData(folder);
    Engine::Random() = Engine::RandomSource(1);

    const int result = RUN_ALL_TESTS();
    Engine::Runtime::Shutdown();
    Engine::Prefs().Save();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
