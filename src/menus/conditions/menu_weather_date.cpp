/*
 * Turns the pages of three snap wheels into a date, and a stored date back into pages. InitDate
 * reads the menu's configuration and sets where the wheels start, while SaveDate reads the wheels
 * and writes the configuration. Both end in ShowDate, which updates the text and the sky's cycle.
 * Pages count from 0, days and months from 1, and years from kFirstYear.
 */
#include "menus/conditions/menu_weather_date.h"

#include <chrono>

#include "engine/environment/sky.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr int kFirstYear = 1950;
constexpr int kLastYear = 2050;
constexpr std::array days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

/// In English, like the rest of the game.
std::string LongDate(int year, int month, int day) {
  constexpr std::array kWeekdays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  constexpr std::array kMonths{"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
  // The encoding counts from Sunday as 0, which is why kWeekdays begins there. 1 January 2000
  // encodes as 6 and gives "Saturday, January 1, 2000".
  const std::chrono::weekday weekday(std::chrono::sys_days(std::chrono::year(year) / month / day));
  return fmt::format("{}, {} {}, {}", kWeekdays.at(weekday.c_encoding()), kMonths.at(month - 1), day, year);
}

}  // namespace

void MenuWeatherDate::Describe(Fields& fields) {
  KV_REQUIRED(dateText, monthScrollSnap, dayScrollSnap, yearScrollSnap, spareDays);
  KV_OPERATIONS(SaveDate, ChangeTotalDays);
}

void MenuWeatherDate::OnCreate() { skybox = Scene::Find<Sky>(Search::All); }

void MenuWeatherDate::InitDate() {
  const MenuConfiguration& conditions = GameManager::MenuConfigs;
  day = conditions.SkyDay();
  month = conditions.SkyMonth();
  // Keeps the page on the wheel: a stored 1940 becomes 1950, page 0, but the configuration keeps
  // 1940 until SaveDate runs.
  year = std::clamp(conditions.SkyYear(), kFirstYear, kLastYear);
  dayScrollSnap->startingPage = day - 1;
  monthScrollSnap->startingPage = month - 1;
  yearScrollSnap->startingPage = year - kFirstYear;
  ShowDate();
}

void MenuWeatherDate::ShowDate() const {
  dateText->text = LongDate(year, month, day);
  skybox->cycle.day = day;
  skybox->cycle.month = month;
  skybox->cycle.year = year;
}

int MenuWeatherDate::DaysOfShownMonth() const {
  const int page = monthScrollSnap->CurrentPage();
  // Page 1 is February. With the year wheel on page 50 the year is 2000, a leap year, so the
  // result is 29.
  return days.at(page) + (page == 1 && CheckLeap(yearScrollSnap->CurrentPage() + kFirstYear) ? 1 : 0);
}

void MenuWeatherDate::SaveDate() {
  if (!dateText || !skybox) return;
  // Page 30 means day 31, so a month of 30 days refuses it, and the former date stays shown and
  // stored.
  if (dayScrollSnap->CurrentPage() >= DaysOfShownMonth()) {
    LogWarning("SaveDate error: the month has only {} days", DaysOfShownMonth());
    return;
  }
  day = dayScrollSnap->CurrentPage() + 1;
  month = monthScrollSnap->CurrentPage() + 1;
  year = yearScrollSnap->CurrentPage() + kFirstYear;
  ShowDate();
  GameManager::MenuConfigs.SetSkyDay(day);
  GameManager::MenuConfigs.SetSkyMonth(month);
  GameManager::MenuConfigs.SetSkyYear(year);
}

void MenuWeatherDate::ChangeTotalDays() {
  const int total = DaysOfShownMonth();
  Object* wheel = dayScrollSnap->content->Owner();
  // Labels are moved, not created, so the wheel and spareDays together must hold 31.
  if (wheel->ChildCount() == total) return;
  while (wheel->ChildCount() > total) wheel->Children().back()->SetParent(spareDays, false);
  while (wheel->ChildCount() < total) spareDays->Children().back()->SetParent(wheel, false);
  // The wheel's length has just changed, so its page is set anew.
  dayScrollSnap->GoToPage(dayScrollSnap->CurrentPage());
}

void SetDateText::OnCreate() {
  if (!std::exchange(execute, false)) return;
  while (Owner()->ChildCount() < count) Clone(Owner()->Child(0), Owner());
  // The numbers follow the order of the children: a startValue of 1950 with 101 labels ends at
  // 2050.
  for (int value = startValue; Object * label : Owner()->Children()) {
    label->SetName(std::to_string(value++));
    label->Get<Text>()->text = label->Name();
  }
}

}  // namespace kv
