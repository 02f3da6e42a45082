#pragma once
// Registers what the preview tool's layout ("Huds/PreviewTool") names: ScreenRectExample, and
// through the game's own registrations the cell and panel views it reuses (CellView,
// FixTextSize, ViewItemExample, ...). Safe to call again.
namespace game {

void RegisterScreenRectComponents();

}  // namespace game
