/*
 * Runs a pool of screen drops, each of which fades in, slides and fades out before it can be
 * claimed again. InitializePool has to come first, as Spawn only claims entries that already
 * exist; Update then advances those along the one moveVector that they share. The caller times the
 * spawns, for which SetRate works out the delay.
 */
#include "world/weather/raindrop_management.h"

#include "engine/core/random.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"

namespace kv {
namespace {

constexpr float kNever = 99999;
constexpr int kPicks = 9;
constexpr float kLeastStartScale = 1.2f;
/// The shares of a drop's life.
constexpr float kFadeIn = 0.1f;
constexpr float kSlide = 0.3f;
constexpr float kFadeOut = 0.6f;
constexpr float kWindLift = 0.3f;

void Show(const RaindropImage& drop, Vec2 position, Vec2 size, float alpha) {
  drop.Image->color.a = alpha;
  drop.Image->Transform()->anchoredPosition = position;
  drop.Image->Transform()->sizeDelta = size;
}

}  // namespace

void RaindropManagement::Describe(Fields& fields) {
  KV_FIELDS(ReferenceSize, MaxRaindrop, startAlpha, minScale, maxScale, minDuration, maxDuration, dropsPerSecond,
            sourceImages);
}

void RaindropManagement::InitializePool() {
  if (sourceImages.empty()) return LogWarning("No source image for raindrops");
  raindropPool.resize(std::max(MaxRaindrop, 0));
  for (size_t index = 0; index < raindropPool.size(); ++index) {
    Image* image = &*sourceImages[index % sourceImages.size()];
    // The first entries take over the source images themselves and the rest get clones beside
    // them: with 3 sources, entry 4 is a clone of source 1.
    if (index >= sourceImages.size()) image = Clone(image->Owner(), image->Owner()->Parent())->Get<Image>();
    image->color.a = 0;
    raindropPool[index].Image = image;
  }
  SetRate(dropsPerSecond);
}

void RaindropManagement::SetRate(float perSecond) {
  dropsPerSecond = perSecond;
  dropsDelay = perSecond > 0 ? 1 / perSecond : kNever;
}

void RaindropManagement::Spawn() {
  if (raindropPool.empty()) return LogWarning("No raindrops in pool");
  // The tries are bounded, so a crowded pool costs a skipped drop and not a long search: with half
  // of it in use, about 1 call in 512 finds nothing.
  for (int pick = 0; pick < kPicks; ++pick) {
    RaindropImage& drop = raindropPool[Random::Integer(0, static_cast<int>(raindropPool.size()))];
    if (drop.InUse) continue;
    drop.elapsed = 0;
    drop.duration = Random::Range(minDuration, maxDuration);
    for (const int axis : {0, 1}) drop.startPosition[axis] = ReferenceSize[axis] * (Random::Value() - 0.5f);
    for (const int axis : {0, 1})
      drop.startScale[axis] = Random::Range(kLeastStartScale * minScale[axis], maxScale[axis]);
    drop.scaleNormal = Normalized(drop.startScale);
    drop.InUse = drop.FadeIn = true;
    drop.FadeOut = false;
    return Show(drop, drop.startPosition, drop.startScale, 0);
  }
}

bool RaindropManagement::Update(float seconds, Vec3 cameraForward, Vec3 wind) {
  const Vec3 across = ProjectOnPlane(wind, cameraForward);
  const Vec3 gravity = ProjectOnPlane(Vec3(gravityPower, 0), cameraForward);
  const Vec2 target(cameraForward.z < 0 ? -across.x : across.x, gravity.y + kWindLift * across.y);
  // A vector still near zero takes the target at once; later calls close a share of the gap, 2%
  // for a step of 0.02 s.
  moveVector = LengthSquared(moveVector) < 1e-10f ? target : Lerp(moveVector, target, seconds);

  bool anyInUse = false;
  for (RaindropImage& drop : raindropPool) {
    if (drop.InUse) Advance(drop, seconds);
    anyInUse |= drop.InUse;
  }
  return anyInUse;
}

void RaindropManagement::Advance(RaindropImage& drop, float seconds) const {
  const float length = drop.duration * (drop.FadeIn ? kFadeIn : drop.FadeOut ? kFadeOut : kSlide);
  const float p = length > 0 ? Clamp01(drop.elapsed / length) : 1;
  drop.elapsed += seconds;
  if (drop.FadeIn) {
    Show(drop, drop.startPosition, Lerp(minScale, drop.startScale, p), startAlpha * p);
  } else if (drop.FadeOut) {
    // The slide ended at 0.3 of moveVector, so the fade goes on from there without a jump and
    // reaches the whole of it at p = 0.7.
    Show(drop, drop.startPosition + moveVector * Clamp01(kSlide + p),
         Lerp(drop.startScale, minScale * drop.scaleNormal, p), startAlpha * (1 - p));
  } else {
    Show(drop, drop.startPosition + moveVector * (kSlide * p), drop.startScale, startAlpha);
  }
  if (p < 1) return;

  drop.elapsed = 0;
  drop.InUse = !drop.FadeOut;
  // Reads FadeIn before it is cleared below; the other way round, a drop would go from fading in
  // straight to fading out and never slide.
  drop.FadeOut = !drop.FadeIn && !drop.FadeOut;
  drop.FadeIn = false;
}

}  // namespace kv
