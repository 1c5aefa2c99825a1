#pragma once

#include "engine/scene/component.h"

namespace kv {

class Sky;
class SnapList;
class Text;

/// Three wheels that set the date of the next free flight.
class MenuWeatherDate : public Component {
 public:
  Ref<Text> dateText;
  Ref<SnapList> monthScrollSnap, dayScrollSnap, yearScrollSnap;
  /// An inactive object that keeps the days which the month doesn't have.
  Ref<Object> spareDays;

  /// Shows the date of the next flight without fixing it.
  void InitDate();
  void SaveDate();
  /// Fits the wheel of days to the month.
  void ChangeTotalDays();
  static bool CheckLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override { InitDate(); }
  void OnStart() override { ChangeTotalDays(); }

 private:
  int DaysOfShownMonth() const;
  void ShowDate() const;

  Ref<Sky> skybox;
  int month = 1;
  int day = 1;
  int year = 2000;
};

/// Fills a wheel with `count` copies of its one label, and numbers them.
class SetDateText : public Component {
 public:
  int startValue = 1;
  int count = 1;
  bool execute = true;

  void Describe(Fields& fields) override { KV_FIELDS(startValue, count, execute); }
  void OnCreate() override;
};

}  // namespace kv
