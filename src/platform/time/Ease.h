#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the fraction of the way covered.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// What a tween uses when it names no ease: a quick start that settles gently, which suits the
// pops and slides of the interface; timed mechanisms that must move evenly ask for Linear.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// `t` is clamped to 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float applyEase(Ease ease, float t);
