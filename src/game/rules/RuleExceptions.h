#pragma once

#include "kit/Exceptions.h"

namespace KVB::Dravik {

/// A condition was asked a question it was not built for.
class InvalidConditionException : public Exception {
public:
    using Exception::Exception;
};

/// A rules tree that cannot be played.
class InvalidRuleException : public Exception {
public:
    using Exception::Exception;
};

} // namespace KVB::Dravik
