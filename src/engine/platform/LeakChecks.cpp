// What a build with the address sanitizer needs to tell our leaks from those of the system's libraries.
#ifdef __SANITIZE_ADDRESS__

/// The graphics driver stays loaded, or all that it keeps for good would look lost once it is gone.
extern "C" int dlclose(void*) noexcept {
    return 0;
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}

/// A run without leaks of our own prints no more than it would in any other build.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

#endif
