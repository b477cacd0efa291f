#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <string_view>

/// Immediate-mode views for developers, stacked from the upper left corner of the screen. They are drawn only with
/// the console switched on; outside `OnDraw` every call does nothing.
namespace Engine::DebugGui {

/// The immediate-mode pass of each drawn frame.
Signal<>& OnDraw();

/// Scales the lettering for the rest of the pass.
void SetScale(float scale);
void Label(std::string_view text, Color colour = kWhite);
/// True in the frame of a click.
bool Button(std::string_view text);
void Space(float units);

/// Sets what `contents` draws side by side.
void Row(const std::function<void()>& contents);
/// Sets what `contents` draws one below the other, on a translucent background.
void Panel(const std::function<void()>& contents);

} // namespace Engine::DebugGui
