/*
 * Marks an objective on the screen and writes the time and distance to it. In a late update it
 * follows a moving target, refreshes the texts about once a second, then places the marker, and
 * last switches the drawings on or off by the flags that the placing set. PlaceMarker measures the
 * free room in pixels and picks one of three cases: on the objective, beside it where the HUD is
 * in the way, or at the edge when it is out of sight. Position and visibility are passed on to the
 * LandingHelperWorld, which reads back `objectiveOnScreen` and the texts. AwakeCustom settles what
 * is drawn in the world, and StartCustom must run before the marker can be placed.
 */
#include "hud/navigation/landing_helper.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/hud_manager.h"
#include "hud/navigation/landing_helper_world.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kTextSeconds = 1;
// In seconds.
constexpr float kLongestETA = 99 * 60;
// In canvas units.
/// An objective nearer the area's edge than this counts as off the screen.
constexpr float kEdgeMargin = 20;
/// Between the marker and what it keeps clear of.
constexpr float kClearance = 6;
/// Between the pin and its label.
constexpr float kLabelGap = 4;
/// Around the texts' letters.
constexpr float kLabelPadding = 4;
/// Fainter than this, a drawing takes no room.
constexpr float kFaintest = 0.02f;

bool IsEmpty(const Rect& box) { return box.width <= 0 || box.height <= 0; }

Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 low = glm::max(a.Min(), b.Min());
  // Boxes that don't meet would give a negative size; held at 0 they count as empty, and Union
  // passes over them.
  const Vec2 size = glm::max(glm::min(a.Max(), b.Max()) - low, Vec2(0));
  return {low.x, low.y, size.x, size.y};
}

/// The box on the screen around what the node itself draws now, and where it can be touched.
Rect Drawn(const CanvasTree& tree, const CanvasNode& node) {
  Rect box;
  if (node.alpha <= kFaintest) return box;
  // A node that can be touched takes its whole frame, even where its graphics are faint or
  // disabled.
  if (node.takesPresses || node.takesDrags) box = node.frame.ScreenBounds(node.frame.rect);
  for (Graphic* graphic : tree.GraphicsOf(node)) {
    if (!graphic->IsEnabled() || graphic->color.a * node.alpha <= kFaintest) continue;
    // A text takes the room of its letters, as its frame may be far larger than what is written.
    const Rect area = graphic == node.text ? node.text->TextBounds() : node.frame.rect;
    if (!IsEmpty(area)) box = Union(box, node.frame.ScreenBounds(area));
  }
  return box;
}

Rect Grown(const Rect& box, float by) { return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by}; }

}  // namespace

void LandingHelper::Describe(Fields& fields) {
  KV_REQUIRED(textETA, textDistance, spinningArrow, objectivePin, label, hudManager);
  KV_FIELDS(drawSetting, clearOf, clearOfEachIn);
}

void LandingHelper::AwakeCustom() {
  // The world's marker copies the two flags below through this instance when it is initialized, so
  // this has to come first.
  Instance = this;
  useWorldPositionArrow = drawSetting != DrawSetting::ScreenSpace;
  useWorldPositionText = drawSetting == DrawSetting::WorldPositionArrowAndText;
}

void LandingHelper::StartCustom(KVAircraft* player) {
  targetRect = Get<RectTransform>();
  SetTargetActive(false, true, true);
  aircraft = player;
  GameManager::OnWorldOffsetChanged.Subscribe(this, &LandingHelper::OnWorldOffsetChanged);
}

void LandingHelper::SetTargetActive(bool value, bool hideSquare, bool staticTarget) {
  isEnabled = value;
  isTargetStatic = staticTarget;
  hudManager->landingHelperWorld->SetSquareActive(value, hideSquare);
  for (Text* text : {textETA, textDistance}) text->SetEnabled(value);
  for (Image* image : {spinningArrow, objectivePin}) image->SetEnabled(value);
  // Makes the next update write the texts at once, instead of leaving the previous objective's
  // values up for a second.
  textCounter = kTextSeconds;
}

void LandingHelper::SetTargetPosition(Vec3 position) {
  objectivePosition = position;
  hudManager->landingHelperWorld->SetSquarePosition(position);
}

