// KestuUtil: the game's static utility class. Declared here, defined per subsystem
// (one source file in each folder that owns a group of these operations).
#pragma once
#include <string>
#include <vector>

class KestuUtil {
 public:
  // --- application frame (frame/KestuUtil.cpp): start-up, metrics, scene stack ---
  static void Init();
  static void GetDimensions();
  static void InitSizes();
  static float GetScaleAdj(float x);
  static void IncrNoLaunches();

  // --- colour model (model/) ---

  // --- text table and fonts (toolkit/) ---

  // --- picture choice and placement (toolkit/) ---

  // --- settings store and service wrappers (host/) ---

  // --- cross promotion (promo/) ---
};
