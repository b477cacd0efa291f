#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace KVB {

/// An error with a message and, optionally, the error that led to it.
class Exception : public std::runtime_error {
public:
    Exception() : Exception("") {}
    explicit Exception(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), m_Inner(std::move(inner)) {}

    std::exception_ptr InnerException() const { return m_Inner; }

private:
    std::exception_ptr m_Inner;
};

/// An animator or animation that the content should provide is missing or wrong.
class InvalidAnimationException : public Exception {
public:
    using Exception::Exception;
};

/// An object or component that the content should provide is missing.
class InvalidGameObjectException : public Exception {
public:
    using Exception::Exception;
};

/// A component was set up wrongly for what is asked of it.
class InvalidScriptException : public Exception {
public:
    using Exception::Exception;
};

} // namespace KVB
