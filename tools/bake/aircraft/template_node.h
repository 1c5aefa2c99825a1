#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/math.h"

namespace kv::bake {

/// An object of a template that is being put together in code. References to nodes stay valid as the tree grows.
class TemplateNode {
 public:
  explicit TemplateNode(std::string name, std::string path = {});

  /// The descendant at a path such as "engines/engine_0", created with its ancestors when missing.
  TemplateNode& Child(std::string_view path);
  /// The fields of this object's component of that type, added empty when missing.
  Data& Component(const std::string& type);
  /// This node and all below it that have such a component, parents first.
  std::vector<TemplateNode*> WithComponent(const std::string& type);
  void RemoveChild(std::string_view name);
  void RemoveComponent(const std::string& type);

  const std::string& Name() const { return name_; }
  /// What a field holds to refer to this object or to one of its components.
  std::string Reference() const;
  Data ToData() const;

  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  std::string layer = "KV_AIRCRAFT";
  bool active = true;
  std::string include;  // A template that this object starts from.
  Data with;            // Its parameters.

 private:
  std::string name_;
  std::string path_;
  std::map<std::string, Data> components_;
  std::list<TemplateNode> children_;
};

}  // namespace kv::bake
