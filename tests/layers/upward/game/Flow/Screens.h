#pragma once
#include "game/Data/Record.h"
