/*
 * Caches a transform's world rotation and scale, reading them again only when the structure
 * version, or a local rotation or scale from it up to the root, has changed. Position is not
 * compared, so a pure move returns false.
 */
#include "engine/physics3d/detail/sync3d.h"

#include "engine/core/transform.h"

namespace engine::detail {

bool Lineage::Read(const Transform& transform, uint64_t structureVersion) {
  // Empty links mean nothing has been read yet, whatever the version says.
  bool same = version_ == structureVersion && !links_.empty();
  if (same) {
    for (const Link& link : links_) {
      if (!SameBits(link.transform->localRotation(), link.rotation) ||
          !SameBits(link.transform->localScale(), link.scale)) {
        same = false;
        break;
      }
    }
    if (same) return false;
  } else {
    links_.clear();
    for (const Transform* t = &transform; t; t = t->parent()) links_.push_back({t, {}, {}});
    version_ = structureVersion;
  }
  // World rotation and scale are functions of the local ones alone.
  for (Link& link : links_) {
    link.rotation = link.transform->localRotation();
    link.scale = link.transform->localScale();
  }
  rotation_ = transform.rotation();
  scale_ = transform.lossyScale();
  return true;
}

}  // namespace engine::detail
