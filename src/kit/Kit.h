#pragma once

#include "engine/Engine.h"

/// The game and its shared library use the engine's names as their own.
namespace KVB {
using namespace Engine;
}
