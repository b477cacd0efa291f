/*
 * Gathers facts about the machine and the user's language on the first call of `Device()` and
 * hands out that same changeable object on later calls. The locale is taken from the environment
 * where it names one, and from SDL otherwise.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Files.h"

#include <SDL.h>
#include <sys/utsname.h>

namespace Engine {
namespace {

/// SDL looks at LANG and LANGUAGE only, but these two outrank them.
bool ReadLocaleOverride(DeviceFacts& facts) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES"}) {
        const char* value = SDL_getenv(variable);
        std::string locale = value ? value : "";
        // Cuts off encoding and modifier: "de_AT.UTF-8" becomes "de_AT", split below into "de" and
        // "AT". A bare "de" leaves the region empty.
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale.empty() || locale == "C" || locale == "POSIX")
            continue;
        const std::size_t separator = locale.find('_');
        facts.language = locale.substr(0, separator);
        facts.region = separator == std::string::npos ? "" : locale.substr(separator + 1);
        return true;
    }
    return false;
}

void ReadPreferredLocale(DeviceFacts& facts) {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales && locales->language) {
        facts.language = locales->language;
        facts.region = locales->country ? locales->country : "";
    }
    SDL_free(locales);
}

DeviceFacts AskTheSystem() {
    utsname system{};
    uname(&system);
    // Where the kernel gives no DMI product name, the architecture, such as "x86_64", stands in.
    // The file's text ends in a newline, so only its first line is kept below.
    const std::string product = ReadWholeFile("/sys/class/dmi/id/product_name").value_or(system.machine);

    DeviceFacts facts;
    facts.memoryMegabytes = SDL_GetSystemRAM();
    facts.model = product.substr(0, product.find('\n'));
    facts.operatingSystem = std::string(system.sysname) + ' ' + system.release;
    facts.platform = SDL_GetPlatform();
    if (!ReadLocaleOverride(facts))
        ReadPreferredLocale(facts);
    return facts;
}

} // namespace

DeviceFacts& Device() {
    static DeviceFacts facts = AskTheSystem();
    return facts;
}

} // namespace Engine
