// ShopLayer: the panel of free lives — video, rating, social page and share offers in a scrolling list.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "toolkit/MyScrollList.h"

class CatchAllLayer;

// Offer kinds, the value of an offer's hit area.
enum ShopOffer {
  ShopOfferLike = 1,   // like the social page: 3 lives once
  ShopOfferShare = 2,  // share the puzzle: the owner shares, the share pays 1 life
  ShopOfferRate = 3,   // rate the game: 3 lives once
  ShopOfferVideo = 4,  // rewarded video: 1 life when the host reports it watched
};

class ShopLayer : public engine::Layer {
 public:
  // The owner's menu callback; the sender is the shop itself (share offer).
  using Callback = std::function<void(engine::Ref* sender)>;
  // Hit-area types: the close button and an offer.
  static constexpr int kCloseItem = 2;
  static constexpr int kOfferItem = 4;
  static constexpr int kTouchPriority = -20;

  // owner is the screen that holds the shop; the shop keeps nothing of it (results go through the
  // callback).
  static engine::RefPtr<ShopLayer> create(engine::Ref* owner, Callback callback);
  ShopLayer(engine::Ref* owner, Callback callback);
  ~ShopLayer() override;
  const char* className() const override { return "ShopLayer"; }

  // type: "hnt_lives", "hnt_add" or "hnt_remove". flag: unused (every caller passes false).
  void Show(const std::string& type, bool flag);
  // Stops the fling and removes everything Show built.
  void Hide();

  // The list scrolling: the area under a screen location, a tap on an area, one fling frame.
  MyScrollItem* GetScrollItem(engine::Vec2 location);
  void PerformTool(MyScrollItem* item);
  void deaccelerateScrolling(float dt);

  bool IsShown() const { return m_shown; }
  const std::string& GetType() const { return m_type; }
  // The offer kinds listed, in list order (empty while hidden).
  std::vector<int> OfferKinds() const;
  // The touch layer of the list while shown (nullptr while hidden).
  MyScrollList* List() const { return m_list.get(); }
  engine::Node* Content() const { return m_content.get(); }

  void onExit() override;

  struct Offer;  // one free offer: kind, texts, hearts drawn

 private:
  // The steps of Show.
  void AddHeader(const std::string& type, float header);
  float AddOfferCard(const Offer& offer, float centre);

  Callback m_callback;
  bool m_shown = false;
  std::string m_type;
  engine::RefPtr<engine::Layer> m_panel;
  engine::RefPtr<engine::Layer> m_content;
  engine::RefPtr<MyScrollList> m_list;
};
