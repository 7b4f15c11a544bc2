// PictureShare: composing, saving and uploading the share picture, and the share after the upload.
#include "game/PictureShare.h"

#include "base/KestuUtil.h"
#include "engine/Log.h"
#include "model/MyGame.h"

bool HasInitializedAWS = false;

bool PictureShare::PostScreenshot(const MyGame&, const std::string&, engine::Node*) { return false; }

void PictureShare::On_AWS_Upload(const std::string&, engine::Node* overlay) {
  if (overlay) overlay->setVisible(false);
}

engine::RefPtr<engine::RenderTexture> PictureShare::ComposePicture(const MyGame&) { return nullptr; }

std::string PictureShare::SharePath(const std::string&) { return ""; }

void PictureShare::Reset() {}

void KestuUtil::AWS_Init(const std::string& first, const std::string& second) { (void)first, (void)second; }

void KestuUtil::AWS_Upload(const std::string&) {}

std::string KestuUtil::encryptDecrypt(const std::string& text) { return text; }
