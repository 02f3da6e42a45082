#pragma once
// The game's component types, made known to layout files by name. Each class lists its fields
// and registers itself beside its declaration (a static Register()); this is only the list of
// types, called once before the first layout loads (the curtain's, at start-up). Safe to call
// again.
namespace game {

void RegisterComponents();

}  // namespace game
