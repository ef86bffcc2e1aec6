#include "game/common/audio_visualizer.h"

#include <cassert>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace moxel {

void AudioVisualizer::OnStart() {
  engine::Transform& t = transform();
  if (engine().store.Read("AspectRatioFix") == 1) t.SetLocalScale(t.localScale() * 0.88f);
  startScale = t.localScale();
  audio_ = engine().GetSystem<engine::AudioSystem>();
  assert(audio_ && "AudioVisualizer needs the engine's AudioSystem");
  if (audio_) audio_->WatchOutput();
}

void AudioVisualizer::OnTick() {
  float sum = 0;
  if (audio_) {
    audio_->GetOutputData(samples_, detail);
    for (float v : samples_) sum += std::fabs(v);
  }
  const float s = sum * amplitude;
  // x follows the resting height, not the resting width, so x and y grow evenly.
  transform().SetLocalScale({startScale.y + s, startScale.y + s, startScale.z + s});
}

}  // namespace moxel
