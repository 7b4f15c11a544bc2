// KestuUtil picture choice and placement: scaled pictures, rectangles, texts, panels, sprites, value rules.
#include "base/KestuUtil.h"

#include "base/Globals.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "model/MyPics.h"
#include "toolkit/MyScaled.h"
#include "toolkit/PictureChoice.h"

using engine::LabelBMFont;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Creates the game's pictures, texts, rectangles and panels and puts them into the node tree.
// Scaled pictures go through GetScaled, where ChoosePicture settles folder and scale, and the
// sprite getters turn the result into a node the caller still has to add. The Add methods set up
// their nodes and finish in Place, except the nine patch, which adds its cells itself. Rectangles
// are measured from the top of the screen and positions from the bottom; Height converts between
// them.
std::string SpecialPicture() {
  return SpecialPics.empty() ? std::string() : SpecialPics.front()->m_id + ".png";
}

// Scale of a chosen picture relative to the requested scale: the half-resolution folder draws at 2.
float RelativeFactor(const std::string& path) { return path.rfind("gfx_sd/", 0) == 0 ? 2.0f : 1.0f; }

// z -1: drawn at once into the current target; otherwise a child of parent.
void Place(Node* parent, Node* node, int z, bool drawAtOnceAllowed) {
  // Callers that pass false get a child even at z -1, so the same z has two meanings depending on
  // the method used.
  if (drawAtOnceAllowed && z == -1) {
    node->visit();
  } else if (parent) {
    parent->addChild(node, z);
  } else {
    engine::log("placement without parent, z %i", z);
  }
}

}  // namespace

RefPtr<MyScaled> KestuUtil::GetScaled(const std::string& name, float scale) {
  PictureChoice choice = ChoosePicture(name, scale, SpecialPicture());
  // The folder stays at the front of the path because RelativeFactor later reads the resolution
  // from it.
  return engine::make<MyScaled>(choice.folder + name, choice.scale);
}

RefPtr<Sprite> KestuUtil::GetScaledSprite(const std::string& name, float scale, bool relative) {
  RefPtr<MyScaled> chosen = GetScaled(name, scale);
  RefPtr<Sprite> sprite = Sprite::createWithFile(chosen->m_path);
  // The relative form suits a sprite whose parent already carries the screen scale, as with the
  // icon in MyButton; the other form puts the full scale on the sprite itself.
  sprite->setScale(relative ? RelativeFactor(chosen->m_path) : chosen->m_scale);
  return sprite;
}

RefPtr<engine::NineSliceSprite> KestuUtil::GetScaled9Sprite(const std::string& name, float scale,
                                                            bool relative, bool halfOnSmall) {
  RefPtr<MyScaled> chosen = GetScaled(name, scale);
  RefPtr<engine::NineSliceSprite> sprite = engine::NineSliceSprite::createWithFile(chosen->m_path);
  // On a small screen a half-resolution picture in the relative form comes out at 2 x 0.5 = 1.
  float f = (halfOnSmall && MyScale <= 0.5f) ? 0.5f : 1.0f;
  sprite->setScale((relative ? RelativeFactor(chosen->m_path) : chosen->m_scale) * f);
  return sprite;
}

// The position is taken as the node's centre whatever its anchor, and y is flipped to count from
// the top: with Height 1000, a 100 x 50 node at (200, 900) gives x 150, y 75. A null node gives an
// empty rectangle.
engine::Rect KestuUtil::GetRect(Node* node) {
  if (!node) return {};
  float w = node->getContentSize().width * node->getScaleX();
  float h = node->getContentSize().height * node->getScaleY();
  Vec2 p = node->getPosition();
  return {p.x - w / 2, Height - (p.y + h / 2), w, h};
}

RefPtr<Sprite> KestuUtil::AddRect(Node* parent, const engine::Rect& rect, RgbColor color, int z,
                                  bool engineCoords) {
  RefPtr<Sprite> sprite = Sprite::createWithFile("gfx/pixel.png");
  sprite->setPosition(rect.midX(), engineCoords ? rect.midY() : Height - rect.midY());
  // The size is used directly as the scale, which is right only for a picture one point square.
  sprite->setScale(rect.size.width, rect.size.height);
  sprite->setColor(color);
  Place(parent, sprite.get(), z, true);
  return sprite;
}

RefPtr<LabelBMFont> KestuUtil::AddText(Node* parent, const std::string& text, const std::string& font,
                                       Vec2 position, float scale, Vec2 anchor, RgbColor color, int z) {
  RefPtr<LabelBMFont> label = LabelBMFont::create(text, GetFont(font));
  label->setPosition(position);
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  label->setColor(color);
  Place(parent, label.get(), z, true);
  return label;
}

