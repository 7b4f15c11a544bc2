// Level list: the level cards, their scrolling and the taps on them.
#include "menus/PackLayer.h"

#include "toolkit/SceneStack.h"

namespace {
const std::deque<MyScrollItem> s_noCards;
}

engine::RefPtr<engine::Scene> PackLayer::scene() {
  auto scene = engine::Scene::create();
  scene->setTag(ScenePack);
  scene->addChild(create());
  return scene;
}

engine::RefPtr<PackLayer> PackLayer::create() {
  auto layer = engine::make<PackLayer>();
  layer->init();
  return layer;
}

PackLayer::PackLayer() = default;
PackLayer::~PackLayer() = default;
bool PackLayer::init() { return true; }
bool PackLayer::onTouchBegan(engine::Touch&) { return false; }
void PackLayer::onTouchMoved(engine::Touch&) {}
void PackLayer::onTouchEnded(engine::Touch&) {}
void PackLayer::onTouchCancelled(engine::Touch&) {}
void PackLayer::deaccelerateScrolling(float) {}
MyScrollItem* PackLayer::GetScrollItem(engine::Vec2) { return nullptr; }
void PackLayer::PerformTool(MyScrollItem*) {}
void PackLayer::menuCallback(engine::Ref*) {}
void PackLayer::onEnter() { Layer::onEnter(); }
void PackLayer::onExit() { Layer::onExit(); }
void PackLayer::onBackKey() {}
void PackLayer::update(float) {}
const std::deque<MyScrollItem>& PackLayer::Cards() const { return s_noCards; }
float PackLayer::MaxOffset() const { return 0; }
float PackLayer::ScrollOffset() const { return 0; }
size_t PackLayer::BuiltCards() const { return 0; }
void PackLayer::BuildCard(int) {}
void PackLayer::SyncCards() {}
