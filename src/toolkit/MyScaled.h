// MyScaled: the chosen picture path and the scale that shows it at the requested size.
#pragma once
#include <string>

#include "engine/Ref.h"

class MyScaled : public engine::Ref {
 public:
  MyScaled(std::string path, float scale) : m_path(std::move(path)), m_scale(scale) {}

  std::string m_path;  // folder + name
  float m_scale;
};
