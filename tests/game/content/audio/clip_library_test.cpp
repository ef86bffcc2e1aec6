// The synthesized clip library: every field filled and named, lengths that suit each use, clean
// samples, seamless loops and quiet endings. Also writes every clip as a WAV under
// <build>/clips/ for listening.
#include "game/content/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/wav.h"

namespace moxel {
namespace {

using Clip = ClipLibrary::Clip;

// Loop: an effect that repeats (the ice slide's hiss): effect level, and a seam like music's.
enum class Kind { Effect, Music, Opening, Loop };

// The pointer to member lets one table walk any library instance. The name must match the field's,
// as it is compared with the clip's own name and used as the file stem.
struct Field {
  const char* name;
  Clip ClipLibrary::*member;
  Kind kind;
};

// A new single-clip field needs a row here: the other tests walk this table, and the count
// compared with All() is taken from it.
constexpr Field kFields[] = {
    {"menu01", &ClipLibrary::menu01, Kind::Music},
    {"music01", &ClipLibrary::music01, Kind::Music},
    {"music02", &ClipLibrary::music02, Kind::Music},
    {"music03", &ClipLibrary::music03, Kind::Music},
    {"music04", &ClipLibrary::music04, Kind::Music},
    {"music05", &ClipLibrary::music05, Kind::Music},
    {"music06", &ClipLibrary::music06, Kind::Music},
    {"point", &ClipLibrary::point, Kind::Effect},
    {"scoreCount", &ClipLibrary::scoreCount, Kind::Effect},
    {"notEnoughCredits", &ClipLibrary::notEnoughCredits, Kind::Effect},
    {"unlockingLevel", &ClipLibrary::unlockingLevel, Kind::Effect},
    {"yay", &ClipLibrary::yay, Kind::Effect},
    {"creditBonus", &ClipLibrary::creditBonus, Kind::Effect},
    {"skinChange", &ClipLibrary::skinChange, Kind::Effect},
    {"takeOff", &ClipLibrary::takeOff, Kind::Effect},
    {"magic", &ClipLibrary::magic, Kind::Effect},
    {"firstHit", &ClipLibrary::firstHit, Kind::Effect},
    {"hit", &ClipLibrary::hit, Kind::Effect},
    {"tap", &ClipLibrary::tap, Kind::Effect},
    {"turn", &ClipLibrary::turn, Kind::Effect},
    {"drowning", &ClipLibrary::drowning, Kind::Effect},
    {"G05_Swipe", &ClipLibrary::G05_Swipe, Kind::Effect},
    {"G05_Hit", &ClipLibrary::G05_Hit, Kind::Effect},
    {"G05_LightningHit", &ClipLibrary::G05_LightningHit, Kind::Effect},
    {"G05_StartCharge", &ClipLibrary::G05_StartCharge, Kind::Effect},
    {"G06_SlideTurn", &ClipLibrary::G06_SlideTurn, Kind::Effect},
    {"G06_IceBreak", &ClipLibrary::G06_IceBreak, Kind::Effect},
    {"G02_Shoot", &ClipLibrary::G02_Shoot, Kind::Effect},
    {"G02_BubbleBurst", &ClipLibrary::G02_BubbleBurst, Kind::Effect},
    {"G06_SlideLoop", &ClipLibrary::G06_SlideLoop, Kind::Loop},
    {"whoosh", &ClipLibrary::whoosh, Kind::Effect},
    {"speedUpWarning", &ClipLibrary::speedUpWarning, Kind::Effect},
    {"openingMusic", &ClipLibrary::openingMusic, Kind::Opening},
    {"bearOpeningAnimation", &ClipLibrary::bearOpeningAnimation, Kind::Effect},
};

struct ListField {
  const char* name;
  std::vector<Clip> ClipLibrary::*member;
  // Both bounds are inclusive; equal values demand an exact count.
  size_t minCount, maxCount;
};

constexpr ListField kLists[] = {
    {"buttonPress", &ClipLibrary::buttonPress, 3, 3},
    {"babyLaughs", &ClipLibrary::babyLaughs, 2, 3},
    {"resultSound", &ClipLibrary::resultSound, 3, 3},
};

// One clip of the library with the file stem it is written under.
struct Entry {
  std::string file;
  Clip clip;
  Kind kind;
};

// Lists the single clips in table order, then the list clips with their index appended, such as
// "buttonPress_0". The order comes from the tables alone, so entries of two libraries with equally
// long lists can be compared index by index. List clips are all judged as effects.
std::vector<Entry> Entries(const ClipLibrary& lib) {
  std::vector<Entry> out;
  for (const Field& f : kFields) out.push_back({f.name, lib.*f.member, f.kind});
  for (const ListField& l : kLists) {
    const auto& list = lib.*l.member;
    for (size_t i = 0; i < list.size(); ++i)
      out.push_back({std::string(l.name) + "_" + std::to_string(i), list[i], Kind::Effect});
  }
  return out;
}

// Gives 0 for no samples. A NaN is skipped, because std::max keeps its first argument when the
// comparison is false, so finiteness has to be checked separately.
float Peak(const std::vector<float>& s) {
  float top = 0;
  for (float v : s) top = std::max(top, std::abs(v));
  return top;
}

float Rms(const std::vector<float>& s) {
  // Summed in double: adding millions of small squares in float would lose precision on the long
  // clips.
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class ClipLibraryTest : public ::testing::Test {
 protected:
  // One library serves the whole suite, so the tests do not each build their own. lib() may be
  // used only between this call and TearDownTestSuite.
  static void SetUpTestSuite() { library_ = std::make_unique<ClipLibrary>(ClipLibrary::Build()); }
  static void TearDownTestSuite() { library_.reset(); }
  static const ClipLibrary& lib() { return *library_; }

 private:
  static inline std::unique_ptr<ClipLibrary> library_;
};

TEST_F(ClipLibraryTest, EveryFieldHoldsAClipNamedAfterIt) {
  for (const Field& f : kFields) {
    const Clip& clip = lib().*f.member;
    ASSERT_NE(clip, nullptr) << f.name;
    EXPECT_EQ(clip->name(), f.name);
    EXPECT_EQ(clip->sampleRate(), 44100) << f.name;
  }
  for (const ListField& l : kLists) {
    const auto& list = lib().*l.member;
    EXPECT_GE(list.size(), l.minCount) << l.name;
    EXPECT_LE(list.size(), l.maxCount) << l.name;
    for (const Clip& clip : list) {
      ASSERT_NE(clip, nullptr) << l.name;
      EXPECT_EQ(clip->name(), l.name);
    }
    // A list drawn at random must offer different sounds.
    for (size_t i = 1; i < list.size(); ++i) EXPECT_NE(list[i]->pcm(), list[0]->pcm()) << l.name << " " << i;
  }
}

// A background render racing the game's own first uses makes the very samples of a library
// rendered on one thread, and All() covers every field.
TEST_F(ClipLibraryTest, RenderingOnAnotherThreadMakesTheSameSamples) {
  // A library of its own, because earlier tests may already have rendered the clips of the shared
  // one, and this test needs them unrendered at the start.
  const ClipLibrary raced = ClipLibrary::Build();
  const std::vector<Clip> clips = raced.All();
  size_t fields = std::size(kFields);
  for (const ListField& l : kLists) fields += (lib().*l.member).size();
  // Single fields plus the actual list sizes: a clip left out of All(), or one missing from the
  // tables, upsets the sum.
  EXPECT_EQ(clips.size(), fields);
  for (const Clip& c : clips) EXPECT_FALSE(c->Prepared()) << c->name();
  // The thread holds a reference to the library, which therefore has to live until the join. No
  // ASSERT may stand in between: its early return would destroy a running thread and end the
  // process.
  std::thread background([&raced] { raced.PrepareAll(); });
  // The game asks for the opening first: it needs three effects the background may be on.
  const std::vector<int16_t> opening = raced.openingMusic->pcm();
  // Joined before anything is compared, so that PrepareAll has finished and the Prepared() checks
  // below do not depend on timing.
  background.join();
  EXPECT_EQ(opening, lib().openingMusic->pcm());
  const std::vector<Clip> reference = lib().All();
  // An ASSERT, because the loop below indexes both vectors and relies on All() giving the same
  // order for both libraries.
  ASSERT_EQ(reference.size(), clips.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    EXPECT_TRUE(clips[i]->Prepared()) << clips[i]->name();
    EXPECT_EQ(clips[i]->pcm(), reference[i]->pcm()) << clips[i]->name();
  }
}

TEST_F(ClipLibraryTest, LengthsSuitTheirUse) {
  for (const Entry& e : Entries(lib())) {
    const float seconds = e.clip->Length();
    switch (e.kind) {
      case Kind::Effect:
      case Kind::Loop:
        EXPECT_GE(seconds, 0.05f) << e.file;
        EXPECT_LE(seconds, 3.05f) << e.file;
        break;
      case Kind::Music:
        EXPECT_GE(seconds, 4.f) << e.file;
        EXPECT_LE(seconds, 20.f) << e.file;
        break;
      case Kind::Opening:
        EXPECT_NEAR(seconds, 44.f, 0.5f) << e.file;
        break;
    }
  }
}

TEST_F(ClipLibraryTest, SamplesAreCleanAudibleAndNormalised) {
  for (const Entry& e : Entries(lib())) {
    const std::vector<float> s = e.clip->ToFloat();
    const auto bad =
        std::find_if(s.begin(), s.end(), [](float v) { return !std::isfinite(v) || std::abs(v) > 1; });
    // With no bad sample the index printed would be the clip's length; on a failure it is the
    // position of the first bad one.
    EXPECT_EQ(bad, s.end()) << e.file << ": sample " << (bad - s.begin());
    // A peak alone could come from a single spike in an otherwise silent clip; the RMS makes sure
    // there is sound throughout enough of it.
    EXPECT_GT(Rms(s), 0.02f) << e.file;
    // Effects leave headroom for layering; music sits under the effects.
    EXPECT_NEAR(Peak(s), e.kind == Kind::Effect || e.kind == Kind::Loop ? 0.8f : 0.6f, 0.02f) << e.file;
  }
}

// A loop that drops or cuts its ringing tails jumps at the seam, far more than the samples
// around it move.
TEST_F(ClipLibraryTest, MusicLoopsJoinWithoutAClick) {
  // 64 samples are about 1.5 ms at 44100 Hz, short enough to describe the movement right at the
  // seam.
  constexpr size_t kWindow = 64;
  for (const Entry& e : Entries(lib())) {
    if (e.kind != Kind::Music && e.kind != Kind::Loop) continue;
    const std::vector<float> s = e.clip->ToFloat();
    const size_t n = s.size();
    // Keeps the windows at the two ends from overlapping and the indices below in range.
    ASSERT_GT(n, 2 * kWindow) << e.file;
    float nearby = 0;
    // Finds the largest step between neighbouring samples, over 63 steps at the start and 63 at
    // the end of the clip.
    for (size_t i = 0; i + 1 < kWindow; ++i) {
      nearby = std::max(nearby, std::abs(s[i + 1] - s[i]));
      nearby = std::max(nearby, std::abs(s[n - 1 - i] - s[n - 2 - i]));
    }
    // When the clip repeats, its first sample follows its last, so this is the step heard at the
    // join.
    const float seam = std::abs(s[0] - s[n - 1]);
    // Judged against the clip's own movement, as a noisy loop may step further than a smooth one:
    // with nearby steps up to 0.02 the limit is 0.031. The small constant keeps near-silent ends
    // from failing on rounding.
    EXPECT_LE(seam, 1.5f * nearby + 1e-3f) << e.file << ": seam step " << seam << ", nearby up to " << nearby;
  }
}

TEST_F(ClipLibraryTest, EffectsAndTheOpeningEndInSilence) {
  for (const Entry& e : Entries(lib())) {
    // Clips that repeat are skipped: fading their ends would leave a gap at each repeat.
    if (e.kind == Kind::Music || e.kind == Kind::Loop) continue;
    const std::vector<float> s = e.clip->ToFloat();
    const size_t tail = static_cast<size_t>(e.clip->sampleRate() / 500);  // 2 ms
    // The min keeps the start iterator inside a clip shorter than the tail.
    const std::vector<float> end(s.end() - static_cast<std::ptrdiff_t>(std::min(tail, s.size())), s.end());
    // Relative to the clip's own peak: an effect at 0.8 must end below 0.032, the opening at 0.6
    // below 0.024.
    EXPECT_LT(Peak(end), 0.04f * Peak(s)) << e.file;
  }
}

TEST_F(ClipLibraryTest, BuildsAtTheRequestedRate) {
  const ClipLibrary half = ClipLibrary::Build(22050);
  const std::vector<Entry> full = Entries(lib());
  const std::vector<Entry> other = Entries(half);
  ASSERT_EQ(other.size(), full.size());
  for (size_t i = 0; i < full.size(); ++i) {
    ASSERT_NE(other[i].clip, nullptr) << other[i].file;
    EXPECT_EQ(other[i].clip->sampleRate(), 22050) << other[i].file;
    // Lengths may differ slightly because each clip holds a whole number of samples; 5 ms is about
    // 110 samples at 22050 Hz.
    EXPECT_NEAR(other[i].clip->Length(), full[i].clip->Length(), 0.005f) << other[i].file;
  }
}

TEST_F(ClipLibraryTest, WritesEveryClipAsWav) {
  const std::filesystem::path dir = std::filesystem::path(MOXEL_BINARY_DIR) / "clips";
  std::filesystem::create_directories(dir);
  for (const Entry& e : Entries(lib())) {
    const std::string path = (dir / (e.file + ".wav")).string();
    std::string error;
    EXPECT_TRUE(engine::WriteWav(*e.clip, path, &error)) << error;
    // A plain PCM WAV has a 44-byte header in front of the samples, so the size shows that the
    // data was written in full.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + e.clip->Bytes()) << path;
  }
}

}  // namespace
}  // namespace moxel
