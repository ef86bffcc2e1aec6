// Clips keep 16-bit samples: what a source reads back is the float it was made from within half
// a step, louder values clip to full scale and a NaN is silence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "audio_test_util.h"
#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

using testing::kRate;
using testing::kStep;

TEST(AudioClip, StoresEachSampleWithinHalfAStep) {
  std::vector<float> sweep;
  // A step that falls between stored values everywhere, end to end.
  for (int i = -20011; i <= 20011; ++i) sweep.push_back(static_cast<float>(i) / 20011.f);
  const auto clip = AudioClip::Make("sweep", sweep, kRate);
  ASSERT_EQ(clip->SampleCount(), static_cast<int>(sweep.size()));
  EXPECT_EQ(clip->Bytes(), sweep.size() * 2);
  const std::vector<float> back = clip->ToFloat();
  for (size_t i = 0; i < sweep.size(); ++i) {
    ASSERT_NEAR(back[i], sweep[i], 0.5f * kStep + 1e-7f) << sweep[i];
    ASSERT_EQ(back[i], clip->Sample(i));
  }
}

TEST(AudioClip, ClipsBeyondFullScaleAndSilencesNaN) {
  struct Case {
    float in;
    int16_t stored;
  };
  const Case cases[] = {
      {0.f, 0},          {1.f, 32767},      {-1.f, -32767},
      {1.5f, 32767},     {-7.f, -32767},    {std::numeric_limits<float>::infinity(), 32767},
      {0.5f, 16384},     {-0.25f, -8192},   {std::numeric_limits<float>::quiet_NaN(), 0},
      {kStep / 2.1f, 0}, {kStep / 1.9f, 1},
  };
  std::vector<float> in;
  for (const Case& c : cases) in.push_back(c.in);
  const auto clip = AudioClip::Make("edges", in, kRate);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(clip->pcm()[i], cases[i].stored) << cases[i].in;
}

}  // namespace
}  // namespace engine
