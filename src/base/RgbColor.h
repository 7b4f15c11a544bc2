// RgbColor: the colour of tiles, answers and tints (the engine's three-channel colour).
#pragma once
#include "engine/Geometry.h"

using RgbColor = engine::Color3B;
