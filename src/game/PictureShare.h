// PictureShare: the share picture of the open puzzle, its upload through the host and the share
// that follows the upload's result.
#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/RenderTexture.h"

class MyGame;

// True once the upload credentials were handed to the host (once per process).
extern bool HasInitializedAWS;

class PictureShare {
 public:
  static constexpr int kWidth = 1200;
  static constexpr int kHeight = 630;

  // The share button (and the shop's share offer) of the game screen showing game, whose puzzle id
  // is picId (PicNoPlay). Without storage permission nothing happens. Otherwise shows overlay (may
  // be null; it stays until the result), composes and saves the picture under MainFolder/.temp/ and
  // asks the host to upload it. True when the upload was requested; on any failure the overlay is
  // hidden again and nothing is sent.
  static bool PostScreenshot(const MyGame& game, const std::string& picId, engine::Node* overlay);

  // Handler of "AWS_Upload" (object: the host's result text) on the game screen on show: hides
  // overlay; a result holding "^" asks the host to share the puzzle of that upload (the one that
  // was uploaded, even when another puzzle is on show by now).
  static void On_AWS_Upload(const std::string& result, engine::Node* overlay);

  // The 1200 x 630 picture of game (base picture uncoloured, all eight tiles); null when it cannot
  // be drawn.
  static engine::RefPtr<engine::RenderTexture> ComposePicture(const MyGame& game);

  // MainFolder + "/.temp/" + picId + ".png"; "" (one log line) for an id that cannot name a file
  // in that folder ("/", "\\", "..", a control character, or empty).
  static std::string SharePath(const std::string& picId);

  // Forgets uploads still waiting for their result (a new process starts with none).
  static void Reset();
};