void LandingHelper::OnWorldOffsetChanged(Vec3 offset) {
  // The scene has shifted by the change in offset, and the objective shifts with it: if the
  // offset's x goes from 0 to -1000, an objective at x 1500 moves to 500.
  SetTargetPosition(objectivePosition + offset - GameManager::PrevWorldOffset());
}

void LandingHelper::OnLateUpdate() {
  if (!isEnabled) return;
  // Comes before the texts and the placing, so that both use the target's position in this frame.
  if (!isTargetStatic && targetTransform) SetTargetPosition(targetTransform->Position());
  textCounter += Time::Delta();
  if (textCounter >= kTextSeconds) RefreshTexts();
  PlaceMarker();
  for (Text* text : {textETA, textDistance}) {
    text->SetEnabled(!useWorldPositionText && (objectiveOnScreen || labelBesidePin));
  }
  spinningArrow->SetEnabled(!useWorldPositionArrow && objectiveOnScreen);
  // With its arrow in the world, the screen's pin is needed just when the objective can't be
  // marked in place. Otherwise the pin stays as SetTargetActive left it.
  if (useWorldPositionArrow) objectivePin->SetEnabled(!objectiveOnScreen);
}

void LandingHelper::RefreshTexts() {
  textCounter = 0;
  // Measured to the world's square, which SetTargetPosition keeps at the objective.
  const float distance = hudManager->landingHelperWorld->GetDistanceToObjective();
  etaTxt.assign("ETA: ").append(FormatETA(distance, aircraft ? aircraft->instrumentsManager->GetAirspeedMS() : 0));
  distanceTxt.assign("DISTANCE: ").append(FormatDistance(distance, GameManager::MenuConfigs.IsImperial()));
  textETA->text = etaTxt;
  textDistance->text = distanceTxt;
}

void LandingHelper::PlaceMarker() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vec3 seen = camera->WorldToScreenPoint(objectivePosition);
  const MarkerRoom room = Room();
  const Vec2 middle = room.area.Center();
  const Vec2 point(seen);
  // The margin comes off both sides: at a scale of 1.5, each edge moves in by 30 pixels.
  const Rect onScreen = BoxAround(middle, room.area.Size() - 2 * kEdgeMargin * Scale());
  const bool inSight = seen.z >= 0 && onScreen.Contains(point);
  // An objective behind the HUD, or too near the edge for its pin and label, counts as off the screen.
  labelBesidePin = false;
  // PlaceOnScreen moves the label when it succeeds, so it is tried for objectives in sight alone.
  objectiveOnScreen = inSight && PlaceOnScreen(room, point);
  if (objectiveOnScreen) {
    targetRect->SetScreenPosition(point);
    targetRect->SetAngle(0);
    return;
  }
  // In sight, but its pin or label found no room there.
  if (inSight) return PlaceBeside(room, point);
  // What lies behind is projected mirrored; straight behind, it shows below.
  Vec2 direction = (seen.z < 0 ? -1.0f : 1.0f) * (point - middle);
  // Within a pixel of the middle there is no direction to speak of.
  if (LengthSquared(direction) <= 1) direction = Vec2(0, -1);
  PlaceAtEdge(room, direction);
}

bool LandingHelper::PlaceOnScreen(const MarkerRoom& room, Vec2 objective) {
  const float scale = Scale();
  // What marks the objective itself: the world's pin, which stands on it, or the brackets around it.
  Rect mark;
  if (!useWorldPositionArrow) {
    mark = BoxAround(objective, spinningArrow->Transform()->Size() * scale);
  } else if (const Image& worldPin = *hudManager->landingHelperWorld->pinImage; worldPin.IsEnabled()) {
    const UiFrame frame = UiFrame::Of(worldPin.Owner());
    const Vec2 size = frame.ScreenBounds(frame.rect).Size();
    // The world's pin has its foot on the objective, so its box reaches upwards from the point and
    // is centred across it.
    mark = {objective.x - size.x / 2, objective.y, size.x, size.y};
  }
  // An empty mark means that no pin is drawn, so there is nothing to fit but the label.
  if (!IsEmpty(mark) && !room.Fits(mark)) return false;
  if (useWorldPositionText) return true;

  if (IsEmpty(mark)) mark = BoxAround(objective, Vec2(0));
  const std::optional<Vec2> centre = LabelPlace(room, mark);
  if (!centre) return false;
  // The marker itself goes to the objective unturned, so the label's local position is the offset
  // between them, brought from pixels to canvas units.
  label->SetLocalPosition((*centre - objective) / scale);
  label->SetAngle(0);
  return true;
}

