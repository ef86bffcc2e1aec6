// The identifier of this build: the version and the source revision ("moxel-0.1-1a2b3c4d5e6f",
// with "-dirty" for uncommitted changes). The same sources give the same identifier on every
// target, so a recording made on one replays on another.
#pragma once

namespace moxel::app {

const char* BuildId();

}  // namespace moxel::app
