// DialogLayer: the modal dialog of every screen — message and rating layouts, buttons, result numbers.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "toolkit/MyClickable.h"

// Layouts of the dialog.
enum DialogType {
  DialogMessage = 0,  // title, text, buttons side by side or stacked
  DialogRating = 1,   // icon, title, text, one button showing stars
};

// The DialogType of the dialog shown last; kept after it closes.
extern int DialogCurrent;

class DialogLayer : public engine::Layer {
 public:
  // The owner's menu callback; the sender is the dialog itself.
  using Callback = std::function<void(engine::Ref* sender)>;
  // Result number of a tap outside the panel.
  static constexpr int kOutside = -1;

  // owner is the screen that holds the dialog; the dialog keeps nothing of it (results go through
  // the callback).
  static engine::RefPtr<DialogLayer> create(engine::Ref* owner, Callback callback);
  DialogLayer(engine::Ref* owner, Callback callback);
  ~DialogLayer() override;
  const char* className() const override { return "DialogLayer"; }

  // title and text: a text-table key when they begin with "msg_", else literal ("" = no title);
  // "|" separates lines of text. buttons: "|"-separated items, each through CheckStrings.
  // vertical stacks the buttons in a column; otherwise they share one row.
  void Show(int type, const std::string& title, const std::string& text, const std::string& buttons,
            bool vertical);
  // Removes everything shown and reports nothing.
  void Hide();
  // Stores the number, hides, then calls the owner's callback.
  void SetClickedNo(int number);
  // The first button area containing a screen location, or nullptr.
  MyClickable* GetClickable(engine::Vec2 location);

  // Shows the rating dialog in dialog when it is due ("RateApp").
  static void CheckRateApp(DialogLayer* dialog);

  bool IsShown() const { return m_shown; }
  int GetClickedNo() const { return m_clickedNo; }
  // Button areas of the dialog on top, in button order (rectangles measured from the top).
  const std::vector<MyClickable>& Clickables() const { return m_clickables; }
  // The rectangle of the top panel's background, measured from the top.
  const engine::Rect& PanelRect() const { return m_panelRect; }

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  void onTouchCancelled(engine::Touch& touch) override;

  static constexpr int kTouchPriority = -150;

 private:
  // The steps of Show; each takes and returns the depth y below the top of the screen.
  void AddSheetAndPanel();
  float AddIconAndTitle(int type, const std::string& title, float panelWidth, float y);
  float AddTextLines(int type, const std::string& text, float panelWidth, float y);
  float AddButtons(int type, const std::string& buttons, bool vertical, float panelWidth, float y);
  void CentrePanel(float panelWidth, float panelHeight);

  Callback m_callback;
  bool m_shown = false;
  int m_clickedNo = 0;
  engine::RefPtr<engine::Layer> m_panel;
  std::vector<MyClickable> m_clickables;
  int m_pressed = -1;  // index into m_clickables, -1 for none
  float m_moved = 0;
  engine::Rect m_panelRect;
};

namespace MenusState {
// The dialog number on show back to none.
void Reset();
}  // namespace MenusState
