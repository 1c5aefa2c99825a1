/*
 * Runs the consent question, the frame around a full-screen creative and the curves that move a
 * creative's pieces. Both screens hide themselves before they raise their event, so a listener
 * never finds them still showing.
 */
#include "online/ads/ad_screens.h"

#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kv {

void ConsentScreen::Answer(bool given) {
  Owner()->SetActive(false);
  Destroy(Owner());
  answered.Raise(given);
}

void AdScreen::Play(std::string_view creative, bool video) {
  video_ = video;
  videoControls->SetActive(video);
  Instantiate(creative, stage);
}

void AdScreen::OnUpdate() {
  if (!video_) return;
  elapsed_ += Time::UnscaledDelta();
  progress->fillAmount = Clamp01(elapsed_ / kVideoSeconds);
  countdown->Format("Reward in {:.0f} s", std::ceil(kVideoSeconds - elapsed_));
  if (elapsed_ >= kVideoSeconds) Close();
}

void AdScreen::Close() {
  Owner()->SetActive(false);
  Destroy(Owner());
  // Closed by hand after 6 s, a video gives false. Without a video `OnUpdate` never counts, so
  // `elapsed_` stays 0 and the result is false too.
  closed.Raise(elapsed_ >= kVideoSeconds);
}

void AdMotion::OnStart() {
  rect_ = Get<RectTransform>() ? Get<RectTransform>() : Owner()->Add<RectTransform>();
  home_ = rect_->anchoredPosition;
  if (alpha) group_ = Owner()->Add<CanvasGroup>();
}

void AdMotion::OnUpdate() {
  // Taken before the clock advances, so the first frame shows the curves at 0. With a `loop` of 2,
  // 2.5 s reads them at 0.5.
  const float time = loop > 0 ? Repeat(elapsed_, loop) : elapsed_;
  elapsed_ += Time::UnscaledDelta();
  rect_->anchoredPosition = home_ + Vec2(x ? x->Evaluate(time) : 0, y ? y->Evaluate(time) : 0);
  if (angle) rect_->SetAngle(angle->Evaluate(time));
  if (scale) Owner()->SetLocalScale(Vec3(scale->Evaluate(time)));
  if (alpha) group_->alpha = Clamp01(alpha->Evaluate(time));
}

}  // namespace kv
