/*
 * Keeps the sorted lists in step with component state. update() compares what each changed
 * component should be in with its listedAll_ and listedActive_ flags, gathers joiners per list,
 * then drops leavers and merges joiners. take() fills a new list from the same flags, and both
 * learn a component's lists from listsOf().
 */
#include "engine/core/TypeLists.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

bool TypeLists::before(const Component* a, const Component* b) {
  const std::uint64_t oa = a->object_->sequence(), ob = b->object_->sequence();
  return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
}

const std::vector<int>& TypeLists::listsOf(Component& c) {
  const auto slot = static_cast<std::size_t>(c.typeSlot_);
  if (slot >= slotLists_.size()) {
    slotLists_.resize(slot + 1);
    slotAsked_.resize(slot + 1, 0);
  }
  // Resumes where the last call stopped: with 3 of 5 lists asked, only lists 3 and 4 are tested.
  for (auto k = static_cast<std::size_t>(slotAsked_[slot]); k < lists_.size(); ++k)
    if (lists_[k]->test(c, lists_[k]->key)) slotLists_[slot].push_back(static_cast<int>(k));
  slotAsked_[slot] = static_cast<int>(lists_.size());
  return slotLists_[slot];
}

void TypeLists::take(int id, Component& c) {
  // An unlisted component is left to update(), which adds it when its flags turn on.
  if (!c.listedAll_) return;
  const std::vector<int>& ids = listsOf(c);
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) return;
  List& l = *lists_[id];
  l.all.push_back(&c);
  if (c.listedActive_) l.active.push_back(&c);
}

namespace {

// New members arrive in any order (a subtree is walked depth first); the list stays sorted.
void join(std::vector<Component*>& list, std::vector<Component*>& joining,
          bool (*before)(const Component*, const Component*)) {
  if (joining.empty()) return;
  std::sort(joining.begin(), joining.end(), before);
  const auto middle = static_cast<std::ptrdiff_t>(list.size());
  list.insert(list.end(), joining.begin(), joining.end());
  // Merging is needed only if the first newcomer sorts before the last old member: 5 after 1, 4
  // just stays appended, 2 does not.
  if (middle > 0 && before(list[middle], list[middle - 1]))
    std::inplace_merge(list.begin(), list.begin() + middle, list.end(), before);
  joining.clear();
}

}  // namespace

bool TypeLists::update(std::span<Component* const> changed) {
  const std::size_t n = lists_.size();
  removed_.resize(n, 0);
  joinAll_.resize(n);
  joinActive_.resize(n);
  touched_.clear();
  bool any = false;
  for (Component* c : changed) {
    const GameObject& o = *c->object_;
    const bool wantAll = o.inScene() && !o.isDestroying() && !c->destroying_;
    const bool wantActive = wantAll && o.activeInHierarchy();
    if (wantAll == c->listedAll_ && wantActive == c->listedActive_) continue;
    any = true;
    for (int id : listsOf(*c)) {
      const bool leaves = (c->listedAll_ && !wantAll) || (c->listedActive_ && !wantActive);
      const bool joins = (wantAll && !c->listedAll_) || (wantActive && !c->listedActive_);
      // Nothing noted for this list yet, so it enters touched_ only once.
      if (!removed_[id] && joinAll_[id].empty() && joinActive_[id].empty()) touched_.push_back(id);
      if (leaves) removed_[id] = 1;
      if (joins && wantAll && !c->listedAll_) joinAll_[id].push_back(c);
      if (joins && wantActive && !c->listedActive_) joinActive_[id].push_back(c);
    }
    // Set after the loop, which compares against the old flags, and before the sweep below, which
    // reads the new ones. A repeat of this component then matches and is skipped.
    c->listedAll_ = wantAll;
    c->listedActive_ = wantActive;
  }
  for (int id : touched_) {
    List& l = *lists_[id];
    if (removed_[id]) {
      std::erase_if(l.all, [](const Component* c) { return !c->listedAll_; });
      std::erase_if(l.active, [](const Component* c) { return !c->listedActive_; });
      removed_[id] = 0;
    }
    join(l.all, joinAll_[id], &before);
    join(l.active, joinActive_[id], &before);
  }
  return any;
}

}  // namespace engine
