// The score picture: a 512 x 512 RGB render of the moment the run ended, taken once per scene.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

void GameManager::MakeScreenshot() {
  if (!screenshotCam) return;  // already taken: the camera is gone
  engine::GameObject& camObj = screenshotCam->gameObject();
  const int n = GameNumber();
  // 1. A bear facing left must not mirror the picture's texts.
  if ((n == 2 || n == 4) && sound && sound->bearObj && sound->bearObj->transform().localScale().x < 0) {
    engine::Vec3 s = camObj.transform().localScale();
    camObj.transform().SetLocalScale({-s.x, s.y, s.z});
  }
  // 2. The score on the camera's text mesh.
  if (n != 4) {
    if (auto* mesh = camObj.GetComponentInChildren<engine::TextMesh>(true); mesh && ingameCurrentScoreText)
      mesh->SetText(ingameCurrentScoreText->text());
    camObj.SetActive(true);
  }
  // 3, 4. Render once into a target, read it back, release the target.
  if (auto* renderer = engine().GetSystem<engine::RenderSystem>()) {
    auto target = std::make_shared<engine::RenderTarget>(512, 512, 24);
    screenshotCam->targetTexture = target;
    screenshotCam->Render();
    screenshotCam->targetTexture = nullptr;
    screenshot = renderer->ReadPixels(*target);
  } else {
    screenshot = engine::Picture(512, 512);
  }
  screenshotTexture = screenshot.ToTexture();
  // 5. The results show it.
  if (screenshotPicture)
    if (auto* raw = screenshotPicture->GetComponent<engine::RawImage>()) raw->SetTexture(screenshotTexture);
  // 6. Once per scene.
  camObj.SetActive(false);
  engine().Destroy(camObj);
  screenshotCam.reset();
}

}  // namespace moxel
