// EaseBounceOut2: a bounce-out ease of adjustable bounciness, and the curve it follows.
#pragma once
#include <vector>

#include "engine/Eases.h"

class BounceOut2Curve {
 public:
  // Bounciness in [0, 1): values of 1 or more become 0.5, negative values 0.
  explicit BounceOut2Curve(float bounciness);

  // Eased time for t in [0, 1]: 0 at 0, exactly 1 at 1, never above 1.
  float GetResult(float t) const;

  float Bounciness() const { return m_r; }
  // Rebounds after the first fall; the tables hold SegmentCount() + 1 entries.
  int SegmentCount() const { return m_n; }
  const std::vector<float>& Ends() const { return m_ends; }
  const std::vector<float>& Centres() const { return m_centres; }
  const std::vector<float>& Curvatures() const { return m_curvatures; }
  const std::vector<float>& Floors() const { return m_floors; }

 private:
  float m_r = 0;
  int m_n = 0;
  std::vector<float> m_ends;        // e_k: where segment k ends
  std::vector<float> m_centres;     // c_k: where segment k touches its floor
  std::vector<float> m_curvatures;  // a_k
  std::vector<float> m_floors;      // b_k: the lowest value of segment k
};

// Eases an inner interval along BounceOut2Curve: it reaches the end, rebounds and returns,
// each rebound shorter and lower than the one before.
class EaseBounceOut2 : public engine::ActionEase {
 public:
  // Null when there is no inner action to wrap.
  static engine::RefPtr<EaseBounceOut2> create(engine::RefPtr<engine::ActionInterval> inner,
                                               float bounciness);
  EaseBounceOut2(engine::RefPtr<engine::ActionInterval> inner, float bounciness);

  float GetResult(float t) const { return m_curve.GetResult(t); }
  float easeTime(float t) const override { return GetResult(t); }
  const BounceOut2Curve& Curve() const { return m_curve; }

  engine::RefPtr<engine::FiniteTimeAction> clone() const override;
  // The inner action's reverse under a plain bounce ease, which leaves time unchanged.
  engine::RefPtr<engine::FiniteTimeAction> reverse() const override;

 private:
  BounceOut2Curve m_curve;
};
