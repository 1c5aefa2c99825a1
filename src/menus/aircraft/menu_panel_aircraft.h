#pragma once

#include "engine/ui/image.h"

namespace kv {

class Button;
class LayoutGroup;
class Text;

/// The three pictures of the chosen family, aircraft and livery, each of which opens its list.
class MenuPanelAircraft : public Component {
 public:
  Ref<Image> imgFamily, imgAircraft, imgLivery;
  Ref<Object> scrollFamily, scrollAircraft, scrollLivery;
  Ref<LayoutGroup> familyParentReposition, aircraftParentReposition, liveryParentReposition;
  /// Says why a list of one entry doesn't open.
  Ref<Text> textOnlyOne;
  Sprite loadingSprite;
  /// On the aircraft's and the livery's pictures; taken when first needed.
  Ref<Button> btnAircraft, btnLivery;

  void openFamily();
  void openAircraft();
  void openLivery();
  void closeFamily() { Close(kFamily); }
  void closeAircraft() { Close(kAircraft); }
  void closeLivery() { Close(kLivery); }
  void setFamilySelected(const Sprite& sprite, int index);
  void setAircraftSelected(const Sprite& sprite, bool haveOnlyOne);
  void setLiverySelected(const Sprite& sprite, bool haveOnlyOne);
  /// While a model loads.
  void lockButtons(bool lock);

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  enum List { kFamily, kAircraft, kLivery };
  struct Picker {
    Image* image;
    Object* scroll;
    LayoutGroup* layout;
  };

  Picker PickerOf(List list) const;
  void FindButtons();
  /// Shows `notice` instead when there is one.
  void Open(List list, int shownEntry, std::string_view notice);
  void Close(List list);
  /// An open list stands still once it is laid out.
  Routine ScrollBugCorrection(List index) const;

  int indexFamily = 0;
  bool haveOnlyOneAircraft = false;
  bool haveOnlyOneLivery = false;
  bool fadeInText = false;
  bool fadeDone = false;
  Color cText{1, 1, 1, 0};
  float timeToDisable = 0;  ///< s
};

}  // namespace kv
