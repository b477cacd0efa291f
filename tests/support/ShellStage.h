#pragma once

#include "shell/MainController.h"
#include "support/Stage.h"

/// Tests of the shell, away from the real screens and sounds.
namespace Stage {

/// Gives the test the game's content, but with a folder of scenes and one of sounds of its own. They hold the main
/// scene and an empty front end at first. Call it before anything is loaded.
void UseScratchContent();
/// Adds a scene of these objects, given as the elements of a JSON array.
void AddScene(std::string_view name, std::string_view objects = {});
/// Adds a steady tone of two seconds that loops without a seam.
void AddTone(std::string_view path, int hertz);

/// Loads the main scene and steps until the front end is on show.
void BootToFrontEnd();

} // namespace Stage
