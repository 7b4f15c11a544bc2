// EaseBounceOut2: a bounce-out ease of adjustable bounciness, and the curve it follows.
#include "toolkit/EaseBounceOut2.h"

#include <algorithm>
#include <cmath>

// Models a ball dropped onto the end value as a chain of parabolas: the first rises from 0 to 1,
// the later ones dip from 1 to a floor and come back. The constructor normalises the bounciness
// and fills four parallel tables, one entry per parabola, which GetResult searches for the segment
// holding t. The ease action keeps one such curve and hands its bounciness on when cloned.
BounceOut2Curve::BounceOut2Curve(float bounciness) {
  float r = bounciness;
  if (r >= 1.0f) r = 0.5f;
  if (r < 0.0f) r = 0.0f;
  m_r = r;

  // Enough rebounds for the last one to rise less than 1 % of the distance.
  const float eps = 0.01f;
  float v = 1.0f;
  int i = 0;
  // The count ends one past the first power that passes the test: for 0.5 the loop computes 1,
  // 0.25, 0.0625, 0.0156 and 0.0039, so m_n is 5.
  while (v > eps) {
    v = static_cast<float>(std::pow(static_cast<double>(r), 2 * i));
    ++i;
  }
  m_n = i;

  float sum = 0.0f;
  for (int k = 1; k <= m_n; ++k) sum = static_cast<float>(sum + std::pow(static_cast<double>(r), k));
  // Total width before scaling to 1: half a bounce of width 1, then full ones of width 2r^k. For
  // 0.5 it is 2.9375, so the first segment ends at about 0.34.
  const float S = 1.0f + 2.0f * sum;

  const std::size_t count = static_cast<std::size_t>(m_n) + 1;
  m_ends.resize(count);
  m_centres.resize(count);
  m_curvatures.resize(count);
  m_floors.resize(count);

  m_ends[0] = 1.0f / S;
  m_centres[0] = 0.0f;
  m_curvatures[0] = 1.0f / ((1.0f / S) * (1.0f / S));
  m_floors[0] = 0.0f;
  for (int k = 1; k <= m_n; ++k) {
    const auto K = static_cast<std::size_t>(k);
    m_ends[K] = static_cast<float>(m_ends[K - 1] + 2.0 * std::pow(static_cast<double>(r), k) / S);
    const float h = (m_ends[K] - m_ends[K - 1]) / 2;
    m_centres[K] = m_ends[K - 1] + h;
    m_floors[K] = static_cast<float>(1.0 - std::pow(static_cast<double>(r), 2 * k));
    // A rebound of zero length (bounciness 0) is never reached; keep its curvature finite.
    m_curvatures[K] = h > 0 ? (1.0f - m_floors[K]) / (h * h) : 0.0f;
  }
}

float BounceOut2Curve::GetResult(float t) const {
  if (t == 1.0f) return 1.0f;
  for (std::size_t k = 0; k < m_ends.size(); ++k) {
    if (t < m_ends[k]) {
      const float d = t - m_centres[k];
      // Rounding at a segment's ends may land a hair above 1.
      return std::min(1.0f, m_curvatures[k] * d * d + m_floors[k]);
    }
  }
  // Reached when rounding leaves the last end slightly below 1 and t falls in between.
  return 1.0f;
}

engine::RefPtr<EaseBounceOut2> EaseBounceOut2::create(engine::RefPtr<engine::ActionInterval> inner,
                                                      float bounciness) {
  if (!inner) return nullptr;
  return engine::make<EaseBounceOut2>(std::move(inner), bounciness);
}

EaseBounceOut2::EaseBounceOut2(engine::RefPtr<engine::ActionInterval> inner, float bounciness)
    : engine::ActionEase(std::move(inner)), m_curve(bounciness) {}

engine::RefPtr<engine::FiniteTimeAction> EaseBounceOut2::clone() const {
  if (!m_inner) return nullptr;
  return create(m_inner->cloneInterval(), m_curve.Bounciness());
}

engine::RefPtr<engine::FiniteTimeAction> EaseBounceOut2::reverse() const {
  if (!m_inner) return nullptr;
  auto inner = m_inner->reverseInterval();
  if (!inner) return nullptr;
  return engine::EaseBounce::create(std::move(inner));
}
