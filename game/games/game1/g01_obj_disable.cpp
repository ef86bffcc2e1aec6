/*
 * Deactivates a piece's root some seconds after it leaves the view behind the camera, which frees
 * it for reuse; re-entering the view cancels the wait.
 */
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/games/game1/g01_world.h"

namespace moxel {

void G01_ObjDisable::OnLeaveView() {
  engine::Camera* cam = engine::Camera::Main(engine());
  if (!cam || !gameObject().activeInHierarchy()) return;
  // Only pieces behind the camera are recycled.
  if (transform().position().x < cam->transform().position().x)
    Invoke(&G01_ObjDisable::DisableObj, disableTimer);
}

void G01_ObjDisable::DisableObj() {
  if (!parent) return;
  // Scoring switched the zone off; left so, the reused obstacle would give no point.
  if (isObstacle)
    if (auto* zone = parent->GetComponent<engine::BoxCollider2D>(); zone && !zone->enabled())
      zone->SetEnabled(true);
  parent->SetActive(false);
}

}  // namespace moxel
