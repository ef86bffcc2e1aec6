// AudioSource: a component that plays clips into the mixer. One main clip (Play / Stop, may loop)
// plus any number of one-shots layered over it (PlayOneShot, never looping).
//
// Contracts:
// - Volume and pitch apply to the main clip and to every one-shot of the source, live.
// - Stop() silences the whole source: the main clip and the one-shots still sounding.
// - Changing the clip while it plays stops it; the new clip sounds on the next Play().
// - A source on an inactive object (or disabled) does not play: Play and PlayOneShot do nothing,
//   and deactivation stops whatever played. playOnAwake plays the clip on each activation.
// - Sound time is real time: the game clock speed does not slow a clip (pitch is the game's job).
//   Time only moves while an AudioSystem is installed in the engine.
// - Trace: each call that really starts or stops a sound emits a "sound" event (action "play",
//   "oneshot" or "stop"), muted or not; a Stop that finds nothing playing emits nothing, and a
//   clip running out by itself emits nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/detail/voice.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

struct AudioSourceDef {
  std::shared_ptr<AudioClip> clip{};  // the main clip (Play)
  float volume = 1;                   // 0..1, linear gain
  float pitch = 1;                    // playback rate: 2 plays twice as fast, an octave up; 0 holds
  bool mute = false;                  // silent, but the clips keep running
  bool loop = false;                  // the main clip starts over at its end
  bool playOnAwake = false;           // play the main clip whenever the source becomes live
  std::string traceName{};            // name in trace events; empty = the object's name
};

class AudioSource : public Component {
 public:
  explicit AudioSource(AudioSourceDef def = {});

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // Not below 0.
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
  const std::string& traceName() const { return traceName_; }
  void SetTraceName(std::string name) { traceName_ = std::move(name); }

  // Starts the main clip from its beginning (again, if it already plays). No clip: nothing.
  void Play();
  // Stops the main clip and every one-shot of this source.
  void Stop();
  // Plays clip once over whatever this source plays; gain = volume × volumeScale (0 and up).
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // True while the main clip or a one-shot sounds (muted counts as sounding).
  bool IsPlaying() const { return playing_ || !oneShots_.empty(); }
  // Seconds into the main clip at pitch 1 (0 when it is not playing).
  float TimePosition() const;
  // Moves the playing main clip to seconds (clamped to its length); ignored when it is not playing.
  void SetTimePosition(float seconds);
  // Number of one-shots still sounding.
  int OneShotCount() const { return static_cast<int>(oneShots_.size()); }

 protected:
  void OnAttach() override;
  void OnLiveChanged(bool live) override;

 private:
  friend class AudioSystem;
  // Adds count samples at outputRate Hz into out (null: none) and moves every voice on.
  void Mix(float* out, int count, int outputRate);
  void EnsureRegistered();
  void Emit(const char* action, const AudioClip& clip);
  // Stops everything; traces "stop" (naming the main clip, else the newest one-shot) if anything played.
  void Silence();

  std::shared_ptr<AudioClip> clip_;
  float volume_;
  float pitch_;
  bool mute_;
  bool loop_;
  bool playOnAwake_;
  std::string traceName_;
  bool registered_ = false;
  bool playing_ = false;  // the main clip
  detail::Voice main_;
  std::vector<detail::Voice> oneShots_;
};

}  // namespace engine
