// PictureShare: composing, saving and uploading the share picture, and the share after the upload.
#include "game/PictureShare.h"

#include <array>
#include <deque>
#include <filesystem>
#include <system_error>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "host/Host.h"
#include "model/MyGame.h"

#ifndef ZENTARO_UPLOAD_KEY
#error "ZENTARO_UPLOAD_KEY (10 hex digits) must be defined by the build"
#endif

bool HasInitializedAWS = false;

namespace {

constexpr char kFieldSeparator = '`';  // byte 96, between the fields of the credentials and the request

// The puzzle ids of the uploads requested and not yet answered, oldest first: the result of an
// upload names the puzzle that was uploaded, whichever puzzle is on show when it arrives.
std::deque<std::string> s_pendingUploads;
// Upload results seen, and results taken by a game screen (On_AWS_Upload) or dropped: a result
// that arrives while no game screen is on show drops its upload, so the next result is not paired
// with a stale puzzle.
long s_resultsSeen = 0;
long s_resultsTaken = 0;
// The credentials were read and found unusable: later shares stop at once.
bool s_credentialsUnusable = false;

// Sees every "AWS_Upload"; after the notification has reached every observer (at the next drain of
// the main-thread queue) a result no game screen took drops the oldest upload.
void WatchResults() {
  auto& centre = engine::NotificationCenter::instance();
  centre.removeAllObservers(&s_pendingUploads);
  centre.addObserver(&s_pendingUploads, "AWS_Upload", [](engine::Ref*) {
    const long result = ++s_resultsSeen;
    engine::MainThreadQueue::instance().post([result] {
      if (s_resultsTaken >= result) return;
      s_resultsTaken = result;
      if (!s_pendingUploads.empty()) s_pendingUploads.pop_front();
      engine::log("share: upload result with no game screen on show dropped");
    });
  });
}

// The build's 5-byte key, from its 10 hex digits.
std::array<unsigned char, 5> UploadKey() {
  static const std::array<unsigned char, 5> key = [] {
    const char* hex = ZENTARO_UPLOAD_KEY;
    std::array<unsigned char, 5> bytes{};
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (int i = 0; i < 5; ++i)
      bytes[i] = static_cast<unsigned char>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
    return bytes;
  }();
  return key;
}

void SetShown(engine::Node* overlay, bool shown) {
  if (overlay) overlay->setVisible(shown);
}

// Draws one sprite centred at (x, y) with the width given, tinted, into the current target.
void DrawCentred(engine::RenderTexture& target, const std::string& path, float x, float y, float width,
                 RgbColor tint = RgbColor::white()) {
  engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithFile(path);
  const float contentWidth = sprite->getContentSize().width;
  if (contentWidth <= 0) return;  // missing picture: already logged by the texture cache
  sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  sprite->setPosition(engine::Vec2(x, y));
  sprite->setScale(width / contentWidth);
  sprite->setColor(tint);
  target.drawNode(sprite.get());
}

// Reads the credentials once and hands them to the host; false when they cannot be used.
bool InitUploadClient() {
  if (HasInitializedAWS) return true;
  if (s_credentialsUnusable) {
    engine::log("share: no usable upload credentials, nothing sent");
    return false;
  }
  engine::log("cp1 AWSInit");
  const std::string scrambled = KestuUtil::ReadFile("details.txt");
  std::vector<std::string> fields = KestuUtil::split(KestuUtil::encryptDecrypt(scrambled), kFieldSeparator);
  if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
    // The fields are secrets: only their count is logged.
    engine::log("share: details.txt missing or with %zu of 2 fields, upload client not initialised",
                fields.size());
    s_credentialsUnusable = true;
    return false;
  }
  KestuUtil::AWS_Init(fields[1], fields[0]);
  HasInitializedAWS = true;
  return true;
}

}  // namespace

