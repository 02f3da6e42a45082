#pragma once
// The media resource type and layout components, wired by the host (the layout reader lives in
// ui/, above media/, so the wiring of the two sits above both):
// - AudioClip resources (.wav, .ogg).
// - "AudioSource" in layouts: clip (a sound name, e.g. "Sounds/WordComplete"), volume, loop,
//   playOnAwake. A clip that does not load leaves the source without one (it plays nothing).
// - "ParticleEffect" in layouts: the burst settings of ParticleEffect.h; colors is a list of
//   "#RRGGBB" texts.
namespace platform {

class Resources;

void RegisterMediaResources(Resources& resources);
// The resources that layouts' clip names load from (set by RegisterMediaResources).
Resources* MediaResources();
void RegisterMediaComponents();

}  // namespace platform
