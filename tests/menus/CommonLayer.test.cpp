// Tests of the common layer: its overlays' order, the back-key order, and the callbacks reaching the owner.
#include "menus/CommonLayer.h"

#include "menus/OverlayTest.h"

using namespace overlaytest;

namespace {

class Common : public OverlayTest {};

TEST_F(Common, OverlaysSitInTheirOrder) {
  EXPECT_EQ(shop()->getParent(), m_common.get());
  EXPECT_EQ(shop()->getLocalZOrder(), 50);
  EXPECT_EQ(dialog()->getLocalZOrder(), 101);
  EXPECT_EQ(toast()->getLocalZOrder(), 102);
  EXPECT_FALSE(shop()->IsShown());
  EXPECT_FALSE(dialog()->IsShown());
}

TEST_F(Common, BackKeyClosesTheDialogThenTheShopThenReachesTheScreen) {
  shop()->Show("hnt_lives", false);
  dialog()->Show(DialogMessage, "msg_new_version", "msg_new_version_text", "msg_update|msg_cancel", false);
  EXPECT_TRUE(m_common->KeyBackClicked());
  EXPECT_FALSE(dialog()->IsShown());
  EXPECT_TRUE(shop()->IsShown());
  EXPECT_TRUE(m_common->KeyBackClicked());
  EXPECT_FALSE(shop()->IsShown());
  EXPECT_FALSE(m_common->KeyBackClicked());
  EXPECT_TRUE(m_senders.empty());  // the back key reports no result
}

TEST_F(Common, TheDialogOverTheShopTakesTheTouchFirst) {
  shop()->Show("hnt_lives", false);
  director().stepSeconds(0.2);
  dialog()->Show(DialogMessage, "", "Over the shop", "msg_ok", true);
  director().stepSeconds(0.2);
  // Outside the dialog's panel, where the shop has its close button: the dialog answers -1.
  const engine::Rect close = shop()->List()->scroll().FixedItems().at(0).m_rect;
  Tap(Centre(close));
  EXPECT_EQ(m_senders, (std::vector<engine::Ref*>{dialog()}));
  EXPECT_EQ(dialog()->GetClickedNo(), DialogLayer::kOutside);
  EXPECT_TRUE(shop()->IsShown());
  Tap(Centre(close));
  EXPECT_FALSE(shop()->IsShown());
}

TEST_F(Common, AnOwnerCallbackMayRemoveTheScreen) {
  dialog()->Show(DialogMessage, "", "text", "msg_ok", true);
  director().stepSeconds(0.2);
  m_senders.clear();
  const engine::Vec2 p = Centre(dialog()->Clickables().at(0).m_rect);
  auto replacement = engine::Scene::create();
  director().replaceScene(replacement.get());
  director().stepFrames(1);  // the old scene leaves; the common layer lives on through m_common
  touches().touchBegan(p);
  touches().touchEnded(p);
  EXPECT_TRUE(m_senders.empty());  // off stage: not registered
}

}  // namespace
