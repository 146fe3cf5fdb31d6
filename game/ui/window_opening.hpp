#pragma once
// The opening steps the HUD's modal windows share. Both run on unscaled time, since these windows
// open with game time stopped, and both start from a rewound element, so a window opened again
// mid-opening starts over.
namespace engine {
class Image;
class Transform;
class TweenManager;
}  // namespace engine

// Fades the shade in from transparent to its authored colour and shows it.
void FadeInShade(engine::TweenManager& tweens, engine::Image& shade, float duration);
// Grows the window from nothing to its authored scale and shows it.
void ScaleInWindow(engine::TweenManager& tweens, engine::Transform& window, float duration);