std::string PictureShare::SharePath(const std::string& picId) {
  bool safe = !picId.empty() && picId.find("..") == std::string::npos;
  for (unsigned char c : picId) {
    if (c == '/' || c == '\\' || c == kFieldSeparator || c < 0x20 || c == 0x7f) safe = false;
  }
  if (!safe) {
    engine::log("share: puzzle id not usable as a file name, share refused");
    return "";
  }
  if (MainFolder.empty()) {
    engine::log("share: no writable folder from the host, share refused");
    return "";
  }
  return MainFolder + "/.temp/" + picId + ".png";
}

engine::RefPtr<engine::RenderTexture> PictureShare::ComposePicture(const MyGame& game) {
  engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(kWidth, kHeight);
  if (!target) return nullptr;
  if (!target->beginWithClear(engine::Color4B(15, 15, 15, 255))) return nullptr;
  KestuUtil::AddSpriteWidth(nullptr, "gfx/fb_underlay.jpg", engine::Vec2(0, 0), kWidth, engine::Vec2(0, 0),
                            RgbColor::white(), -1);
  DrawCentred(*target, "gfx_hd/pic_frame.png", 320, 315, 675);
  if (game.m_pics) DrawCentred(*target, "pics/" + game.m_pics->m_id + "_base.jpg", 320, 315, 675 * 0.75f);
  // Two rows of four, whatever each tile's state; neighbours overlap by 10 pixels.
  for (size_t i = 0; i < game.m_tiles.size() && i < 8; ++i) {
    const float x = 706 + 130 * float(i % 4);
    const float y = i < 4 ? 206 : 96;
    DrawCentred(*target, "gfx_hd/tile_outer.png", x, y, 140);
    DrawCentred(*target, "gfx_hd/tile_inner.png", x, y, 140, game.m_tiles[i].m_color);
  }
  KestuUtil::AddSpriteWidth(nullptr, "gfx/fb_overlay.png", engine::Vec2(0, 0), kWidth, engine::Vec2(0, 0),
                            RgbColor::white(), -1);
  target->end();
  return target;
}

bool PictureShare::PostScreenshot(const MyGame& game, const std::string& picId, engine::Node* overlay) {
  if (!KestuUtil::CheckStoragePermission()) return false;
  const std::string path = SharePath(picId);
  if (path.empty()) return false;
  SetShown(overlay, true);

  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  engine::RefPtr<engine::RenderTexture> picture = ComposePicture(game);
  if (ec || !picture || !picture->saveToFile(path)) {
    engine::log("share: the picture could not be saved under %s/.temp, nothing sent", MainFolder.c_str());
    SetShown(overlay, false);
    return false;
  }
  picture = nullptr;

  if (!InitUploadClient()) {
    SetShown(overlay, false);
    return false;
  }
  WatchResults();
  s_pendingUploads.push_back(picId);
  KestuUtil::AWS_Upload(path + kFieldSeparator + "pics/" + picId + ".png");
  return true;
}

void PictureShare::On_AWS_Upload(const std::string& result, engine::Node* overlay) {
  SetShown(overlay, false);
  ++s_resultsTaken;
  if (s_pendingUploads.empty()) {
    engine::log("share: upload result without an upload in progress ignored");
    return;
  }
  const std::string picId = s_pendingUploads.front();
  s_pendingUploads.pop_front();
  if (KestuUtil::split(result, '^').size() > 1) KestuUtil::ShareFacebook(picId);
}

void PictureShare::Reset() {
  engine::NotificationCenter::instance().removeAllObservers(&s_pendingUploads);
  s_pendingUploads.clear();
  s_resultsSeen = s_resultsTaken = 0;
  s_credentialsUnusable = false;
  HasInitializedAWS = false;
}

void KestuUtil::AWS_Init(const std::string& first, const std::string& second) {
  CurrentHost().AWS_Init(first, second);
}

void KestuUtil::AWS_Upload(const std::string& request) {
  if (InitUploadClient()) CurrentHost().AWS_Upload(request);
}

std::string KestuUtil::encryptDecrypt(const std::string& text) {
  const std::array<unsigned char, 5> key = UploadKey();
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ key[i % 5]);
  return out;
}
