// The landing screen's and level list's review states: the daily tag locked, counting down and ready,
// the settings panel, the special badge with its toast, and the level list at several points of the game.
#include <string>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Numbers.h"
#include "engine/TouchDispatcher.h"
#include "menus/LandingLayer.h"
#include "menus/PackLayer.h"
#include "model/MyPics.h"
#include "screens/ReviewHarness.h"
#include "toolkit/MySprite.h"
#include "toolkit/SceneStack.h"

namespace {

// Hides the special badge (its puzzle counts as found) unless the state is about it.
void HideSpecial(review::Stage& stage) {
  std::string finished;
  for (const auto& pics : SpecialPics) finished += (finished.empty() ? "" : ",") + pics->m_id;
  stage.host->m_strings["FinishedPics"] = finished;
}

LandingLayer* OpenLanding(review::Stage& stage, int level) {
  LevelNo = level;
  engine::RefPtr<engine::Scene> scene = SceneBuilders::Build(SceneLanding);
  KestuUtil::NextScene(scene.get(), TransitionNone);
  stage.Step(2.0);  // logo, buttons, tag and badges are in place
  return scene->getChildrenCount() ? dynamic_cast<LandingLayer*>(scene->getChildren()[0]) : nullptr;
}

PackLayer* OpenLevels(review::Stage& stage, int level, int puzzles = -1) {
  LevelNo = level;
  if (puzzles >= 0 && static_cast<int>(AllPics.size()) > puzzles)
    AllPics.resize(static_cast<size_t>(puzzles));
  SceneStack::Push(SceneLanding, TransitionMoveInRight);
  engine::RefPtr<engine::Scene> scene = SceneBuilders::Build(ScenePack);
  KestuUtil::NextScene(scene.get(), TransitionNone);
  stage.Step(0.5);  // the list has moved to the card in progress
  return scene->getChildrenCount() ? dynamic_cast<PackLayer*>(scene->getChildren()[0]) : nullptr;
}

// A finger drag up the list by dy points, released while moving: the list flings.
void Fling(review::Stage& stage, float dy) {
  auto& touch = engine::Director::instance().getTouchDispatcher();
  engine::Vec2 p(stage.width / 2.0f, stage.height * 0.3f);
  touch.touchBegan(p);
  for (int i = 1; i <= 12; ++i) {
    touch.touchMoved({p.x, p.y + dy * i / 12});
    stage.Step(1.0 / 60);
  }
  touch.touchEnded({p.x, p.y + dy});
}

REVIEW_STATE("landing-locked", [](review::Stage& stage) {
  HideSpecial(stage);
  OpenLanding(stage, 1);
});

REVIEW_STATE("landing-countdown", [](review::Stage& stage) {
  HideSpecial(stage);
  stage.host->m_ints["NoDailys"] = 1;
  stage.host->m_strings["StartDailyTime"] = Numbers::FormatClock(KestuUtil::SecondsSince2013() - 3723);
  OpenLanding(stage, 23);
});

REVIEW_STATE("landing-ready-hand", [](review::Stage& stage) {
  HideSpecial(stage);
  OpenLanding(stage, 11);
});

REVIEW_STATE("landing-settings", [](review::Stage& stage) {
  HideSpecial(stage);
  if (LandingLayer* landing = OpenLanding(stage, 11)) landing->ShowSettings();
  stage.Step(0.3);
});

REVIEW_STATE("landing-special-badge", [](review::Stage& stage) {
  stage.host->m_bools["ClickedCrossPromoBadge"] = true;
  OpenLanding(stage, 1);
});

REVIEW_STATE("landing-special-toast", [](review::Stage& stage) {
  if (LandingLayer* landing = OpenLanding(stage, 40); landing && landing->SpecialBadge())
    landing->menuCallback(landing->SpecialBadge());
  stage.Step(0.6);
});

REVIEW_STATE("levels-1", [](review::Stage& stage) { OpenLevels(stage, 1, 95); });
REVIEW_STATE("levels-10", [](review::Stage& stage) { OpenLevels(stage, 10, 95); });
REVIEW_STATE("levels-11", [](review::Stage& stage) { OpenLevels(stage, 11, 95); });
REVIEW_STATE("levels-95", [](review::Stage& stage) { OpenLevels(stage, 95, 95); });

REVIEW_STATE("levels-scrolled", [](review::Stage& stage) {
  OpenLevels(stage, 11, 95);
  Fling(stage, stage.height * 0.35f);
  stage.Step(0.25);  // mid-fling
});

REVIEW_STATE("levels-locked-toast", [](review::Stage& stage) {
  if (PackLayer* pack = OpenLevels(stage, 11, 95); pack && pack->Cards().size() > 3)
    pack->PerformTool(const_cast<MyScrollItem*>(&pack->Cards()[3]));
  stage.Step(0.6);
});

}  // namespace
