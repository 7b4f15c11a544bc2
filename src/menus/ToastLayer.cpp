// ToastLayer: the toast's label and background, and its move-in, wait, move-out sequence.
#include "menus/ToastLayer.h"

engine::RefPtr<ToastLayer> ToastLayer::create() { return engine::make<ToastLayer>(); }
ToastLayer::ToastLayer() = default;
bool ToastLayer::Show(const std::string&) { return false; }
void ToastLayer::Hide() {}
void ToastLayer::animCallback() {}
