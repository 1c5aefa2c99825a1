/*
 * Packs an error text into the JSON body of an answer.
 */
#include "online/scores/score_protocol.h"

#include "engine/core/data.h"

namespace kv {

ScoreAnswer ScoreAnswer::Failure(int status, const std::string& error) {
  return {status, Data::Map({{"error", error}}).Dump()};
}

}  // namespace kv
