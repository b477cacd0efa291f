#pragma once

// What nearly every component needs. It is precompiled for the game.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
