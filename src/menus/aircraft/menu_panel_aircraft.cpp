/*
 * Shows the current family, aircraft and livery as pictures and swaps one of them for its scroll
 * list when opened. The selection code pushes new pictures in through the set...Selected methods,
 * which also close the matching list. Where there is only one entry to choose, a notice takes the
 * list's place, and OnUpdate fades it in, holds it and fades it out.
 */
#include "menus/aircraft/menu_panel_aircraft.h"

#include "engine/environment/sky.h"
#include "engine/ui/widgets.h"
#include "menus/menu_audio_manager.h"

namespace kv {
namespace {

// Alpha goes from 0 to 1 in 0.4 s. With the 2 s hold and a fade-out at 1 a second, a notice lasts
// about 3.4 s.
constexpr float kNoticeFadeInRate = 2.5f;  // a second
constexpr float kNoticeSeconds = 2;

}  // namespace

void MenuPanelAircraft::Describe(Fields& fields) {
  KV_REQUIRED(imgFamily, imgAircraft, imgLivery, scrollFamily, scrollAircraft, scrollLivery, textOnlyOne);
  KV_REQUIRED(familyParentReposition, aircraftParentReposition, liveryParentReposition, loadingSprite);
  KV_OPERATIONS(openFamily, openAircraft, openLivery, closeFamily, closeAircraft, closeLivery);
}

void MenuPanelAircraft::OnStart() {
  FindButtons();
  if (Sky* sky = Sky::Current()) sky->progressRate = 0;
}

// The pickers may lock them before this panel has started.
void MenuPanelAircraft::FindButtons() {
  if (!btnAircraft) btnAircraft = imgAircraft->Get<Button>();
  if (!btnLivery) btnLivery = imgLivery->Get<Button>();
}

MenuPanelAircraft::Picker MenuPanelAircraft::PickerOf(List list) const {
  if (list == kFamily) return {imgFamily, scrollFamily, familyParentReposition};
  if (list == kAircraft) return {imgAircraft, scrollAircraft, aircraftParentReposition};
  return {imgLivery, scrollLivery, liveryParentReposition};
}

// Families keep their catalogue order, so the list has to be centred on the chosen index. The
// aircraft and livery lists use 0 because their chosen button is moved to the front.
void MenuPanelAircraft::openFamily() { Open(kFamily, indexFamily, ""); }

void MenuPanelAircraft::openAircraft() {
  Open(kAircraft, 0, haveOnlyOneAircraft ? "ONLY ONE VERSION OF THIS AIRCRAFT IS AVAILABLE." : "");
}

void MenuPanelAircraft::openLivery() {
  Open(kLivery, 0, haveOnlyOneLivery ? "ONLY ONE AIRLINE IS AVAILABLE FOR THIS AIRCRAFT." : "");
}

void MenuPanelAircraft::Open(List list, int shownEntry, std::string_view notice) {
  MenuAudioManager::playClickSound();
  // Closing all three first leaves at most one list open, and none behind a notice.
  for (const List each : {kFamily, kAircraft, kLivery}) Close(each);
  fadeInText = !notice.empty();
  // Wakes OnUpdate even when there is no notice, since it takes one more pass to hide the text of
  // an earlier one.
  fadeDone = false;
  timeToDisable = 0;
  if (fadeInText) return textOnlyOne->SetText(notice);
  // The list takes the notice's place.
  cText.a = 0;
  const Picker picker = PickerOf(list);
  picker.image->Owner()->SetActive(false);
  picker.scroll->SetActive(true);
  picker.scroll->GetInChildren<ScrollList>()->CenterOn(picker.layout->Owner()->Child(shownEntry));
  StartRoutine(ScrollBugCorrection(list));
}

Routine MenuPanelAircraft::ScrollBugCorrection(List index) const {
  co_await EndOfFrame();
  co_await EndOfFrame();
  const Picker picker = PickerOf(index);
  // The list may have been closed during the two frames; switching its layout off then would undo
  // what Close restored.
  if (picker.scroll->IsActive()) picker.layout->SetEnabled(false);
}

void MenuPanelAircraft::Close(List list) {
  const Picker picker = PickerOf(list);
  picker.image->Owner()->SetActive(true);
  picker.scroll->SetActive(false);
  // Undoes ScrollBugCorrection, so that the next opening can lay out buttons added or reordered
  // meanwhile.
  picker.layout->SetEnabled(true);
}

void MenuPanelAircraft::setFamilySelected(const Sprite& sprite, int index) {
  indexFamily = index;
  imgFamily->sprite = sprite;
  closeFamily();
}

void MenuPanelAircraft::setAircraftSelected(const Sprite& sprite, bool haveOnlyOne) {
  haveOnlyOneAircraft = haveOnlyOne;
  imgAircraft->sprite = sprite;
  closeAircraft();
}

void MenuPanelAircraft::setLiverySelected(const Sprite& sprite, bool haveOnlyOne) {
  haveOnlyOneLivery = haveOnlyOne;
  imgLivery->sprite = sprite;
  closeLivery();
}

// The family button stays usable during a load, so the player can still move on to another family.
// Unlocking leaves the pictures alone; setAircraftSelected and setLiverySelected replace the
// loading sprite.
void MenuPanelAircraft::lockButtons(bool lock) {
  FindButtons();
  btnAircraft->interactable = btnLivery->interactable = !lock;
  if (!lock) return;
  imgAircraft->sprite = loadingSprite;
  imgLivery->sprite = loadingSprite;
}

void MenuPanelAircraft::OnUpdate() {
  if (fadeDone) return;
  if (fadeInText) {
    cText.a = std::min(cText.a + Time::Delta() * kNoticeFadeInRate, 1.0f);
    fadeInText = cText.a < 1;
  } else if (cText.a > 0) {
    // Keeps counting during the fade-out as well, which holds the condition below true until alpha
    // reaches 0; Open resets it.
    timeToDisable += Time::Delta();
    if (timeToDisable > kNoticeSeconds) cText.a = std::max(cText.a - Time::Delta(), 0.0f);
  } else {
    fadeDone = true;
  }
  textOnlyOne->color = cText;
  textOnlyOne->Owner()->SetActive(!fadeDone);
}

}  // namespace kv
