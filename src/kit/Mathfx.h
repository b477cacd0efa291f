#pragma once

#include "engine/core/Math.h"
#include "kit/Kit.h"

#include <cmath>

namespace KVB {

/// The easing of a timed move.
enum class Transition { None, Linear, SCurve, EaseOut, EaseIn };

/// Eased interpolation from `start` to `end` as `value` goes from 0 to 1; outside that range the end points hold.
namespace Mathfx {

/// Slow at both ends.
inline float Hermite(float start, float end, float value) {
    value = Clamp01(value);
    return Lerp(start, end, value * value * (3 - 2 * value));
}

/// Fast start, slow end.
inline float Sinerp(float start, float end, float value) {
    return Lerp(start, end, std::sin(Clamp01(value) * kPi / 2));
}

/// Slow start, fast end.
inline float Coserp(float start, float end, float value) {
    return Lerp(start, end, 1 - std::cos(Clamp01(value) * kPi / 2));
}

/// The function that a kind of easing stands for; `None` is a straight line too.
inline float Ease(Transition transition, float start, float end, float value) {
    switch (transition) {
    case Transition::SCurve: return Hermite(start, end, value);
    case Transition::EaseOut: return Sinerp(start, end, value);
    case Transition::EaseIn: return Coserp(start, end, value);
    default: return Lerp(start, end, value);
    }
}

} // namespace Mathfx
} // namespace KVB