std::optional<Vec2> LandingHelper::LabelPlace(const MarkerRoom& room, const Rect& mark) const {
  const float scale = Scale();
  float width = 0;
  // The wider of the two texts sets the width, so the label's box follows what is written, while
  // its height is fixed by its rectangle.
  for (Text* text : {textDistance, textETA}) width = std::max(width, text->TextBounds().width);
  const Vec2 size = Vec2(width + 2 * kLabelPadding, label->Size().y) * scale;
  const float gap = kLabelGap * scale;
  const Rect& area = room.area;
  // Near an edge the label slides sideways instead of failing to fit: in an area from 0 to 1000, a
  // label 200 wide for an objective at 40 is centred at 100.
  const float across = Clamp(mark.Center().x, area.x + size.x / 2, area.Max().x - size.x / 2);
  const float along = Clamp(mark.Center().y, area.y + size.y / 2, area.Max().y - size.y / 2);
  // Below first, as it reads; then above, and to either side.
  for (const Vec2& centre : {Vec2(across, mark.y - gap - size.y / 2), Vec2(across, mark.Max().y + gap + size.y / 2),
                             Vec2(mark.x - gap - size.x / 2, along), Vec2(mark.Max().x + gap + size.x / 2, along)}) {
    if (room.Fits(BoxAround(centre, size))) return centre;
  }
  return std::nullopt;
}

void LandingHelper::PlaceAtEdge(const MarkerRoom& room, Vec2 direction) {
  const Vec2 middle = room.area.Center();
  const Vec2 reach = room.area.Size() / 2.0f;
  // Stretches the direction until it meets the nearer side. With a reach of (500, 300) and a
  // direction of (100, -100) the factors are 5 and 3; 3 wins and the edge is at (300, -300) from
  // the middle. The tiny floor avoids dividing by zero when the direction runs straight along an
  // axis.
  const Vec2 edge = middle + direction * std::min(reach.x / std::max(std::abs(direction.x), 1e-3f),
                                                  reach.y / std::max(std::abs(direction.y), 1e-3f));
  const float angle = std::atan2(direction.x, -direction.y);
  const Vec2 pin = objectivePin->Transform()->Size() * Scale();
  const float cosine = std::abs(std::cos(angle));
  const float sine = std::abs(std::sin(angle));
  // The upright box around the turned pin: one of 20 by 40 turned by 90 degrees takes 40 by 20.
  const Vec2 turned(pin.x * cosine + pin.y * sine, pin.x * sine + pin.y * cosine);
  // Where the way out is blocked all along, the free place nearest the edge will do.
  const std::optional<Vec2> place = room.LastFitAlong(middle, edge, turned);
  // With no free place at all, the pin is still shown, centred on the edge point.
  PointPin(place ? *place : room.NearestFit(edge, turned).value_or(edge), direction);
}

void LandingHelper::PlaceBeside(const MarkerRoom& room, Vec2 objective) {
  // Whichever way it turns, the pin stays within the square on its diagonal.
  const float reach = Length(objectivePin->Transform()->Size()) * Scale();
  const Vec2 place = room.NearestFit(objective, Vec2(reach)).value_or(objective);
  // When nothing fits, the place is the objective itself and gives no direction, so the pin points
  // down.
  const Vec2 direction = LengthSquared(objective - place) > 1 ? objective - place : Vec2(0, -1);
  PointPin(place, direction);
  // The objective is in sight, so its distance and time still matter: the label goes beside the pin, upright.
  const std::optional<Vec2> centre = LabelPlace(room, BoxAround(place, Vec2(reach)));
  // Without room for the label the pin stands alone: OnLateUpdate hides the texts when this is
  // false.
  labelBesidePin = centre.has_value();
  if (!centre) return;
  const float angle = std::atan2(direction.x, -direction.y);
  // Turned backwards by the pin's angle below: with the pin at 90 degrees, an offset of (0, -50)
  // is stored as (-50, 0), which the pin's turn brings back to (0, -50).
  const Vec2 offset = (*centre - place) / Scale();
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  // The pin's turn turns its children too; the label takes it back.
  label->SetLocalPosition(Vec2(offset.x * cosine + offset.y * sine, -offset.x * sine + offset.y * cosine));
  label->SetAngle(-angle * kRadiansToDegrees);
}

