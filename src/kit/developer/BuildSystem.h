#pragma once

#include "kit/Exceptions.h"

/// Markers with which code describes itself to build tooling.
namespace KVB::BuildSystem {

class BuildMarker {
public:
    explicit BuildMarker(std::string description) : m_Description(std::move(description)) {}

    const std::string& GetDescription() const { return m_Description; }

private:
    std::string m_Description;
};

/// A check that must hold before a build.
struct BuildAssertionAttribute : BuildMarker {
    using BuildMarker::BuildMarker;
};

/// A step of a build.
struct BuildFunctionAttribute : BuildMarker {
    using BuildMarker::BuildMarker;
};

/// What gives a variable of a build its value.
struct BuildVariableResolverAttribute : BuildMarker {
    using BuildMarker::BuildMarker;
};

class BuildException : public Exception {
public:
    using Exception::Exception;
};

} // namespace KVB::BuildSystem
