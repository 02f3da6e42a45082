#pragma once
// The data layer reaching up into the flow: the check must name this line.
#include "game/Flow/Screens.h"
