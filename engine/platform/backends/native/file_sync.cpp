#include "engine/platform/file_sync.h"

namespace engine {

void PersistFiles() {}

}  // namespace engine
