#pragma once

// The flag that the player flies under, and the welcome screen that shows it.

#include "engine/ui/image.h"

namespace kv {

class CountryFlagButton;
class MenuProfile;
class Template;
class Text;

/// The panel of every country's flag. It makes its buttons when it is first opened.
class CountryChooser : public Component {
 public:
  Asset<Template> flagButton;
  Ref<Object> flagsParent;
  std::vector<Ref<CountryFlagButton>> lstFlags;
  Ref<Image> imgFlagToChoose, imgFlagMenu, imgFlagProfile;
  /// The frame around the chosen flag.
  Ref<Object> selection;
  int lastIndex = 0;

  /// The stored choice; the first flag when there is none, or no such flag.
  static int StoredIndex();
  static Sprite Flag(int index);
  void setFlag(int index);
  void selectThisFlag() const;

  void Describe(Fields& fields) override;
  void OnStart() override;
};

/// One flag of the chooser.
class CountryFlagButton : public Component {
 public:
  Ref<CountryChooser> chooser;
  int myIndex = 0;

  void onClick() const { chooser->setFlag(myIndex); }

  void Describe(Fields& fields) override { KV_OPERATIONS(onClick); }
};

/// Shows the flag on its own image and on another, and asks for one at the first start.
class CountryFlagManager : public Component {
 public:
  static constexpr std::string_view PLAYER_PREF_FLAG = "FLAG_SELECTED";

  Ref<Image> imgFlag;
  Ref<CountryChooser> countryChooser;
  Ref<Object> PanelFlag;

  void Describe(Fields& fields) override { KV_REQUIRED(imgFlag, countryChooser, PanelFlag); }
  void OnStart() override;
};

/// Greets the player by name and flag.
class MenuWelcomeConfig : public Component {
 public:
  Ref<Text> PlayerName;
  Ref<Image> playerFlag;
  Ref<MenuProfile> menuProfile;

  void UpdateSkillLevelAndsHours() const;
  void OnUpdatedSocial(const Asset<Texture>& playerPhoto, const std::string& name);

  void Describe(Fields& fields) override { KV_REQUIRED(PlayerName, playerFlag, menuProfile); }
  void OnStart() override;

 private:
  std::string playerName;
};

}  // namespace kv
