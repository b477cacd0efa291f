#pragma once

#include "kit/Singleton.h"

namespace KVB::Utils {

/// Hosts the routines of code that has no component of its own: `CoroutineExecutor::Instance()->StartRoutine(...)`.
class CoroutineExecutor final : public Singleton<CoroutineExecutor> {
public:
    void GlobalStopAllCoroutines() { StopAllRoutines(); }
};

} // namespace KVB::Utils
