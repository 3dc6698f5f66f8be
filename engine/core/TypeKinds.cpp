/*
 * Makes a wanted type's row on first request and returns it thereafter.
 */
#include "engine/core/TypeKinds.h"

namespace engine {

TypeKinds::Row& TypeKinds::rowOf(const std::type_info* key, Test test) {
  std::unique_ptr<Row>& row = rows_[key];
  if (!row) row = std::make_unique<Row>(Row{test, {}});
  return *row;
}

}  // namespace engine
