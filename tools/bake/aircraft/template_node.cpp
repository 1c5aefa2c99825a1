/*
 * Grows a tree of template objects on demand and turns it into nested Data. Child and Component
 * both look up and create, so callers can fill in a node in any order and ToData comes last, as it
 * copies the tree's state at that moment.
 */
#include "bake/aircraft/template_node.h"

#include <algorithm>

namespace kv::bake {

TemplateNode::TemplateNode(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

TemplateNode& TemplateNode::Child(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string name(path.substr(0, slash));
  const auto found = std::ranges::find(children_, name, &TemplateNode::name_);
  // A list leaves existing nodes where they are when it grows, which keeps earlier references
  // valid. Below a root with an empty path, "engines/engine_0" gets the paths "/engines" and then
  // "/engines/engine_0".
  TemplateNode& child = found != children_.end() ? *found : children_.emplace_back(name, path_ + "/" + name);
  return slash == std::string_view::npos ? child : child.Child(path.substr(slash + 1));
}

Data& TemplateNode::Component(const std::string& type) {
  return components_.try_emplace(type, Data::Map()).first->second;
}

std::vector<TemplateNode*> TemplateNode::WithComponent(const std::string& type) {
  std::vector<TemplateNode*> found;
  if (components_.contains(type)) found.push_back(this);
  for (TemplateNode& child : children_) std::ranges::copy(child.WithComponent(type), std::back_inserter(found));
  return found;
}

void TemplateNode::RemoveChild(std::string_view name) {
  // References to the removed node and to all below it end here.
  children_.remove_if([&](const TemplateNode& child) { return child.name_ == name; });
}

void TemplateNode::RemoveComponent(const std::string& type) { components_.erase(type); }

std::string TemplateNode::Reference() const { return path_.empty() ? "/" : path_; }

Data TemplateNode::ToData() const {
  Data data = Data::Map({{"name", name_}, {"layer", layer}});
  // Fields that still have their default value are left out.
  if (!include.empty()) data["include"] = include;
  if (!with.IsNull()) data["with"] = with;
  if (!active) data["active"] = false;
  if (position != Vec3(0)) data["position"] = position;
  if (rotation != Quat()) data["rotation"] = rotation;
  if (scale != Vec3(1)) data["scale"] = scale;
  for (const auto& [type, fields] : components_) data["components"][type] = fields;
  for (const TemplateNode& child : children_) data["children"].Push(child.ToData());
  return data;
}

}  // namespace kv::bake
