/*
 * Builds a `Data` from JSON text out of the events that the parser reports. Containers not yet
 * closed lie on a stack, the innermost last; a finished value goes into that one, or becomes the
 * result when the stack is empty. A handler that returns false ends the parsing, and the stored
 * fault becomes the message of the `ContentError`.
 */
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/core/data.h"

namespace kv {
namespace {

/// Deeper nesting would overflow the stack of whatever walks the result.
constexpr size_t kMaxDepth = 128;

class Builder : public nlohmann::json::json_sax_t {
 public:
  bool null() override { return Add({}); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t& /*text*/) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& /*value*/) override { return false; }
  bool start_object(size_t /*size*/) override { return Open(Data::Map()); }
  bool start_array(size_t /*size*/) override { return Open(Data::List()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& key) override {
    if (open_.back().Has(key)) return Refuse(fmt::format("the key \"{}\" stands twice in one map", key));
    // The value is not known yet; `Add` puts it into this last member when it comes.
    open_.back().Members().push_back({std::move(key), {}});
    return true;
  }
  bool parse_error(size_t /*position*/, const std::string& /*token*/, const nlohmann::json::exception& error) override {
    // The library's messages begin with a tag in brackets, which is cut off here.
    const std::string_view message = error.what();
    return Refuse(std::string(message.substr(message.find("] ") + 2)));
  }

  Data result;
  std::string fault;

 private:
  bool Add(Data value) {
    if (open_.empty()) {
      result = std::move(value);
    } else if (open_.back().IsList()) {
      open_.back().Push(std::move(value));
    } else {
      open_.back().Members().back().value = std::move(value);
    }
    return true;
  }
  bool Open(Data container) {
    open_.push_back(std::move(container));
    // The new container is already counted, so 128 levels pass and the 129th is refused.
    return open_.size() <= kMaxDepth || Refuse("nested too deeply");
  }
  // A container joins its parent only when complete. In {"a": [1]} the list is pushed above the
  // map, takes the 1, and is then moved into the member "a".
  bool Close() {
    Data container = std::move(open_.back());
    open_.pop_back();
    return Add(std::move(container));
  }
  bool Refuse(std::string reason) {
    fault = std::move(reason);
    return false;
  }

  std::vector<Data> open_;
};

}  // namespace

Data Data::Parse(std::string_view json, std::string_view file) {
  Builder builder;
  // The last two arguments refuse anything after the value and skip comments.
  if (!nlohmann::json::sax_parse(json, &builder, nlohmann::json::input_format_t::json, true, true)) {
    throw ContentError(file.empty() ? builder.fault : fmt::format("{}: {}", file, builder.fault));
  }
  return std::move(builder.result);
}

}  // namespace kv