RefPtr<LabelBMFont> KestuUtil::AddText(Node* parent, const std::string& text, const std::string& font,
                                       Vec2 position, float width, float scale, Vec2 anchor,
                                       engine::TextAlignment alignment, RgbColor color, int z) {
  RefPtr<LabelBMFont> last;
  float y = position.y;
  for (const std::string& piece : split(text, '|')) {
    if (piece.empty()) {
      // An empty piece makes no label and only widens the gap, by 15 points at scale 0.5.
      y -= 30 * scale;
      continue;
    }
    RefPtr<LabelBMFont> label = LabelBMFont::create(piece, GetFont(font), width, alignment);
    label->setPosition(position.x, y);
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setColor(color);
    Place(parent, label.get(), z, true);
    // The height counts only once the scale is set. A label 100 high at scale 0.5, with
    // MyScaleFull 0.5, moves the next one down by 50 + 20 = 70 points.
    y -= label->getContentSize().height * label->getScaleY() + 40 * MyScaleFull;
    last = label;
  }
  // Null when no piece had text; earlier labels are not handed back.
  return last;
}

// Unlike the AddText above, it makes a label for an empty piece too and does not draw at once. The
// result is where a further piece would go, so the gap below the last label is already taken off.
float KestuUtil::AddTextReturnY(Node* parent, const std::string& text, const std::string& font, Vec2 position,
                                float width, float scale, Vec2 anchor, RgbColor color, int z) {
  float y = position.y;
  for (const std::string& piece : split(text, '|')) {
    RefPtr<LabelBMFont> label =
        LabelBMFont::create(piece, GetFont(font), width, engine::TextAlignment::Center);
    label->setPosition(position.x, y);
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setColor(color);
    Place(parent, label.get(), z, false);
    y -= label->getContentSize().height * label->getScaleY() + 40 * MyScaleFull;
  }
  return y;
}

void KestuUtil::AddNinePatch(Node* parent, const engine::Rect& rect, const std::string& name, RgbColor color,
                             float border, int z) {
  // Nothing is drawn at once here: z -1 goes to addChild like any other value.
  if (!parent) {
    engine::log("nine patch %s without parent", name.c_str());
    return;
  }
  engine::Texture* texture = Sprite::createWithFile("gfx/" + name + ".png")->getTexture();
  if (!texture) return;  // the missing picture was logged by the loader
  for (const NinePatchCell& cell : NinePatchLayout(rect, border, Height)) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture, cell.cell);
    sprite->setPosition(cell.position);
    sprite->setScale(cell.scaleX, cell.scaleY);
    sprite->setAnchorPoint(cell.anchor);
    sprite->setColor(color);
    parent->addChild(sprite.get(), z);
  }
}

RefPtr<Sprite> KestuUtil::AddSprite(Node* parent, const std::string& path, Vec2 position, float scale,
                                    Vec2 anchor, int z) {
  RefPtr<Sprite> sprite = Sprite::createWithFile(path);
  sprite->setPosition(position);
  sprite->setScale(scale);
  sprite->setAnchorPoint(anchor);
  Place(parent, sprite.get(), z, false);
  return sprite;
}

namespace {
// A sprite of path scaled to the given width, placed at position with anchor.
RefPtr<Sprite> SpriteOfWidth(const std::string& path, Vec2 position, float width, Vec2 anchor) {
  RefPtr<Sprite> sprite = Sprite::createWithFile(path);
  // One factor for both axes keeps the proportions: a picture 200 wide that should be 50 wide gets
  // 0.25.
  float pictureWidth = sprite->getContentSize().width;
  // A missing picture has no width: keep scale 1 rather than dividing by zero.
  sprite->setScale(pictureWidth > 0 ? width / pictureWidth : 1.0f);
  sprite->setPosition(position);
  sprite->setAnchorPoint(anchor);
  return sprite;
}
}  // namespace

RefPtr<Sprite> KestuUtil::AddSpriteWidth(Node* parent, const std::string& path, Vec2 position, float width,
                                         Vec2 anchor, int z) {
  RefPtr<Sprite> sprite = SpriteOfWidth(path, position, width, anchor);
  Place(parent, sprite.get(), z, false);
  return sprite;
}

RefPtr<Sprite> KestuUtil::AddSpriteWidth(Node* parent, const std::string& path, Vec2 position, float width,
                                         Vec2 anchor, RgbColor color, int z) {
  RefPtr<Sprite> sprite = SpriteOfWidth(path, position, width, anchor);
  sprite->setColor(color);
  // The coloured form draws at once at z -1, while the plain one above adds a child.
  Place(parent, sprite.get(), z, true);
  return sprite;
}

int KestuUtil::Clamp(int value, int low, int high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

int KestuUtil::EnsureBetween(int value, int low, int high) { return Clamp(value, low, high); }

float KestuUtil::EnsureBetween(float value, float low, float high) {
  // A NaN fails both tests and is returned unchanged.
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

bool KestuUtil::IsBetweenInt(int value, int low, int high) { return low <= value && value <= high; }

bool KestuUtil::IsBetween(float value, float low, float high) { return low <= value && value <= high; }

// Two steps only: 0.4 gives 0.5 and 0.6 gives 1.
float KestuUtil::GetScaleAdj(float x) { return x <= 0.5f ? 0.5f : 1.0f; }
