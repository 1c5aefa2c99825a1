/*
 * Lets the player pick a country flag and shows it in the menu, the profile and the welcome
 * screen. A flag is known by its position in the sorted-out list of names, and that index is what
 * the preference holds. Clicking a flag stores it at once and updates the preview; selectThisFlag
 * then copies it to the other images and closes the panel.
 */
#include "menus/profile/country_chooser.h"

#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/scene/template.h"
#include "engine/ui/widgets.h"
#include "framework/kv_tools.h"
#include "menus/profile/menu_profile.h"
#include "services/kv_social.h"

namespace kv {
namespace {

constexpr std::string_view kFlagFolder = "FlagSprites/flags";

/// By index; each name ends in "_" and the country's code.
std::vector<std::string> FlagNames() { return Resources::Store().List(std::string(kFlagFolder) + "/"); }

}  // namespace

void CountryChooser::Describe(Fields& fields) {
  KV_REQUIRED(flagButton, flagsParent, imgFlagToChoose, imgFlagProfile, selection);
  KV_FIELDS(imgFlagMenu);
  KV_OPERATIONS(selectThisFlag);
}

int CountryChooser::StoredIndex() {
  const int index = Preferences::GetInt(CountryFlagManager::PLAYER_PREF_FLAG);
  // An index that is negative or past the end, say 300 among 250 flags, falls back to 0.
  return index >= 0 && index < std::ssize(FlagNames()) ? index : 0;
}

// Throws for an index outside the list, so stored values should come through StoredIndex.
Sprite CountryChooser::Flag(int index) { return Sprite::Find(FlagNames().at(index)); }

void CountryChooser::OnStart() {
  const std::vector<std::string> names = FlagNames();
  // In the order of the names, and decoded on every core, since there are some hundreds.
  const std::vector<Sprite> flags = Sprite::FindAll(kFlagFolder);
  for (size_t index = 0; index < names.size(); ++index) {
    const std::string& name = names[index];
    Object* button = Instantiate(flagButton, flagsParent);
    // The code is what follows the last underscore: "a_b_br" gives "BR". A name without one is
    // used whole, as npos + 1 is 0.
    button->SetName(ToUpper(name.substr(name.rfind('_') + 1)));
    button->GetInChildren<Image>()->sprite = flags[index];
    button->GetInChildren<Text>()->text = button->Name();
    auto* flag = button->Get<CountryFlagButton>();
    flag->chooser = this;
    // Taken before the button is appended, so it equals the button's place in lstFlags and the
    // flag's index.
    flag->myIndex = static_cast<int>(lstFlags.size());
    lstFlags.emplace_back(flag);
  }
  // Must follow the loop, since setFlag hangs the frame under a button of lstFlags.
  setFlag(StoredIndex());
  flagsParent->GetInParent<ScrollList>()->CenterOn(lstFlags[lastIndex]->Owner());
}

void CountryChooser::setFlag(int index) {
  lastIndex = index;
  Preferences::SetInt(CountryFlagManager::PLAYER_PREF_FLAG, index);
  imgFlagToChoose->sprite = Flag(index);
  selection->SetParent(lstFlags.at(index)->Owner(), false);
}

void CountryChooser::selectThisFlag() const {
  for (Image* image : {imgFlagToChoose, imgFlagMenu, imgFlagProfile}) {
    // imgFlagMenu is not a required field and may be unset.
    if (image) image->sprite = Flag(lastIndex);
  }
  Owner()->SetActive(false);
}

void CountryFlagManager::OnStart() {
  const Sprite flag = CountryChooser::Flag(CountryChooser::StoredIndex());
  imgFlag->sprite = Get<Image>()->sprite = flag;
  if (Preferences::HasKey("FIRST_TIME_FLAG_SET")) return;
  PanelFlag->SetActive(true);
  countryChooser->imgFlagToChoose->sprite = flag;
  // Marked as soon as the panel opens, not when a flag is picked, so the question comes up once
  // even if the player makes no choice.
  Preferences::SetInt("FIRST_TIME_FLAG_SET", 1);
  Preferences::Save();
}

void MenuWelcomeConfig::OnStart() {
  menuProfile->StartCustom();
  KVTools::Social()->onUpdatedSocialInformation.Subscribe(this, &MenuWelcomeConfig::OnUpdatedSocial);
  // The name known now is shown first; later updates replace it through OnUpdatedSocial.
  playerName = KVTools::Social()->GetUserName();
  UpdateSkillLevelAndsHours();
}

void MenuWelcomeConfig::UpdateSkillLevelAndsHours() const {
  playerFlag->sprite = CountryChooser::Flag(CountryChooser::StoredIndex());
  // An update with an empty name brings "Player" back.
  PlayerName->text = playerName.empty() ? "Player" : playerName;
}

void MenuWelcomeConfig::OnUpdatedSocial(const Asset<Texture>& /*playerPhoto*/, const std::string& name) {
  playerName = name;
  UpdateSkillLevelAndsHours();
}

}  // namespace kv