void LandingHelper::PointPin(Vec2 place, Vec2 direction) {
  targetRect->SetScreenPosition(place);
  // 0 with the objective straight below, 90 to the right: the pin is drawn pointing down.
  targetRect->SetAngle(std::atan2(direction.x, -direction.y) * kRadiansToDegrees);
}

MarkerRoom LandingHelper::Room() const {
  const UiFrame parent = UiFrame::Of(Owner()->Parent());
  MarkerRoom room{parent.ScreenBounds(parent.rect), {}};
  // Without a canvas there is nothing to look through, and the whole area counts as free.
  if (!parent.canvas) return room;
  std::vector<const Object*> owners;
  for (const Object* object : clearOf) {
    if (object && object->IsActive()) owners.push_back(object);
  }
  // Children are taken one by one, so the gaps between them stay free; the group as a whole would
  // be a single box over them all.
  for (const Object* group : clearOfEachIn) {
    if (!group || !group->IsActive()) continue;
    for (const Object* child : group->Children()) {
      if (child->IsActive()) owners.push_back(child);
    }
  }

  CanvasTree& tree = parent.canvas->Tree();
  tree.Resolve();
  const std::vector<CanvasNode>& nodes = tree.Nodes();
  // What the masks above each node leave of the screen.
  std::vector<Rect> visible(nodes.size());
  const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
  // One pass is enough because a parent stands before its children in the list, so its visible
  // part is already known.
  for (size_t index = 0; index < nodes.size(); ++index) {
    const CanvasNode& node = nodes[index];
    visible[index] = node.parent == CanvasNode::kNone ? screen : visible[node.parent];
    // A mask cuts its own node too, and through `visible` everything below it.
    if (node.mask) visible[index] = Intersection(visible[index], node.frame.ScreenBounds(node.frame.rect));
  }
  const float clearance = kClearance * Scale();
  for (size_t index = 0; index < nodes.size(); ++index) {
    if (std::ranges::find(owners, nodes[index].object) == owners.end()) continue;
    Rect taken;
    // A node's descendants follow it directly, up to `end`, so this range is the owner with all
    // that hangs below it.
    for (auto below = static_cast<int>(index); below < nodes[index].end; ++below) {
      taken = Union(taken, Intersection(Drawn(tree, nodes[below]), visible[below]));
    }
    // An owner that shows nothing, being faint or fully masked, adds no box.
    if (!IsEmpty(taken)) room.taken.push_back(Grown(taken, clearance));
  }
  return room;
}

float LandingHelper::Scale() const {
  const UiFrame frame = UiFrame::Of(Owner());
  return frame.canvas ? frame.canvas->ScaleFactor() : 1;
}

std::string LandingHelper::FormatETA(float metres, float metresPerSecond) {
  // Comparing by product keeps a speed of 0 away from the division: any distance is then at least
  // 0 and gives "---". At 70 m/s the limit is 415,800 m, and 29,750 m takes 425 s, written "7:05".
  if (metres >= metresPerSecond * kLongestETA) return "---";
  const int seconds = static_cast<int>(metres / metresPerSecond);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string LandingHelper::FormatDistance(float metres, bool imperial) {
  // The switch is at 1000 metres in both systems, so feet run to about 3,280 before miles begin at
  // 0.6. Below it the fraction is cut off, so 999.9 reads "999 m" and not "1000 m".
  if (metres >= 1000) {
    return imperial ? fmt::format("{:.1f} mi", metres * KVConversions::MetersToMiles)
                    : fmt::format("{:.1f} km", metres / 1000);
  }
  return imperial ? fmt::format("{} ft", static_cast<int>(metres * KVConversions::MetersToFeet))
                  : fmt::format("{} m", static_cast<int>(metres));
}

}  // namespace kv
